/*
 * Reads an attributed string and its runs from the document tree and chooses the encoder that
 * turns them into code. Each fragment tag becomes an element that is also stored in a list, and
 * that list is what the encoder walks later. The key of the string and the text of a fragment are
 * settled in didProcess, which relies on the attribute and child callbacks having run before it. A
 * button title differs from a plain string just in the final statement that its encoder writes.
 */
#include "OndrixKit/Parsing/Elements/ATS/AttributedStringElement.h"

#include "OndrixKit/Parsing/Elements/ATS/AttributedStringAttributesElement.h"
#include "OndrixKit/Parsing/Elements/ATS/AttributedStringEncoder.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextStringProperty.h"
#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

namespace {

constexpr std::string_view attributedStringFile = "OndrixKit/Parsing/Elements/ATS/AttributedStringElement";
constexpr std::string_view fragmentFile = "OndrixKit/Parsing/Elements/ATS/AttributedStringFragmentElement";
// Both encoders use this one local name. It can repeat within a generated method because each
// string is written inside its own "do" scope.
constexpr std::string_view mutableAttributedText = "mutableAttributedText";

}  // namespace

bool AttributedStringElement::isTextOf(const NodeRef& node, std::string_view textKey)
{
    // A missing key gives a null pointer, which is tested before the comparison dereferences it. A
    // key that is present but empty still counts as a key, so it matches only an empty textKey.
    const std::string_view* key = node->attributes().find("key");
    return !key || *key == textKey;
}

std::shared_ptr<Element> AttributedStringElement::leftOut(Element& owner, const NodeRef& node)
{
    // The error goes on the owner and carries the owner's tag, since the owner is the element that
    // could not use this child.
    owner.addProcessingError(OndrixError::Kind::UnknownElements{{node}, owner.node()->tag()},
                             std::string(attributedStringFile), 27);
    return makeElement<NonProcessibleElement>(node, owner.context());
}

std::shared_ptr<Property> AttributedStringElement::keyOnlyProperty(const Element& element, const AttributeType& attribute,
                                                                   const std::string& value)
{
    if (attribute.attributeName() != "key")
        return nullptr;
    return std::make_shared<NonEncodableAttributeProperty>(element, value, attribute);
}

std::shared_ptr<Property> AttributedStringElement::propertyForAttribute(const AttributeType& attribute,
                                                                       const std::string& value)
{
    return keyOnlyProperty(*this, attribute, value);
}

std::shared_ptr<Element> AttributedStringElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "fragment")
        return nullptr;
    // The list and the caller share one object, so text that the fragment settles in its own
    // didProcess, or gets through setContent, is what the encoder reads.
    auto fragment = makeElement<AttributedStringFragmentElement>(node, context());
    fragments_.push_back(fragment);
    return fragment;
}

void AttributedStringElement::didProcess()
{
    TransientPropertyElement::didProcess();
    if (const std::string_view* key = node()->attributes().find("key")) {
        key_ = *key;
        return;
    }
    // The string is reported but not dropped: key_ stays empty unless setKey fills it, and the
    // encoding steps do not read it, so code is still produced.
    addProcessingError(OndrixError::Kind::MissedAttribute{"key", node()}, std::string(attributedStringFile), 44);
}

std::shared_ptr<PropertyEncoderType> AttributedStringElement::makeEncoder(const EncodingContext& context)
{
    // shared_from_this needs the element to be owned by a shared_ptr already, so an encoder cannot
    // be made for one on the stack. The result ends in "attributedText = mutableAttributedText".
    return std::make_shared<AttributedStringEncoder>(
        context, std::static_pointer_cast<AttributedStringElement>(shared_from_this()), std::string(mutableAttributedText),
        AttributedStringEncoder::Mode::propertyName("attributedText"));
}

std::shared_ptr<PropertyEncoderType> ButtonAttributedStringElement::makeEncoder(const EncodingContext& context)
{
    // The state is copied so that the block does not hold a pointer to this element. A setState
    // call after this point therefore does not change an encoder already made; with "highlighted"
    // the block gives "setAttributedTitle(mutableAttributedText, for: .highlighted)".
    const std::string state = state_;
    return std::make_shared<AttributedStringEncoder>(
        context, std::static_pointer_cast<AttributedStringElement>(shared_from_this()), std::string(mutableAttributedText),
        AttributedStringEncoder::Mode::block([state](const AttributedStringEncoder& encoder) {
            return SourceCode::expand("[*]([*], [*]: [*])",
                                      {SourceCode::methodName("setAttributedTitle"),
                                       SourceCode::variableName(encoder.variableName()), SourceCode::argumentLabel("for"),
                                       SourceCode::enumerationValue(state)});
        }));
}

std::shared_ptr<Property> AttributedStringFragmentElement::propertyForAttribute(const AttributeType& attribute,
                                                                               const std::string& value)
{
    if (attribute.attributeName() != "content")
        return nullptr;
    // Kept in a member as well as returned, because didProcess takes the text from it and its
    // presence tells that the attribute was given.
    contentProperty_ = std::make_shared<StringProperty>(*this, value, attribute);
    return contentProperty_;
}

std::shared_ptr<Property> AttributedStringFragmentElement::propertyForKeyedNode(const NodeRef& node,
                                                                               const std::string& key)
{
    const std::string& tag = node->tag().name();
    if (key != "content" || (tag != "string" && tag != "mutableString"))
        return nullptr;
    // Not kept in a member: didProcess finds it again by its type.
    return makeProperty<TextStringProperty>(*this, node, key);
}

std::shared_ptr<Element> AttributedStringFragmentElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "attributes")
        return nullptr;
    return makeElement<AttributedStringAttributesElement>(node, context());
}

void AttributedStringFragmentElement::didProcess()
{
    NonEncodableElement::didProcess();
    // The attribute wins over a keyed string: content "A" with a child string "B" gives "A". The
    // test is on the property and not on its text, so an empty attribute is accepted without an
    // error.
    if (contentProperty_) {
        content_ = contentProperty_->value();
        return;
    }
    if (const auto text = propertyFor<TextStringProperty>()) {
        content_ = text->text();
        return;
    }
    // The fragment stays in its owner's list after this error, so the encoder still appends a run
    // for it, with whatever content_ holds.
    addProcessingError(OndrixError::Kind::MissedAttribute{"content", node()}, std::string(fragmentFile), 108);
}

}  // namespace ondrix
