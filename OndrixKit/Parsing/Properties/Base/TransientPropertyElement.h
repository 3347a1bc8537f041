#pragma once
// An element that hands its parent the properties found in its own attributes and children.

#include "OndrixKit/Parsing/Elements/Base/ProcessibleElement.h"

namespace ondrix {

// Traits 0x200.
class TransientPropertyElement : public ProcessibleElement {
public:
    TransientPropertyElement(NodeRef node, ContextRef context)
        : ProcessibleElement(std::move(node), std::move(context), ElementTraits::isTransient) {}
};

}  // namespace ondrix
