#pragma once
// The element every view of either toolkit becomes: what a view reads from its tag, the fix-ups after
// the passes, and the lookups over the view tree that encoders use.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

#include <string>
#include <vector>

namespace ondrix {

class AttributeProperty;
class AutoresizingMaskProperty;
class GestureRecognizersElement;
class AccessibilityElement;
class UserDefinedRuntimeAttributesElement;
class BoolProperty;
class ConstraintsElement;
class KeyboardLayoutGuideProperty;
class MarginsLayoutGuideProperty;
class RectElement;
class SafeAreaLayoutGuideProperty;
class SemanticProperty;
class SubviewsElement;
class ViewConstraints;

class ViewElement : public ObjectElement {
public:
    // A "frame" child; produces no code.
    class FrameElement : public NonEncodableElement {
    public:
        using NonEncodableElement::NonEncodableElement;

        std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    };

    using ObjectElement::ObjectElement;

    // The method with which generated code adds this view's subviews: "addSubview" unless a subclass
    // sets another.
    const std::string& addSubelementMethodName() const { return addSubelementMethodName_; }
    void setAddSubelementMethodName(std::string name) { addSubelementMethodName_ = std::move(name); }
    // True when the tag is not "view".
    bool isCustomView() const { return isCustomView_; }
    void setIsCustomView(bool isCustomView) { isCustomView_ = isCustomView; }
    // The views of the "subviews" child, empty without one.
    virtual std::vector<std::shared_ptr<ViewElement>> subviews() const;
    // The call that adds one of the subviews, without this view's variable in front: the subview passed to
    // addSubelementMethodName.
    virtual SourceCode subviewAddition(const ViewElement& subview) const;

    const std::shared_ptr<BoolProperty>& fixedFrame() const { return fixedFrame_; }
    const std::shared_ptr<BoolProperty>& translatesAutoresizingMask() const { return translatesAutoresizingMask_; }
    const std::shared_ptr<RectElement>& frame() const { return frame_; }
    const std::shared_ptr<AttributeProperty>& key() const { return key_; }
    const std::shared_ptr<SubviewsElement>& subviewsElement() const { return subviewsElement_; }
    // The "constraints" child; a later one replaces an earlier one.
    const std::shared_ptr<ConstraintsElement>& constraintsElement() const { return constraintsElement_; }
    const std::shared_ptr<SemanticProperty>& semantic() const { return semantic_; }
    const std::shared_ptr<SafeAreaLayoutGuideProperty>& safeArea() const { return safeArea_; }
    void setSafeArea(std::shared_ptr<SafeAreaLayoutGuideProperty> guide) { safeArea_ = std::move(guide); }
    const std::shared_ptr<KeyboardLayoutGuideProperty>& keyboard() const { return keyboard_; }
    void setKeyboard(std::shared_ptr<KeyboardLayoutGuideProperty> guide) { keyboard_ = std::move(guide); }
    const std::shared_ptr<MarginsLayoutGuideProperty>& layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(std::shared_ptr<MarginsLayoutGuideProperty> guide) { layoutMargins_ = std::move(guide); }
    const std::shared_ptr<AutoresizingMaskProperty>& autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(std::shared_ptr<AutoresizingMaskProperty> mask) { autoresizingMask_ = std::move(mask); }

    // The subviews, then each subview's recursiveSubviews in turn.
    std::vector<std::shared_ptr<ViewElement>> recursiveSubviews() const;
    // A direct subview with the identifier first, then the first hit in each subview's tree; an empty
    // identifier matches a view without one.
    std::shared_ptr<ViewElement> view(const std::string& objectID) const;
    // The objects whose identifier ("" without one) is among the identifiers, in the order of the objects.
    template <class T>
    static std::vector<std::shared_ptr<T>> objects(const std::vector<std::shared_ptr<T>>& objects,
                                                   const std::vector<std::string>& ids);

    std::string defaultTypeID() const override { return "View"; }
    // The custom class's alias, then those of the constraints.
    std::vector<TypeAlias> aliases() const override;

    // A view constructor, then the archiving one, failable when the traits hold
    // hasFailableCodingInitializer.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    // As an object; registers the view for constraint code when it has constraints that are not
    // placeholders; then names and prepares the gesture recognizers that its outlet collections
    // "gestureRecognizers" attach.
    void prepare(FileUnitContext& context) override;
    // The recognizers that the first connections child attaches through "gestureRecognizers" outlet
    // collections, in the document's registration order, each once.
    std::vector<std::shared_ptr<ObjectElement>> gestureRecognizers() const;
    // A ViewElementEncoder (defined beside that encoder).
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::shared_ptr<Element> elementForKeyedNode(const NodeRef& node, const std::string& key) override;

    // Gesture recognizers, accessibility and runtime attributes: the first child of each kind; none without
    // one.
    const std::shared_ptr<GestureRecognizersElement>& gestureRecognizersElement() const
    {
        return gestureRecognizersElement_;
    }
    const std::shared_ptr<AccessibilityElement>& accessibility() const { return accessibility_; }
    std::shared_ptr<UserDefinedRuntimeAttributesElement> userDefinedRuntimeAttributes() const;
    // The maker of a "gestureRecognizers" or "accessibility" child files it here; a later one is a plain
    // child.
    void fileGestureRecognizersElement(std::shared_ptr<GestureRecognizersElement> recognizers);
    void fileAccessibility(std::shared_ptr<AccessibilityElement> accessibility);
    // The maker of a "constraints" child files it here, with the same element as the view reads it; a later
    // one replaces an earlier one.
    void fileConstraintsElement(std::shared_ptr<ConstraintsElement> element, const ViewConstraints& constraints);
    // The element for a "userDefinedRuntimeAttributes" child, or one that makeViewPart() makes; none for
    // any other tag.
    std::shared_ptr<Element> ownedChildElement(const NodeRef& node);

protected:
    // isCustomView, then the fixed-frame and translates reconciliation.
    void didProcess() override;

private:
    std::string addSubelementMethodName_ = "addSubview";
    bool isCustomView_ = false;
    std::shared_ptr<BoolProperty> fixedFrame_;
    std::shared_ptr<BoolProperty> translatesAutoresizingMask_;
    std::shared_ptr<RectElement> frame_;
    std::shared_ptr<AttributeProperty> key_;
    std::shared_ptr<SubviewsElement> subviewsElement_;
    std::shared_ptr<ConstraintsElement> constraintsElement_;
    // The same element, for aliases() and prepare().
    const ViewConstraints* constraints_ = nullptr;
    std::shared_ptr<GestureRecognizersElement> gestureRecognizersElement_;
    std::shared_ptr<AccessibilityElement> accessibility_;
    std::shared_ptr<SemanticProperty> semantic_;
    std::shared_ptr<SafeAreaLayoutGuideProperty> safeArea_;
    std::shared_ptr<KeyboardLayoutGuideProperty> keyboard_;
    std::shared_ptr<MarginsLayoutGuideProperty> layoutMargins_;
    std::shared_ptr<AutoresizingMaskProperty> autoresizingMask_;
};

// The "subviews" child of a view; every tag the element factory knows becomes a child.
class SubviewsElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    // The child elements that are views, in child order.
    std::vector<std::shared_ptr<ViewElement>> views() const { return elementsFor<ViewElement>(); }

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

template <class T>
std::vector<std::shared_ptr<T>> ViewElement::objects(const std::vector<std::shared_ptr<T>>& objects,
                                                     const std::vector<std::string>& ids)
{
    std::vector<std::shared_ptr<T>> result;
    for (const auto& object : objects) {
        const std::string id = object->objectID();
        for (const auto& wanted : ids) {
            if (wanted == id) {
                result.push_back(object);
                break;
            }
        }
    }
    return result;
}

}  // namespace ondrix
