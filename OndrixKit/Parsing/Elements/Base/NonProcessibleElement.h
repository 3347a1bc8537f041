#pragma once
// A tag that is accepted but not read: no passes, no registration, no errors, no code; traits 0x40.

#include "OndrixKit/Parsing/Elements/Base/Element.h"

namespace ondrix {

class NonProcessibleElement : public Element {
public:
    NonProcessibleElement(NodeRef node, ContextRef context)
        : Element(std::move(node), std::move(context), ElementTraits::isNotProcessible) {}
};

}  // namespace ondrix
