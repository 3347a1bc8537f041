#pragma once
// The open panel over Qt's own file dialog (not the desktop's), begun modelessly: the application goes on
// while it shows, and its completion handler hears how it ended. It chooses existing files only, one or
// several, of the allowed types. It is a window of its own, not one of the application's `windows`.

#include "AppKit/NSApplicationOptions.h"
#include "Foundation/NSObject.h"
#include "Foundation/URL.h"

#include <QFileDialog>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class NSOpenPanel : public NSObject {
public:
    NSOpenPanel();
    ~NSOpenPanel() override;

    // Set, the panel chooses folders instead of files.
    bool canChooseDirectories() const { return canChooseDirectories_; }
    void setCanChooseDirectories(bool flag) { canChooseDirectories_ = flag; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool flag) { allowsMultipleSelection_ = flag; }
    // File name extensions without the dot, matched without regard to case; empty allows every file. Only
    // files of these types can be chosen.
    const std::vector<std::string>& allowedFileTypes() const { return allowedFileTypes_; }
    void setAllowedFileTypes(std::vector<std::string> types) { allowedFileTypes_ = std::move(types); }

    // The chosen files as file URLs, in the order of the selection, once the panel ended with OK.
    const std::vector<URL>& URLs() const { return urls_; }

    // Shows the panel in front with the settings above and returns; the handler is called once, with OK
    // or cancel, when the user ends it. The handler may release the panel.
    void begin(std::function<void(NSModalResponse)> completionHandler);
    bool isVisible() const;
    // Brings the shown panel to the front and gives it the keyboard.
    void makeKeyAndOrderFront();

    QFileDialog* qtDialog() const { return dialog_; }

private:
    void finish(bool accepted);

    bool canChooseDirectories_ = false;
    bool allowsMultipleSelection_ = false;
    std::vector<std::string> allowedFileTypes_;
    std::vector<URL> urls_;
    std::function<void(NSModalResponse)> completionHandler_;
    // Deleted later: the panel may be released from the dialog's own signal.
    QPointer<QFileDialog> dialog_;
};
