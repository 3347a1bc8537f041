#pragma once
// Making windows, alone or from a preset, and placing them on screens: centred on one, or moved to another
// at the same relative place.

#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindow.h"

#include <memory>
#include <optional>

namespace qo {

// The window presets.
enum class NSWindowStyle {
    // Titled and closable, the content under a transparent title bar without title, only a close button; of
    // fixed size. Here the window manager's frame stays, without a title and with only its close button,
    // the content below it and the menu bar.
    welcome,
    // Titled, closable, miniaturizable and resizable.
    default_,
};

unsigned styleMask(NSWindowStyle style);
// Sets what the preset sets after the window is made.
void applyStyle(NSWindow& window, NSWindowStyle style);

// A window of the class, buffered and deferred, with the shadow title bar separator.
template <class Window = NSWindow>
std::shared_ptr<Window> makeWindow(const CGRect& contentRect, unsigned styleMask)
{
    auto window = std::make_shared<Window>(contentRect, styleMask, NSWindow::BackingStoreType::buffered, true);
    window->setTitlebarSeparatorStyle(NSWindow::TitlebarSeparatorStyle::shadow);
    return window;
}

template <class Window = NSWindow>
std::shared_ptr<Window> makeWindow(NSWindowStyle style, const CGRect& contentRect)
{
    auto window = std::make_shared<Window>(contentRect, styleMask(style), NSWindow::BackingStoreType::buffered, true);
    applyStyle(*window, style);
    return window;
}

// The frame's origin from its screen's origin; none on no screen.
std::optional<CGPoint> offsetFromScreen(const NSWindow& window);
// To the same fraction of the free room of the target screen: horizontally the screen's width less the
// window's, vertically its height less the window's and the strip above the visible frame. An axis without
// free room on the current screen keeps its offset. Nothing without a target or a screen, or to the window's
// own screen.
void ømoveToScreen(NSWindow& window, const std::shared_ptr<NSScreen>& screen);
// To the next screen, the first after the last.
void moveToNextScreen(NSWindow& window);
// Places the window half the room that the visible frame leaves beside the content rectangle from the
// screen's origin, without the visible frame's own offset; the size stays.
void centerWindow(NSWindowController& controller, const NSScreen& screen);
// The first entry equal to the controller; nothing when it is not installed.
void removeTitlebarAccessoryViewController(NSWindow& window,
                                           const std::shared_ptr<NSTitlebarAccessoryViewController>& controller);

}  // namespace qo
