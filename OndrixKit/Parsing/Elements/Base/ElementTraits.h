/*
 * Each flag is one bit, so traits combine freely and Element sorts its children by masking them:
 * under 0x1a4, isEncodableElement alone leaves 0x04 and is encoded on its own, while together with
 * isProperty it leaves 0x84 and becomes a property of its parent.
 */
#pragma once
// The flags on every element that tell the encoders what to do with it.

#include "OndrixKit/Parsing/Elements/Base/OptionSet.h"

namespace ondrix {

struct ElementTraitsTag;

class ElementTraits : public OptionSet<ElementTraitsTag> {
public:
    using OptionSet::OptionSet;
    constexpr ElementTraits() = default;
    // Left implicit so that a flag, typed OptionSet because this class is incomplete in its own
    // body, can be passed as ElementTraits.
    constexpr ElementTraits(OptionSet set) : OptionSet(set) {}

    static constexpr OptionSet definesVariable{0x1};
    static constexpr OptionSet isRoot{0x2};
    static constexpr OptionSet isEncodableElement{0x4};
    static constexpr OptionSet hasFailableCodingInitializer{0x8};
    static constexpr OptionSet performContextRegistration{0x10};
    static constexpr OptionSet definesFileUnit{0x20};
    static constexpr OptionSet isNotProcessible{0x40};
    static constexpr OptionSet isProperty{0x80};
    static constexpr OptionSet isDeprecatedElementProperty{0x100};
    static constexpr OptionSet isTransient{0x200};
    static constexpr OptionSet isBelongsToCell{0x400};
};

}  // namespace ondrix
