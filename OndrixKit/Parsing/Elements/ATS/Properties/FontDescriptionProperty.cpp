/*
 * Reads a font description tag in two phases and writes it as one UIFont expression. didValidate()
 * picks a single FontType from the attributes present, or records an error and leaves the default
 * in place; value() later switches on that choice to build the code, and statements() turns the
 * result into an assignment. Size and weight stay as document text in type_ and are checked only
 * when code is written, so a bad number is reported at encoding and not at parsing.
 */
#include "OndrixKit/Parsing/Elements/ATS/Properties/FontDescriptionProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include <utility>

namespace ondrix {

namespace {

using Case = FontDescriptionProperty::FontType::Case;

constexpr std::string_view fontDescriptionFile = "OndrixKit/Parsing/Elements/ATS/Properties/FontDescriptionProperty";

// Document style on the left, written member on the right, matched exactly. The member cannot be
// had by cutting the prefix: "UICTFontTextStyleSubhead" becomes "subheadline". A style without a
// row makes value() return empty code.
constexpr std::pair<std::string_view, std::string_view> textStyles[] = {
    {"UICTFontTextStyleCaption1", "caption1"}, {"UICTFontTextStyleHeadline", "headline"},
    {"UICTFontTextStyleBody", "body"},         {"UICTFontTextStyleCallout", "callout"},
    {"UICTFontTextStyleCaption2", "caption2"}, {"UICTFontTextStyleFootnote", "footnote"},
    {"UICTFontTextStyleSubhead", "subheadline"}, {"UICTFontTextStyleTitle1", "title1"},
    {"UICTFontTextStyleTitle2", "title2"},     {"UICTFontTextStyleTitle3", "title3"},
};

SourceCode fontClass()
{
    return SourceCode::systemClassName("UIFont");
}

// "UIFont.<method>(<label>: <value>)".
SourceCode fontMethod(std::string method, std::string label, const SourceCode& value)
{
    return fontClass() + SourceCode::dot() + SourceCode::methodName(std::move(method)) + SourceCode::leftParenthesis() +
           SourceCode::methodParameter(std::move(label), value) + SourceCode::rightParenthesis();
}

}  // namespace

FontDescriptionProperty::FontDescriptionProperty(const Element& element, NodeRef node, const std::string& key,
                                                 std::optional<std::string> name)
    : KeyedElementProperty(element, std::move(node), key, std::move(name))
{
}

std::vector<AttributeType> FontDescriptionProperty::acceptedKeys() const
{
    // The same six names that didValidate() looks up; a new attribute needs a change in both
    // places.
    return {"name", "family", "pointSize", "type", "weight", "style"};
}

void FontDescriptionProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    // A null pointer below means that the tag lacks the attribute, so the branches choose by
    // presence and look at content only for "type".
    const auto& attributes = node()->attributes();
    const std::string_view* type = attributes.find("type");
    const std::string_view* pointSize = attributes.find("pointSize");
    const std::string_view* style = attributes.find("style");
    const std::string_view* name = attributes.find("name");
    const std::string_view* family = attributes.find("family");

    // The order of these tests is the precedence: type with a size wins over style, and style over
    // a named font. A tag with type "system", pointSize "12" and a style is therefore read as the
    // system font at 12.
    if (type && pointSize) {
        if (*type == "system") {
            // Weight counts only for the plain system type; the italic and bold types ignore it.
            if (const std::string_view* weight = attributes.find("weight"))
                type_ = {Case::systemWithWeight, std::string(*pointSize), std::string(*weight)};
            else
                type_ = {Case::system, std::string(*pointSize)};
        } else if (*type == "italicSystem") {
            type_ = {Case::italicSystem, std::string(*pointSize)};
        } else if (*type == "boldSystem") {
            type_ = {Case::boldSystem, std::string(*pointSize)};
        } else {
            // type_ keeps its default here, so a tag of unknown type is still written as the
            // system font at 17.
            addProcessingError(OndrixError::Kind::UnexpectedValue{"type", std::string(*type)}, std::string(fontDescriptionFile), 69);
        }
        return;
    }
    // A type without a size ends here with an error, even when the tag also has a style or a name.
    if (type) {
        addProcessingError(OndrixError::Kind::MissedKey{simpleTypeNameOf(*this), "pointSize"},
                           std::string(fontDescriptionFile), 75);
        return;
    }
    if (style) {
        // The style travels in the name field. The empty braces also replace the default "17", so
        // this kind carries no point size.
        type_ = {Case::style, {}, {}, std::string(*style)};
        return;
    }
    if (name && family && pointSize) {
        type_ = {Case::custom, std::string(*pointSize), {}, std::string(*name), std::string(*family)};
        return;
    }
    addProcessingError(OndrixError::Kind::UnableToInitializeElement{simpleTypeNameOf(*this), attributeList()},
                       std::string(fontDescriptionFile), 87);
}

std::optional<std::string> FontDescriptionProperty::textStyleName(const std::string& style)
{
    for (const auto& [documentStyle, member] : textStyles) {
        if (documentStyle == style)
            return std::string(member);
    }
    return std::nullopt;
}

SourceCode FontDescriptionProperty::systemFontCode(const std::string& pointSize)
{
    return fontMethod("systemFont", "ofSize", SourceCode::numericValue(pointSize));
}

SourceCode FontDescriptionProperty::systemFontOfItsSize()
{
    // The kind is not looked at: a bold or named description also gives the plain system font
    // here, at its own size.
    return systemFontCode(writtenPointSize());
}

std::string FontDescriptionProperty::writtenPointSize()
{
    // One text goes in, so the front of the result is the number to write. The fallback equals the
    // default of FontType::pointSize.
    const auto size = writtenNumbers(*this, {type_.pointSize}, std::string(fontDescriptionFile), 111);
    return size ? size->front() : "17";
}

SourceCode FontDescriptionProperty::value(const EncodingContext&)
{
    switch (type_.kind) {
    case Case::system:
        return systemFontCode(writtenPointSize());
    case Case::systemWithWeight: {
        // Taken before the weight is checked because both outcomes below need it, and so that a
        // bad size is reported even when the weight is bad too.
        const std::string size = writtenPointSize();
        // The weight is written as a member name in the code, so text that is not an identifier
        // would break the expression. The font then keeps its size and loses only the weight. The
        // error is recorded once because value() can run repeatedly, directly and through
        // statements().
        if (!isPlainIdentifier(type_.weight)) {
            addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), type_.weight},
                                 std::string(fontDescriptionFile), 124);
            return systemFontCode(size);
        }
        return SourceCode::expand("[*].[*]([*]: [*], [*]: [*])",
                                  {fontClass(), SourceCode::methodName("systemFont"), SourceCode::argumentLabel("ofSize"),
                                   SourceCode::numericValue(size), SourceCode::argumentLabel("weight"),
                                   SourceCode::enumerationValue(type_.weight)});
    }
    case Case::italicSystem:
        return fontMethod("italicSystemFont", "ofSize", SourceCode::numericValue(writtenPointSize()));
    case Case::boldSystem:
        return fontMethod("boldSystemFont", "ofSize", SourceCode::numericValue(writtenPointSize()));
    case Case::custom: {
        const std::string size = writtenPointSize();
        return fontClass() + SourceCode::leftParenthesis() +
               SourceCode::methodParameter("name", SourceCode::stringValue(type_.name)) + SourceCode::comma() +
               SourceCode::space() + SourceCode::methodParameter("size", SourceCode::numericValue(size)) +
               SourceCode::rightParenthesis();
    }
    case Case::style:
        // type_.name holds the document style in this case, such as "UICTFontTextStyleBody", which
        // is written as the member "body".
        if (auto member = textStyleName(type_.name))
            return fontMethod("preferredFont", "forTextStyle", SourceCode::enumerationValue(*member));
        addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), type_.name},
                             std::string(fontDescriptionFile), 148);
        // Empty code is the signal on which statements() writes no assignment.
        return SourceCode::empty();
    }
    // Each of the six kinds returns inside the switch; this covers only a value outside the
    // enumeration.
    return SourceCode::empty();
}

std::vector<SourceCode> FontDescriptionProperty::statements(const EncodingContext& context)
{
    const auto font = value(context);
    if (font.isEmpty())
        return {};
    return {statementValue(font)};
}

}  // namespace ondrix
