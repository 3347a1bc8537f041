// The view's children that belong to the recognizer, accessibility and runtime-attribute families.

#include "OndrixKit/Parsing/Elements/Accessibility/AccessibilityElement.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizersElement.h"
#include "OndrixKit/Parsing/Elements/RuntimeAttributes/UserDefinedRuntimeAttributesElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

namespace ondrix {

// This accessor and the two below look the child up by its type on each call, so there is no
// cached pointer to keep in step when children change.
std::shared_ptr<GestureRecognizersElement> ViewElement::gestureRecognizersElement() const
{
    return elementFor<GestureRecognizersElement>();
}

std::shared_ptr<AccessibilityElement> ViewElement::accessibility() const
{
    return elementFor<AccessibilityElement>();
}

std::shared_ptr<UserDefinedRuntimeAttributesElement> ViewElement::userDefinedRuntimeAttributes() const
{
    return elementFor<UserDefinedRuntimeAttributesElement>();
}

// Null tells the caller that the tag belongs to none of these three families.
std::shared_ptr<Element> ViewElement::ownedChildElement(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "gestureRecognizers")
        return makeElement<GestureRecognizersElement>(node, context());
    if (tag == "accessibility")
        return makeElement<AccessibilityElement>(node, context());
    // Unlike the other two, this one is made from the view itself and not just from its context.
    if (tag == "userDefinedRuntimeAttributes")
        return UserDefinedRuntimeAttributesElement::make(node, *this);
    return nullptr;
}

}  // namespace ondrix
