#pragma once
// The preferences window: titled after the page on show, closable, never miniaturised or zoomed.
#include "OndrixAppUI/Preferences/PreferencesViewController.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/WindowController.h"

#include "vynTypes/CompletionHandler.h"

namespace ondrix {

class PreferencesWindowController : public qo::WindowController, public NSWindowDelegate {
public:
    // Made through qo::make.
    PreferencesWindowController();
    ~PreferencesWindowController() override;

    const std::shared_ptr<PreferencesViewController>& viewController() const { return viewController_; }
    // Fired when the window closes.
    qo::CompletionHandler& onClose() { return onClose_; }

    void windowWillClose(NSWindow& window) override;

protected:
    void setupHandlers() override;
    void setupDefaults() override;

private:
    explicit PreferencesWindowController(std::shared_ptr<PreferencesViewController> controller);
    void showTitle(PreferencesPageID page);

    qo::CompletionHandler onClose_;
    std::shared_ptr<PreferencesViewController> viewController_;
};

}  // namespace ondrix
