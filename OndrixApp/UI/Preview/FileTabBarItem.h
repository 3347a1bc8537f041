#pragma once
// What one tab of the generated-files strip shows: the file's object identifier and its name.
#include <string>

namespace ondrix {

struct FileTabBarItem {
    std::string id;
    std::string title;

    friend bool operator==(const FileTabBarItem&, const FileTabBarItem&) = default;
};

}  // namespace ondrix
