#pragma once
// A "segue" of a connections tag: a transition between scenes. Read and kept; segues produce no code,
// since nothing encodes the connections they sit in.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Object/ModuleElement.h"

namespace ondrix {

class SegueElement : public ModuleElement {
public:
    using ModuleElement::ModuleElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "nil", "popoverArrowDirection" and nested "segue".
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

// The "popoverArrowDirection" of a popover segue: which of its four directions are allowed.
class PopoverArrowDirectionElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix
