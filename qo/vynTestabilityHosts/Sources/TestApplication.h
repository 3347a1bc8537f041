#pragma once
// The application that runs under unit tests and previews: a minimal main menu, exceptions as crashes, no
// documents and no services. It shows a placeholder window only when asked to, and then quits when the last
// window closes.
#include "vynTestabilityHosts/MainMenu.h"
#include "vynTestabilityHosts/TestWindowController.h"

#include "AppKitQt/NSApplication.h"

#include <memory>

namespace qo {

class TestApplication : public NSApplication, public NSApplicationDelegate {
public:
    // Made by the shared-application call: NSApplication::sharedApplication<TestApplication>().
    TestApplication();

    // Each made on first read.
    TestWindowController& mainWindowController();
    const std::shared_ptr<MainMenu>& mainAppMenu();

    bool shouldShowDefaultAppWindow() const { return shouldShowDefaultAppWindow_; }
    void setShouldShowDefaultAppWindow(bool value) { shouldShowDefaultAppWindow_ = value; }

    // Shows the placeholder window after the platform's launch when the switch is on.
    void finishLaunching() override;
    bool applicationShouldTerminateAfterLastWindowClosed() override { return shouldShowDefaultAppWindow_; }

private:
    std::unique_ptr<TestWindowController> mainWindowController_;
    std::shared_ptr<MainMenu> mainAppMenu_;
    bool shouldShowDefaultAppWindow_ = false;
};

}  // namespace qo
