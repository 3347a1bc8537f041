#pragma once
// Switching single trait flags of a property on or off.

#include "OndrixKit/Parsing/Properties/Base/Property.h"

namespace ondrix {

inline void setTrait(Property& property, PropertyTraits trait, bool isOn)
{
    auto traits = property.traits();
    if (isOn)
        traits.insert(trait);
    else
        traits.remove(trait);
    property.setTraits(traits);
}

inline void clearTrait(Property& property, PropertyTraits trait) { setTrait(property, trait, false); }

}  // namespace ondrix
