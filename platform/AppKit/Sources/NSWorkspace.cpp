#include "AppKit/NSWorkspace.h"

#include "AppKit/ThemeIcons.h"

NSWorkspace& NSWorkspace::sharedWorkspace()
{
    static NSWorkspace shared;
    return shared;
}

std::shared_ptr<NSImage> NSWorkspace::iconForFileType(const std::string& fileType) const
{
    return ThemeIcons::fileTypeIcon(fileType);
}
