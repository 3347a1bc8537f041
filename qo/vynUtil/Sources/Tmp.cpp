/*
 * Builds unique paths in the temporary folder as text only, without touching the disk.
 */
#include "vynUtil/Tmp.h"

#include "vynFoundationExtensions/Path.h"

#include "Foundation/NSPathUtilities.h"
#include "Foundation/ProcessInfo.h"

namespace qo {

std::string Tmp::directoryPath() { return NSTemporaryDirectory(); }

std::string Tmp::uniqueString() { return ProcessInfo::processInfo()->globallyUniqueString(); }

std::string Tmp::path(const std::optional<std::string>& prefix, const std::optional<std::string>& suffix) {
    std::string name;
    // An empty prefix still adds its dash; only `nullopt` leaves it out, and the same goes for the
    // suffix.
    if (prefix) name += *prefix + "-";
    name += uniqueString();
    if (suffix) name += "-" + *suffix;
    return Path(directoryPath()).appending(name);
}

} // namespace qo
