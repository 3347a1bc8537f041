#pragma once
// The AppKit stack view: its subviews are added as arranged subviews, or to the gravity areas the document
// puts them in; it reads the stack settings, and it gives each of its views the visibility priority the
// document lists for it.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"
#include "OndrixKit/Parsing/Properties/Complex/ContentPriorityProperty.h"

#include <array>

namespace ondrix {

class ElementProperty;

namespace AK {

class StackViewElement : public AKViewElement {
public:
    // "horizontalStackHuggingPriority" or "verticalStackHuggingPriority": setHuggingPriority(p, for: .axis).
    class StackHuggingPriority : public ContentHuggingPriorityProperty {
    public:
        StackHuggingPriority(const Element& element, std::string value, const AttributeType& attribute, Axis axis)
            : ContentHuggingPriorityProperty(element, std::move(value), attribute), axis_(axis) {}

        Axis axis() const { return axis_; }
        SourceCode statement(const EncodingContext& context) override;

    private:
        Axis axis_;
    };

    // "alignment", written as an NSLayoutConstraint.Attribute case.
    class AlignmentProperty : public EnumerationProperty {
    public:
        AlignmentProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // A "customSpacing" child: read, never written.
    class CustomSpacingElement : public NonEncodableElement {
    public:
        using NonEncodableElement::NonEncodableElement;

        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    };

    // A "visibilityPriorities" child: one value per view of the stack, in the stack's order, written on the
    // stack view as setVisibilityPriority calls.
    class VisibilityPriorities : public TransientPropertyElement {
    public:
        using TransientPropertyElement::TransientPropertyElement;

        const std::vector<std::shared_ptr<ElementProperty>>& values() const { return values_; }
        // The stack's views: its arranged subviews, or the views of its gravity areas.
        const std::vector<std::shared_ptr<ViewElement>>& views() const { return views_; }
        void setViews(std::vector<std::shared_ptr<ViewElement>> views) { views_ = std::move(views); }

        std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
        // One statement for each subview that has a value; surplus values or subviews are left out.
        std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

    private:
        std::vector<std::shared_ptr<ElementProperty>> values_;
        std::vector<std::shared_ptr<ViewElement>> views_;
    };

    using AKViewElement::AKViewElement;

    const std::shared_ptr<VisibilityPriorities>& visibilityPriorities() const { return visibilityPriorities_; }
    // The arranged subviews, then the views of the gravity areas ("beginningViews", "middleViews",
    // "endViews"), in that order.
    std::vector<std::shared_ptr<ViewElement>> subviews() const override;
    // addView(view, in: gravity) for a view of a gravity area: .leading, .center or .trailing, or .top,
    // .center or .bottom for a vertical stack; addArrangedSubview for the others.
    SourceCode subviewAddition(const ViewElement& subview) const override;

    std::string systemClassName() const override { return "NSStackView"; }
    std::string defaultTypeID() const override { return "StackView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // Arranged subviews, no failable coding initializer, and the visibility priorities learn the subviews.
    void didProcess() override;

private:
    std::shared_ptr<VisibilityPriorities> visibilityPriorities_;
    // The containers of the beginning, middle and end gravity areas; empty where the document has none.
    std::array<std::shared_ptr<SubviewsElement>, 3> gravityAreas_;
};

}  // namespace AK
}  // namespace ondrix
