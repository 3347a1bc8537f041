#pragma once
// The workspace: the icons of file types.

#include "AppKit/NSImage.h"

#include <memory>
#include <string>

class NSWorkspace : public NSObject {
public:
    static NSWorkspace& sharedWorkspace();

    // The icon of a file type string such as "'fldr'", from the system's icon theme, read afresh; null for
    // a type the theme has no icon for.
    std::shared_ptr<NSImage> iconForFileType(const std::string& fileType) const;
};
