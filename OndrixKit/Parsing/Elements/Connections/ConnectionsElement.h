#pragma once
// The "connections" child of an object or placeholder: its outlets and outlet collections.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"

namespace ondrix {

class ModuleElement;

class ConnectionsElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    // The owner; set by it after the connections are read.
    std::shared_ptr<ModuleElement> parent() const { return parent_.lock(); }
    void setParent(const std::shared_ptr<ModuleElement>& parent) { parent_ = parent; }

    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;

private:
    std::weak_ptr<ModuleElement> parent_;
};

}  // namespace ondrix
