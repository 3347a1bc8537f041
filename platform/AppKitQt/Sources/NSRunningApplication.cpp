/*
 * Stands for this process alone: lookups by bundle identifier can find only the shared current
 * object, and activation works on the application's own windows.
 */
#include "AppKitQt/NSRunningApplication.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/Bundle.h"

#include <QWidget>

#include <unistd.h>

std::shared_ptr<NSRunningApplication> NSRunningApplication::currentApplication()
{
    static const auto current = std::make_shared<NSRunningApplication>();
    return current;
}

std::vector<std::shared_ptr<NSRunningApplication>> NSRunningApplication::runningApplicationsWithBundleIdentifier(
    const std::string& bundleIdentifier)
{
    auto current = currentApplication();
    // A bundle without an identifier compares unequal to any string, even an empty one.
    if (current->bundleIdentifier() == bundleIdentifier) return {current};
    return {};
}

std::optional<std::string> NSRunningApplication::bundleIdentifier() const
{
    auto bundle = Bundle::mainBundle();
    return bundle ? bundle->bundleIdentifier() : std::nullopt;
}

pid_t NSRunningApplication::processIdentifier() const { return ::getpid(); }

bool NSRunningApplication::activateWithOptions(std::uint64_t options)
{
    // The request is recorded before a window is looked for, so activations that return false
    // count too.
    lastOptions_ = options;
    ++activations_;
    auto& application = NSApplication::shared();
    NSWindow* front = application.keyWindow();
    // A hidden key window is passed over in favour of the first visible window.
    if (!front || !front->isVisible()) {
        front = nullptr;
        for (NSWindow* window : application.windows())
            if (window->isVisible()) {
                front = window;
                break;
            }
    }
    if (!front) return false;
    if (options & NSApplicationActivateAllWindows)
        for (NSWindow* window : application.windows())
            if (window != front && window->isVisible()) window->qtWidget()->raise();
    // Raised after the others so that it ends up on top.
    front->qtWidget()->raise();
    front->qtWidget()->activateWindow();
    return true;
}
