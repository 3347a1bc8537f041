#pragma once
// An "attributedString" child: a styled text of its owner (a label, a text field, a text view, a button
// state), one fragment per run. It is never an object of its own: its encoder builds the string in a
// "do" block and hands it to the owner, after the owner's own statements.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"

#include <string>
#include <string_view>
#include <vector>

namespace ondrix {

class AttributedStringFragmentElement;
class StringProperty;

class AttributedStringElement : public TransientPropertyElement {
public:
    using TransientPropertyElement::TransientPropertyElement;

    // The owner's key of the string; "" when the tag has none.
    const std::string& key() const { return key_; }
    void setKey(std::string key) { key_ = std::move(key); }
    // In document order.
    const std::vector<std::shared_ptr<AttributedStringFragmentElement>>& fragments() const { return fragments_; }
    std::vector<std::shared_ptr<AttributedStringFragmentElement>>& fragments() { return fragments_; }

    // Whether an owner's "attributedString" child is the owner's text: its key is the owner's text key, or it
    // has none (which the string reports). Any other key, such as a note for translators ("userComments"),
    // is no text of the owner.
    static bool isTextOf(const NodeRef& node, std::string_view textKey);
    // An "attributedString" child that is not its owner's text: taken without code, and reported on the owner
    // as an unread child, as an owner that reads no attributed string reports it.
    static std::shared_ptr<Element> leftOut(Element& owner, const NodeRef& node);

    // "key", kept without code; nothing else. Other elements that carry only a key use it too.
    static std::shared_ptr<Property> keyOnlyProperty(const Element& element, const AttributeType& attribute,
                                                     const std::string& value);

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "fragment" only.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // An AttributedStringEncoder that assigns the string to "attributedText".
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

protected:
    // A tag without "key" records missedAttribute.
    void didProcess() override;

private:
    std::string key_;
    std::vector<std::shared_ptr<AttributedStringFragmentElement>> fragments_;
};

// The attributed title of one UIKit button state: "setAttributedTitle(…, for: .state)".
class ButtonAttributedStringElement : public AttributedStringElement {
public:
    using AttributedStringElement::AttributedStringElement;

    // The case name of the button state, "normal" until the owning state sets its own.
    const std::string& state() const { return state_; }
    void setState(std::string state) { state_ = std::move(state); }

    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

private:
    std::string state_ = "normal";
};

// One run of an attributed string: its text and, in an "attributes" child, its attributes.
class AttributedStringFragmentElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    // The run's text as written; it is escaped when the literal is made.
    const std::string& content() const { return content_; }
    void setContent(std::string content) { content_ = std::move(content); }
    const std::shared_ptr<StringProperty>& contentProperty() const { return contentProperty_; }

    // "content".
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // A "string" or "mutableString" of key "content".
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // "attributes".
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // The attribute's text, else the first keyed content string's; missedAttribute without either.
    void didProcess() override;

private:
    std::string content_;
    std::shared_ptr<StringProperty> contentProperty_;
};

}  // namespace ondrix
