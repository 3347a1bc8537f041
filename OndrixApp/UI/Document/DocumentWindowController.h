#pragma once
// The window of one document: its content is the document's view controller; the window is titled with the
// file's name, takes the frame all document windows share, and tells its owner when it closes or gains or
// loses the key focus. Main thread only.
#include "OndrixAppUI/Document/DocumentViewController.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Window.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/WindowController.h"

#include "Foundation/URL.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ondrix {

class DocumentWindowController : public qo::WindowController, public NSWindowDelegate {
public:
    enum class Event { close, becomeKey, resignKey };

    // The content size of a new window, before the saved or default frame replaces it.
    static constexpr CGSize contentSize{800, 472};
    // How far the default frame keeps from the edges of the screen's visible frame.
    static constexpr CGFloat defaultInsetX = 120;
    static constexpr CGFloat defaultInsetY = 40;

    // Made through qo::make; the content's panes are made as `panes` says.
    explicit DocumentWindowController(URL url, DocumentViewController::Panes panes = DocumentViewController::Panes::withView);
    ~DocumentWindowController() override;

    // The user-defaults key of the frame, the same for every document window.
    const std::string& frameAutosaveName();
    const std::shared_ptr<DocumentViewController>& documentViewController() const { return documentViewController_; }
    const URL& url() const { return url_; }

    // Set by the owner.
    std::function<void(Event)> eventHandler;

    bool windowShouldClose(NSWindow& window) override;
    void windowDidBecomeKey(NSWindow& window) override;
    void windowDidResignKey(NSWindow& window) override;

protected:
    void setupUI() override;
    void setupHandlers() override;

private:
    DocumentWindowController(std::shared_ptr<DocumentViewController> controller, URL url);
    void send(Event event) const;

    std::optional<std::string> frameAutosaveName_;
    std::shared_ptr<DocumentViewController> documentViewController_;
    URL url_;
};

}  // namespace ondrix
