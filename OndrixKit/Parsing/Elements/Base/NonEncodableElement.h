#pragma once
// An element that is read and registered but never encoded; traits 0.

#include "OndrixKit/Parsing/Elements/Base/ProcessibleElement.h"

namespace ondrix {

class NonEncodableElement : public ProcessibleElement {
public:
    NonEncodableElement(NodeRef node, ContextRef context)
        : ProcessibleElement(std::move(node), std::move(context), ElementTraits()) {}
};

}  // namespace ondrix
