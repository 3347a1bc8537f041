#pragma once
// An element that produces code; traits 0x4.

#include "OndrixKit/Parsing/Elements/Base/ProcessibleElement.h"

namespace ondrix {

class EncodableElement : public ProcessibleElement {
public:
    EncodableElement(NodeRef node, ContextRef context)
        : ProcessibleElement(std::move(node), std::move(context), ElementTraits::isEncodableElement) {}
};

}  // namespace ondrix
