/*
 * Reads a UITextView's tag into properties and child elements, then supplies the constructors and
 * the encoder that turn it into source. Attributes and keyed nodes are tried against small tables
 * first and go to the scroll view's handling when no row matches. The attributed string and the
 * text input traits are also kept in fields, because they need the text view's variable, which is
 * handed to them at the start of encoding. A per-trait variation reads a shorter table and keeps
 * no such fields.
 */
#include "OndrixKit/Parsing/Elements/Views/TextViewElement.h"

#include "OndrixKit/Parsing/Elements/ATS/AttributedStringElement.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/FontDescriptionProperty.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextEnumerationProperties.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextStringProperty.h"
#include "OndrixKit/Parsing/Elements/ATS/TextInputTraitsElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/TextViewConstructor.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

namespace {

// The value parameter is there to fit the table's predicate; the answer depends on the document's
// runtime alone.
bool isTVOS(const Element& element, const std::string&)
{
    return element.context()->runtime() == TargetRuntime::tvOS;
}

// Lets usesAttributedText be matched here instead of falling through to the scroll view, while its
// property is kept out of the output.
constexpr TraitEdits notWritten{.clearsEncodable = true};
// UITextView has no isEditable or dataDetectorTypes on tvOS, so writing them there would give
// source that does not compile.
constexpr TraitEdits notOnTVOS{.clearsEncodableWhen = isTVOS};

// The optional third entry is the name of the written member: "editable" becomes isEditable, while
// textAlignment has none and keeps the attribute's name.
constexpr AttributeRow textViewRows[] = {
    {"text", attributeOf<StringProperty>},
    {"adjustsFontForContentSizeCategory", attributeOf<BoolProperty>},
    {"usesAttributedText", attributeOf<BoolProperty>, {}, notWritten},
    {"selectable", attributeOf<BoolProperty>, "isSelectable"},
    {"editable", attributeOf<BoolProperty>, "isEditable", notOnTVOS},
    {"textAlignment", attributeOf<TextAlignmentProperty>},
    {"allowsEditingTextAttributes", attributeOf<BoolProperty>},
};

// A row needs both its tag and its key to match: a "color" node keyed "textColor" is taken, but
// one keyed "backgroundColor" goes on to the scroll view's handling. Text can thus arrive either
// as the "text" attribute or as a "string" node keyed "text".
constexpr KeyedRow textViewKeyedRows[] = {
    {"string", "text", keyedOf<TextStringProperty>},
    {"color", "textColor", keyedOf<ColorProperty>},
    {"fontDescription", "fontDescription", keyedOf<FontDescriptionProperty>, "font"},
    {"dataDetectorType", "dataDetectorTypes", keyedOf<DataDetectorTypeProperty>, {}, notOnTVOS},
};

constexpr KeyedRow variationKeyedRows[] = {
    {"color", "textColor", keyedOf<ColorProperty>},
    {"fontDescription", "fontDescription", keyedOf<FontDescriptionProperty>, "font"},
};

}  // namespace

std::shared_ptr<Property> TextViewElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(textViewRows, *this, attribute, value))
        return property;
    return UKScrollViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> TextViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(textViewKeyedRows, *this, node, key))
        return property;
    return scrollViewProperty(node, key, *this);
}

std::shared_ptr<Element> TextViewElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "attributedString") {
        // An attributed string that is not the "attributedText" is left out without touching the
        // field, so one accepted earlier stays in place.
        if (!AttributedStringElement::isTextOf(node, "attributedText"))
            return AttributedStringElement::leftOut(*this, node);
        attributedString_ = makeElement<AttributedStringElement>(node, context());
        return attributedString_;
    }
    if (tag == "textInputTraits") {
        textInputTraits_ = makeElement<TextInputTraitsElement>(node, context());
        return textInputTraits_;
    }
    if (tag == "variation")
        return makeElement<TextViewVariationElement>(node, context());
    return UKScrollViewElement::elementForNode(node);
}

std::vector<std::shared_ptr<ConstructorType>> TextViewElement::makeConstructors(const EncodingContext& context)
{
    return textViewConstructors(*this, context);
}

void TextViewElement::prepare(FileUnitContext& context)
{
    // The isRoot bit is added to the traits already set rather than replacing them. It is set
    // before the base prepare runs, and a text view without input traits skips the step.
    if (traits().contains(ElementTraits::isRoot) && textInputTraits_)
        textInputTraits_->setTraits(textInputTraits_->traits() | ElementTraits::isRoot);
    UKScrollViewElement::prepare(context);
}

std::shared_ptr<ElementEncoderType> TextViewElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<TextViewElementEncoder>(std::static_pointer_cast<TextViewElement>(shared_from_this()),
                                                    context);
}

std::shared_ptr<Property> TextViewElement::TextViewVariationElement::propertyForKeyedNode(const NodeRef& node,
                                                                                         const std::string& key)
{
    // Font and text colour are tried first, and whatever the table does not match is offered to
    // the tint colour helper.
    if (auto property = propertyFromTable(variationKeyedRows, *this, node, key))
        return property;
    return tintColorProperty(node, key, *this);
}

std::shared_ptr<Element> TextViewElement::TextViewVariationElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "attributedString") {
        if (!AttributedStringElement::isTextOf(node, "attributedText"))
            return AttributedStringElement::leftOut(*this, node);
        // The element is only returned, not stored, so TextViewElementEncoder does not reach it
        // when it hands out the variable.
        return makeElement<AttributedStringElement>(node, context());
    }
    return ViewVariationElement::elementForNode(node);
}

TextViewElementEncoder::TextViewElementEncoder(std::shared_ptr<TextViewElement> element, GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

void TextViewElementEncoder::encode()
{
    // Both children write to the text view itself, so they need its variable before the base
    // encoder runs; setting it afterwards would be too late for statements already produced.
    // Either child may be absent.
    const auto textView = elementAs<TextViewElement>();
    if (const auto& traits = textView->textInputTraits())
        traits->setOwnerVariable(textView->variable());
    if (const auto& attributedString = textView->attributedString())
        attributedString->setVariable(textView->variable());
    ViewElementEncoder::encode();
}

}  // namespace ondrix
