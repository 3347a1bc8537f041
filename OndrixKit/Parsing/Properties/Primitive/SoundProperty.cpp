/*
 * Builds NSSound(named: NSSound.Name("…")) by filling five placeholders in order; the attribute's
 * text comes last, as a string literal.
 */
#include "OndrixKit/Parsing/Properties/Primitive/SoundProperty.h"

namespace ondrix {

SourceCode SoundProperty::value(const EncodingContext&)
{
    return SourceCode::expand("[*]([*]: [*].[*]([*]))",
                              {SourceCode::systemClassName("NSSound"), SourceCode::argumentLabel("named"),
                               SourceCode::systemClassName("NSSound"), SourceCode::systemClassName("Name"),
                               SourceCode::stringValue(value())});
}

}  // namespace ondrix
