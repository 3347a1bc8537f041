#pragma once
// The main window: its content is the main view controller, it is titled with the file of the document shown,
// and it closes, telling its owner, when its last tab closes. Main thread only.
#include "OndrixAppUI/Document/DocumentWindowController.h"
#include "OndrixAppUI/Main/MainViewController.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/WindowController.h"

#include "vynTypes/CompletionHandler.h"

#include <memory>
#include <optional>
#include <string>

namespace ondrix {

class MainWindowController : public qo::WindowController, public NSWindowDelegate {
public:
    // The content size of a new window, before a saved frame replaces it: room for a document window's content
    // beside the sidebar.
    static constexpr CGSize contentSize{DocumentWindowController::contentSize.width + MainViewController::initialSidebarWidth,
                                        DocumentWindowController::contentSize.height};

    // Made through qo::make.
    MainWindowController();
    ~MainWindowController() override;

    // The user-defaults key of the window's frame; made on first use.
    const std::string& frameAutosaveName();
    const std::shared_ptr<MainViewController>& mainViewController() const { return mainViewController_; }
    // Fired when the window closes.
    qo::CompletionHandler onClose;

    // Empties the strip and the documents, reports that no document is shown, and lets the window close.
    bool windowShouldClose(NSWindow& window) override;

protected:
    // The window takes its saved frame, or is centred, before the content comes in: the content's divider is
    // placed, or restored, at the window's size and would otherwise move with the first resize.
    void installContentViewController() override;
    void setupUI() override;
    void setupHandlers() override;

private:
    explicit MainWindowController(std::shared_ptr<MainViewController> controller);

    std::optional<std::string> frameAutosaveName_;
    std::shared_ptr<MainViewController> mainViewController_;
};

}  // namespace ondrix
