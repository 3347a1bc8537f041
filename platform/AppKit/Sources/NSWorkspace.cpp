#include "AppKit/NSWorkspace.h"

#include "AppKit/ThemeIcons.h"
#include "OSLog/OSLog.h"

NSWorkspace& NSWorkspace::sharedWorkspace()
{
    static NSWorkspace shared;
    return shared;
}

std::shared_ptr<NSImage> NSWorkspace::iconForFileType(const std::string& fileType) const
{
    return ThemeIcons::fileTypeIcon(fileType);
}

void NSWorkspace::activateFileViewerSelecting(const std::vector<URL>& fileURLs)
{
    if (fileViewer_) {
        fileViewer_->activateFileViewerSelecting(fileURLs);
        return;
    }
    static const OSLog log("AppKit", "NSWorkspace");
    os_log(log, OSLogType::error, "No file viewer to show " + std::to_string(fileURLs.size()) + " files");
}
