#pragma once
// Switching element traits off: the containers keep the objects the framework makes for them
// undeclared, unsized or unencoded.

#include "OndrixKit/Parsing/Elements/Base/Element.h"

namespace ondrix {

inline void clearTraits(Element& element, ElementTraits traits)
{
    auto kept = element.traits();
    kept.remove(traits);
    element.setTraits(kept);
}

}  // namespace ondrix
