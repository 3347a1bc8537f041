/*
 * Fixes the two arguments of the superclass call, "frame" then "device"; their order is the
 * written order.
 */
#include "OndrixKit/Parsing/Elements/Views/MetalViewConstructor.h"

namespace ondrix {

MetalViewConstructor::MetalViewConstructor(const EncodingContext& context)
    : FixedArgumentsConstructor(
          context, {{"frame", SourceCode::systemClassName("CGRect") + SourceCode::parentheses()},
                    {"device", SourceCode::nil()}})
{
}

}  // namespace ondrix
