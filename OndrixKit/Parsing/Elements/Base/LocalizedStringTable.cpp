/*
 * Resolves message texts through one process-wide lookup that a mutex guards while it is replaced
 * or copied; localizedFormat() then fills the slots of whatever text localizedString() returned.
 */
#include "OndrixKit/Parsing/Elements/Base/LocalizedStringTable.h"

#include <mutex>

namespace ondrix {

namespace {

std::mutex gLock;

LocalizedStringTable::Lookup& installedLookup()
{
    static LocalizedStringTable::Lookup lookup;
    return lookup;
}

}  // namespace

void LocalizedStringTable::setLookup(Lookup lookup)
{
    std::lock_guard guard(gLock);
    installedLookup() = std::move(lookup);
}

std::string LocalizedStringTable::localizedString(std::string_view key, std::string_view comment)
{
    // The copy is called after the lock is released, so a lookup may use this table itself without
    // deadlock.
    Lookup lookup;
    {
        std::lock_guard guard(gLock);
        lookup = installedLookup();
    }
    if (lookup) {
        if (auto text = lookup(key, comment))
            return *text;
    }
    return std::string(key);
}

std::string LocalizedStringTable::localizedFormat(std::string_view key, std::string_view comment,
                                                  const std::vector<std::string>& arguments)
{
    const std::string format = localizedString(key, comment);
    std::string result;
    std::size_t next = 0;
    std::size_t position = 0;
    while (position < format.size()) {
        const std::size_t slot = format.find("%@", position);
        // With the single argument "a", "%@ for %@" becomes "a for %@".
        if (slot == std::string::npos || next == arguments.size()) {
            result.append(format, position, std::string::npos);
            break;
        }
        result.append(format, position, slot - position);
        result += arguments[next++];
        // Moves past the slot in the format only, so a "%@" inside an argument is copied as plain
        // text.
        position = slot + 2;
    }
    return result;
}

}  // namespace ondrix
