#pragma once
// The AppKit text levels: TextElement claims what the framework's plain text class has (resizing, writing
// direction, content type), AK::TextViewElement the "textView" of AppKit documents, usually the document view of a
// scroll view's clip view. Its attributed string is handed to the view's text storage.

#include "OndrixKit/Parsing/Elements/ATS/AttributedStringElement.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

class TextInputTraitsElement;

class TextElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

namespace AK {

class TextViewElement : public TextElement {
public:
    // "selectionGranularity": by word or by paragraph.
    class SelectionGranularityProperty : public EnumerationProperty {
    public:
        SelectionGranularityProperty(const Element& element, std::string value, const AttributeType& attribute);
    };
    // "layoutOrientation", set through setLayoutOrientation(_:).
    class TextLayoutOrientation : public EnumerationProperty {
    public:
        TextLayoutOrientation(const Element& element, std::string value, const AttributeType& attribute);
    };
    // "findStyle": the value chooses the member that is set to true.
    class FindStyleProperty : public AttributeProperty {
    public:
        // An unlisted style is recorded as unableToEncode: the view has no member for it.
        FindStyleProperty(const Element& element, std::string value, const AttributeType& attribute);
        SourceCode value(const EncodingContext& context) override;
        using AttributeProperty::value;
    };
    // "allowsNonContiguousLayout", set on the view's layout manager.
    class AllowsNonContiguousLayoutProperty : public BoolProperty {
    public:
        using BoolProperty::BoolProperty;
        SourceCode statement(const EncodingContext& context) override;
    };
    // The text view's attributed string: the finished string goes to "textStorage?.setAttributedString".
    class TextViewAttributedStringElement : public AttributedStringElement {
    public:
        using AttributedStringElement::AttributedStringElement;
        std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;
    };

    using TextElement::TextElement;

    const std::shared_ptr<AttributedStringElement>& attributedString() const { return attributedString_; }
    // No hook fills it: AppKit text views carry no text input traits.
    const std::shared_ptr<TextInputTraitsElement>& textInputTraits() const { return textInputTraits_; }

    std::string systemClassName() const override { return "NSTextView"; }
    std::string defaultTypeID() const override { return "TextView"; }

    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // Text and insertion point colours and the minimum and maximum sizes; the rest as views share them.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // "allowedInputSourceLocales"; then the point children of views.
    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

private:
    std::shared_ptr<AttributedStringElement> attributedString_;
    std::shared_ptr<TextInputTraitsElement> textInputTraits_;
};

}  // namespace AK

}  // namespace ondrix
