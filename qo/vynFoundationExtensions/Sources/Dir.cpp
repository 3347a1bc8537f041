/*
 * Lists one folder through its file manager and separates the entries into folders and files.
 * contents builds the joined paths, and directories and files each filter a fresh listing, so two
 * calls may see different states of the disk.
 */
#include "vynFoundationExtensions/Dir.h"

#include "Foundation/NSPathUtilities.h"

namespace qo {

bool Dir::exists() const { return directoryExists(fm, path); }

std::vector<std::string> Dir::contents() const {
    auto names = fm->contentsOfDirectoryAtPath(path);
    for (auto& name : names) name = NSStringPath::stringByAppendingPathComponent(path, name);
    return names;
}

std::vector<std::string> Dir::directories() const {
    std::vector<std::string> kept;
    for (auto& entry : contents())
        if (directoryExists(fm, entry)) kept.push_back(std::move(entry));
    return kept;
}

std::vector<std::string> Dir::files() const {
    std::vector<std::string> kept;
    for (auto& entry : contents())
        if (regularFileExists(fm, entry)) kept.push_back(std::move(entry));
    return kept;
}

} // namespace qo
