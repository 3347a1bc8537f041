#pragma once
// The workspace's file viewer on a Linux desktop: the file manager's D-Bus service
// ("org.freedesktop.FileManager1", method "ShowItems") is asked to show the files; with no bus, no such
// service or an error reply, each distinct folder holding them goes to the desktop's URL opener instead.
// The call does not block: the answer, and so any fallback, comes on the main event loop. Every outcome
// is logged.

#include "AppKit/NSWorkspace.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DesktopFileViewer : public NSWorkspace::FileViewer {
public:
    // Opens a folder; false when it could not.
    using URLOpener = std::function<bool(const URL&)>;

    // The session bus, reached on first use, and the desktop's URL opener.
    DesktopFileViewer();
    // The bus at that address (none: the session bus) and the opener given.
    DesktopFileViewer(std::optional<std::string> busAddress, URLOpener opener);
    ~DesktopFileViewer() override;

    // Non-file URLs are left out.
    void activateFileViewerSelecting(const std::vector<URL>& fileURLs) override;

    // The desktop's URL opener: Qt's, which starts the opener program directly, without a shell.
    static bool openWithDesktop(const URL& url);

private:
    struct Connection;
    std::optional<std::string> busAddress_;
    std::shared_ptr<URLOpener> opener_;
    std::unique_ptr<Connection> connection_;
};
