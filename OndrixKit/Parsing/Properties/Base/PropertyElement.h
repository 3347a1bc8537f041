#pragma once
// An element that stands for a property of its parent rather than for an object of its own.

#include "OndrixKit/Parsing/Elements/Base/ProcessibleElement.h"

namespace ondrix {

// Emitted as the parent's property `propertyName` through its property encoder; traits 0x84.
class PropertyElement : public ProcessibleElement {
public:
    PropertyElement(std::string propertyName, NodeRef node, ContextRef context)
        : ProcessibleElement(std::move(node), std::move(context),
                             ElementTraits::isProperty | ElementTraits::isEncodableElement),
          propertyName_(std::move(propertyName)) {}

    const std::string& propertyName() const { return propertyName_; }

private:
    const std::string propertyName_;
};

}  // namespace ondrix
