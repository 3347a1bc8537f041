/*
 * Describes the text view's own initializer as a list of label and expression pairs passed to
 * super.init, frame first and textContainer second, and leaves adding the coding constructor to
 * the shared helper.
 */
#include "OndrixKit/Parsing/Elements/Views/TextViewConstructor.h"

#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"

namespace ondrix {

std::vector<std::shared_ptr<ConstructorType>> textViewConstructors(const Element& element,
                                                                   const EncodingContext& context)
{
    auto textView = std::make_shared<FixedArgumentsConstructor>(
        context, std::vector<SuperArgument>{{"frame", SourceCode::systemClassName("CGRect") + SourceCode::parentheses()},
                                            {"textContainer", SourceCode::nil()}});
    return withCodingConstructor(std::move(textView), element, context);
}

}  // namespace ondrix
