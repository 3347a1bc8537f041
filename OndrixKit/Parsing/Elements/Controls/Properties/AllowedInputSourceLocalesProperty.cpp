/*
 * Collects locale names from child nodes during validation and later writes them as an array of
 * bare identifiers. Validation has to run before value(), which reads just the collected list.
 */
#include "OndrixKit/Parsing/Elements/Controls/Properties/AllowedInputSourceLocalesProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

namespace ondrix {

AllowedInputSourceLocalesProperty::AllowedInputSourceLocalesProperty(NodeRef node, ContextRef context)
    : ElementProperty(std::move(node), std::move(context))
{
    setExpression(Expression::property("allowedInputSourceLocales"));
}

void AllowedInputSourceLocalesProperty::didValidate()
{
    ElementProperty::didValidate();
    for (const auto& child : node()->tagNodes()) {
        if (child->tag().name() != "string")
            continue;
        // Missing and empty texts are dropped here, so they never reach the identifier check or
        // cause an error.
        if (const auto& text = child->text(); text && !text->empty())
            locales_.emplace_back(*text);
    }
}

SourceCode AllowedInputSourceLocalesProperty::value(const EncodingContext&)
{
    std::vector<SourceCode> items;
    for (const auto& locale : locales_) {
        // Names are written unquoted, so a text such as "a b" could not stand in the array. It is
        // recorded and skipped while the others are kept; if none remain, the result is [].
        if (!isPlainIdentifier(locale)) {
            addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), locale},
                                 "OndrixKit/Parsing/Elements/Controls/Properties/AllowedInputSourceLocalesProperty", 30);
            continue;
        }
        items.push_back(SourceCode::systemClassName(locale));
    }
    return SourceCode::leftSquareBracket() + joined(items, SourceCode::comma() + SourceCode::space()) +
           SourceCode::rightSquareBracket();
}

}  // namespace ondrix
