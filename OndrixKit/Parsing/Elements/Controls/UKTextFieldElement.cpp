/*
 * Reads a text field node into properties and child elements, then adjusts them in later steps.
 * Attributes and keyed nodes go through constant tables first and fall back to the shared control
 * and view code. The input traits child is also kept in a member, because prepare passes the root
 * trait on to it and the encoder gives it the field's variable before encoding. Variations share
 * the colour, font and image tables with the field, so a change to one of those tables affects
 * both.
 */
#include "OndrixKit/Parsing/Elements/Controls/UKTextFieldElement.h"

#include "OndrixKit/Parsing/Elements/ATS/AttributedStringElement.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/FontDescriptionProperty.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextEnumerationProperties.h"
#include "OndrixKit/Parsing/Elements/ATS/TextInputTraitsElement.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix::UK {

namespace {

// Shared by both enumeration properties below; each adds its own __LINE__, so the two mappings can
// still be told apart.
constexpr std::string_view textFieldFile = "OndrixKit/Parsing/Elements/Controls/UK/TextFieldElement";

using Row = EnumerationProperty::Row;

constexpr Row borderStyles[] = {{"line", "line"}, {"bezel", "bezel"}, {"roundedRect", "roundedRect"}};
constexpr Row clearButtonModes[] = {
    {"whileEditing", "whileEditing"}, {"unlessEditing", "unlessEditing"}, {"always", "always"}};

constexpr AttributeRow imageRows[] = {
    {"background", attributeOf<ImageProperty>},
    {"disabledBackground", attributeOf<ImageProperty>},
};

// A third column replaces the attribute's name, as when "adjustsFontSizeToFit" becomes
// adjustsFontSizeToFitWidth. The "usesAttributedText" row sets clearsEncodable, since UITextField
// has no property of that name.
constexpr AttributeRow textFieldRows[] = {
    {"text", attributeOf<StringProperty>},
    {"placeholder", attributeOf<StringProperty>},
    {"textAlignment", attributeOf<TextAlignmentProperty>},
    {"minimumFontSize", attributeOf<FloatProperty>},
    {"adjustsFontForContentSizeCategory", attributeOf<BoolProperty>},
    // A false flag, an unreadable one included, is the default.
    {"adjustsFontSizeToFit", attributeOf<BoolProperty>, "adjustsFontSizeToFitWidth", {}, nullptr, 0},
    {"clearsOnBeginEditing", attributeOf<BoolProperty>},
    {"allowsEditingTextAttributes", attributeOf<BoolProperty>},
    {"usesAttributedText", attributeOf<BoolProperty>, {}, {.clearsEncodable = true}},
    {"borderStyle", attributeOf<TextFieldElement::BorderStyleProperty>},
    {"clearButtonMode", attributeOf<TextFieldElement::ClearButtonModeProperty>},
};

constexpr KeyedRow textColorRows[] = {
    {"color", "textColor", keyedOf<ColorProperty>},
};

// Tag and key are both "fontDescription", while the property is named "font" as in UITextField.
// The row stands apart from the colours because the variation passes only the colour table to its
// base class.
constexpr KeyedRow fontRows[] = {
    {"fontDescription", "fontDescription", keyedOf<FontDescriptionProperty>, "font"},
};

}  // namespace

TextFieldElement::BorderStyleProperty::BorderStyleProperty(const Element& element, std::string value,
                                                           const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // Runs in the constructor body because the value has been moved into the base by then; the
    // parameter must not be read here.
    mapValue({borderStyles, textFieldFile, __LINE__});
}

TextFieldElement::ClearButtonModeProperty::ClearButtonModeProperty(const Element& element, std::string value,
                                                                   const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({clearButtonModes, textFieldFile, __LINE__});
}

TextFieldElement::TextFieldVariationElement::TextFieldVariationElement(NodeRef node, ContextRef context)
    : UKCatalogVariationElement(std::move(node), std::move(context), textColorRows, imageRows)
{
}

std::shared_ptr<Property> TextFieldElement::TextFieldVariationElement::propertyForKeyedNode(const NodeRef& node,
                                                                                          const std::string& key)
{
    // The base constructor was given only the colour and image tables, so the font has to be tried
    // here before the base gets the node.
    if (auto font = propertyFromTable(fontRows, *this, node, key))
        return font;
    return UKCatalogVariationElement::propertyForKeyedNode(node, key);
}

std::shared_ptr<Element> TextFieldElement::TextFieldVariationElement::elementForNode(const NodeRef& node)
{
    // Only a string that isTextOf accepts for "attributedText" becomes an element; for another one
    // the result of leftOut is returned. The field's own elementForNode applies the same test, so
    // keep the two in step.
    if (node->tag().name() == "attributedString") {
        if (!AttributedStringElement::isTextOf(node, "attributedText"))
            return AttributedStringElement::leftOut(*this, node);
        return makeElement<AttributedStringElement>(node, context());
    }
    return UKCatalogVariationElement::elementForNode(node);
}

TextFieldElement::TextFieldElementEncoder::TextFieldElementEncoder(std::shared_ptr<TextFieldElement> element,
                                                                   GeneratorContext& context)
    : UKControlElementEncoder(std::move(element), context)
{
}

void TextFieldElement::TextFieldElementEncoder::encode()
{
    const auto field = elementAs<TextFieldElement>();
    // The variable is set before the base encodes, so the traits already know which variable they
    // belong to. A field without a traits child has a null pointer here and skips the step.
    if (const auto& traits = field->textInputTraits())
        traits->setOwnerVariable(field->variable());
    UKControlElementEncoder::encode();
}

std::shared_ptr<Property> TextFieldElement::propertyForAttribute(const AttributeType& attribute,
                                                               const std::string& value)
{
    // The text and image tables have no attribute name in common, so a name can match in only one
    // of them, and the control gets what neither takes.
    if (auto property = propertyFromTable(textFieldRows, *this, attribute, value))
        return property;
    if (auto image = propertyFromTable(imageRows, *this, attribute, value))
        return image;
    return UKControlElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> TextFieldElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto color = propertyFromTable(textColorRows, *this, node, key))
        return color;
    if (auto font = propertyFromTable(fontRows, *this, node, key))
        return font;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> TextFieldElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    // A plain reference assigns its image to the member its key names: "background" or "disabledBackground".
    if (tag == "imageReference")
        return makeElement<ImageReferenceElement>(node, context());
    if (tag == "variation")
        return makeElement<TextFieldVariationElement>(node, context());
    if (tag == "attributedString") {
        if (!AttributedStringElement::isTextOf(node, "attributedText"))
            return AttributedStringElement::leftOut(*this, node);
        return makeElement<AttributedStringElement>(node, context());
    }
    if (tag == "textInputTraits") {
        // The same object is both stored and returned, so what prepare and the encoder later set
        // on the member reaches the element the caller received.
        textInputTraits_ = makeElement<TextInputTraitsElement>(node, context());
        return textInputTraits_;
    }
    // This goes straight to ViewElement, so an elementForNode override in UKControlElement would
    // not be used for text fields.
    return ViewElement::elementForNode(node);
}

void TextFieldElement::prepare(FileUnitContext& context)
{
    // The root trait is added with a bitwise or, which keeps the traits the child already has. It
    // is done before the base prepares, and only when the field itself is a root with a traits
    // child.
    if (traits().contains(ElementTraits::isRoot) && textInputTraits_)
        textInputTraits_->setTraits(textInputTraits_->traits() | ElementTraits::isRoot);
    UKControlElement::prepare(context);
}

std::shared_ptr<ElementEncoderType> TextFieldElement::makeElementEncoder(GeneratorContext& context)
{
    // The cast goes to TextFieldElement rather than the control type, because the encoder's
    // constructor asks for it and encode reads textInputTraits from it.
    return std::make_shared<TextFieldElementEncoder>(std::static_pointer_cast<TextFieldElement>(shared_from_this()),
                                                     context);
}

void TextFieldElement::didProcess()
{
    UKControlElement::didProcess();
    // The pointer is null when no alignment was read. With "left" the property stays in place and
    // is only marked as a default; "center", for example, is left untouched.
    const auto alignment = propertyFor<TextAlignmentProperty>();
    if (alignment && alignment->enumerationValue() == "left")
        setTrait(*alignment, PropertyTraits::isDefaultProperty, true);
}

}  // namespace ondrix::UK
