#pragma once
// The workspace: the icons of file types, revealing files in the desktop's file manager, and opening addresses
// with the desktop's default application.

#include "AppKit/NSImage.h"
#include "Foundation/URL.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NSWorkspace : public NSObject {
public:
    // What shows files to the user; the UI layer installs one over the desktop's services.
    class FileViewer {
    public:
        virtual ~FileViewer() = default;
        virtual void activateFileViewerSelecting(const std::vector<URL>& fileURLs) = 0;
    };

    static NSWorkspace& sharedWorkspace();

    // The icon of a file type string such as "'fldr'", from the system's icon theme, read afresh; null for
    // a type the theme has no icon for.
    std::shared_ptr<NSImage> iconForFileType(const std::string& fileType) const;

    // Hands the address to the desktop's opener ("xdg-open", looked up on PATH, as its one argument, without
    // a shell) and returns at once. The completion runs later on the main queue with whether the address was
    // opened: true when the opener ended with status 0, or still runs after `patience` seconds (it shows the
    // address itself, as a browser started in the foreground does); false when it could not start or ended
    // with any other status, which is logged. The opener runs on in a session of its own, however long the
    // program it starts stays in the foreground.
    using OpenCompletion = std::function<void(bool opened)>;
    void open(const URL& url, OpenCompletion completion, double patience = 5);

    // Shows the files, in order, selected in the file manager. Without a file viewer it only logs.
    void activateFileViewerSelecting(const std::vector<URL>& fileURLs);
    const std::shared_ptr<FileViewer>& fileViewer() const { return fileViewer_; }
    // Null removes the viewer.
    void setFileViewer(std::shared_ptr<FileViewer> viewer) { fileViewer_ = std::move(viewer); }

private:
    std::shared_ptr<FileViewer> fileViewer_;
};
