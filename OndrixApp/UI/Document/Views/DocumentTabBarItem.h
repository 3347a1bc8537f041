#pragma once
// What one tab of the documents strip shows: the document's file and its title, which is also the tab's tool tip.
#include "Foundation/URL.h"

#include <string>

namespace ondrix {

struct DocumentTabBarItem {
    URL id;
    std::string title;

    friend bool operator==(const DocumentTabBarItem&, const DocumentTabBarItem&) = default;
};

}  // namespace ondrix
