#pragma once
// A "placeholder" of an objects container (the file's owner, the first responder, …): an object of the
// running interface that the document refers to but does not create. Its outlets name other objects.

#include "OndrixKit/Parsing/Elements/Object/ModuleElement.h"

namespace ondrix {

class PlaceholderElement : public ModuleElement {
public:
    using ModuleElement::ModuleElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "connections", whose parent is set once its children are read.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

}  // namespace ondrix
