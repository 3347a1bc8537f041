#pragma once
// One folder and the full paths of its entries.

#include "vynFoundationExtensions/FileManagerExtensions.h"

namespace qo {

class Dir {
public:
    explicit Dir(std::string path) : path(std::move(path)), fm(FileManager::defaultManager()) {}

    bool exists() const;
    // Every entry joined to the folder's path; listing errors pass through.
    std::vector<std::string> contents() const;
    std::vector<std::string> directories() const;
    std::vector<std::string> files() const;

    std::string path;
    FileManagerPtr fm;
};

} // namespace qo
