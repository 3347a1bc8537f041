/*
 * Turns raw menu numbers into cases, class types into view reuse identifiers, and a list of
 * modifier bits into one mask.
 */
#include "vynUI/Extensions/EventVocabulary.h"

#include <algorithm>

namespace qo {

namespace SMenuId {

std::optional<File> fileFromRawValue(int rawValue)
{
    // Searching the case list instead of casting keeps unlisted numbers out; a new case must also
    // be added to that list to be found.
    for (File file : allFileCases)
        if (int(file) == rawValue) return file;
    return std::nullopt;
}

std::optional<Edit> editFromRawValue(int rawValue)
{
    for (Edit edit : allEditCases)
        if (int(edit) == rawValue) return edit;
    return std::nullopt;
}

}  // namespace SMenuId

NSUserInterfaceItemIdentifier reusableID(const std::type_info& viewClass)
{
    return NSUserInterfaceItemIdentifier("vid:" + NSStringFromClass(viewClass));
}

namespace ModifierFlags {

std::uint64_t standardModifiers()
{
    // capsLock … function, and the device-independent mask.
    static const std::uint64_t modifiers = [] {
        std::uint64_t all = 0;
        // The last value already covers bits 16 to 31, so the single flags before it add nothing
        // to the union.
        for (std::uint64_t flag : {0x10000ull, 0x20000ull, 0x40000ull, 0x80000ull, 0x100000ull, 0x200000ull,
                                   0x400000ull, 0x800000ull, 0xFFFF0000ull})
            all |= flag;
        return all;
    }();
    return modifiers;
}

}  // namespace ModifierFlags

}  // namespace qo
