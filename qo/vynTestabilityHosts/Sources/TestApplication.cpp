/*
 * Becomes its own delegate and builds its menu at construction, while the window controller waits
 * for its first reader.
 */
#include "vynTestabilityHosts/TestApplication.h"

#include "Foundation/NSUserDefaults.h"

namespace qo {

TestApplication::TestApplication()
{
    setDelegate(this);
    setMainMenu(mainAppMenu());
    NSUserDefaults::standard()->setBool(true, "NSApplicationCrashOnExceptions");
}

TestWindowController& TestApplication::mainWindowController()
{
    if (!mainWindowController_)
        mainWindowController_ = std::make_unique<TestWindowController>();
    return *mainWindowController_;
}

const std::shared_ptr<MainMenu>& TestApplication::mainAppMenu()
{
    if (!mainAppMenu_)
        mainAppMenu_ = std::make_shared<MainMenu>();
    return mainAppMenu_;
}

void TestApplication::finishLaunching()
{
    // The platform's launch goes first. The switch is read for showing only here, so turning it on
    // later opens no window.
    NSApplication::finishLaunching();
    if (shouldShowDefaultAppWindow_)
        mainWindowController().showWindow();
}

}  // namespace qo
