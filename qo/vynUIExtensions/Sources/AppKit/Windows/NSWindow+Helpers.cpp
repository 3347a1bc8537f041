#include "vynUIExtensions/AppKit/Windows/NSWindow+Helpers.h"

#include "vynUIExtensions/AppKit/Windows/NSScreen+Order.h"
#include "vynUIExtensions/Common/UIExtensionsLog.h"

#include <algorithm>

namespace qo {

using StyleMask = NSWindow::StyleMask;

unsigned styleMask(NSWindowStyle style)
{
    switch (style) {
    case NSWindowStyle::welcome:
        return StyleMask::titled | StyleMask::closable | StyleMask::fullSizeContentView;
    case NSWindowStyle::default_:
        break;
    }
    return StyleMask::titled | StyleMask::closable | StyleMask::miniaturizable | StyleMask::resizable;
}

void applyStyle(NSWindow& window, NSWindowStyle style)
{
    if (style == NSWindowStyle::default_) {
        window.setTitlebarSeparatorStyle(NSWindow::TitlebarSeparatorStyle::shadow);
        return;
    }
    // Qt draws no transparent title bar over a window manager's frame, and a frameless window would lose
    // the menu bar and the window manager's moving and closing.
    window.setKeepsWindowManagerFrame(true);
    window.setTitlebarAppearsTransparent(true);
    window.setTitleVisibility(NSWindow::TitleVisibility::hidden);
    if (NSButton* button = window.standardWindowButton(NSWindow::ButtonType::miniaturizeButton)) button->setHidden(true);
    if (NSButton* button = window.standardWindowButton(NSWindow::ButtonType::zoomButton)) button->setHidden(true);
}

std::optional<CGPoint> offsetFromScreen(const NSWindow& window)
{
    auto screen = window.screen();
    if (!screen) return std::nullopt;
    CGPoint origin = window.frame().origin, screenOrigin = screen->frame().origin;
    return CGPoint{origin.x - screenOrigin.x, origin.y - screenOrigin.y};
}

namespace {

// The strip above the visible frame, such as a menu bar.
CGFloat topStrip(const NSScreen& screen)
{
    CGRect frame = screen.frame(), visible = screen.visibleFrame();
    return frame.size.height - visible.size.height - (visible.origin.y - frame.origin.y);
}

// Without room on the current screen the offset is kept as it is.
CGFloat ratio(CGFloat room, CGFloat currentRoom) { return currentRoom == 0 ? 1 : room / currentRoom; }

}  // namespace

void ømoveToScreen(NSWindow& window, const std::shared_ptr<NSScreen>& screen)
{
    auto current = window.screen();
    if (!screen || !current || *screen == *current) return;
    CGRect frame = window.frame(), from = current->frame(), to = screen->frame();
    CGFloat dx = frame.origin.x - from.origin.x, dy = frame.origin.y - from.origin.y;
    uiExtensionsLogger()->verbose("Will move to other screen",
                                  LogDetails{{"current", current->localizedName()}, {"new", screen->localizedName()}});
    CGFloat rx = ratio(to.size.width - frame.size.width, from.size.width - frame.size.width);
    CGFloat ry = ratio(to.size.height - frame.size.height - topStrip(*screen),
                       from.size.height - frame.size.height - topStrip(*current));
    window.setFrameOrigin({to.origin.x + dx * rx, to.origin.y + dy * ry});
}

void moveToNextScreen(NSWindow& window)
{
    auto current = window.screen();
    if (!current) return;
    ømoveToScreen(window, nextScreen(*current));
}

void centerWindow(NSWindowController& controller, const NSScreen& screen)
{
    const auto& window = controller.window();
    if (!window) return;
    CGRect content = window->contentRectForFrameRect(window->frame());
    CGRect visible = screen.visibleFrame();
    // The visible frame's own origin (the strip of a bar beside it) is not added. The screen's origin is, so
    // that a window centred on a screen beside the first lands on that screen; on the first it is zero.
    CGPoint screenOrigin = screen.frame().origin;
    window->setFrameOrigin({screenOrigin.x + (visible.size.width - content.size.width) * 0.5,
                            screenOrigin.y + (visible.size.height - content.size.height) * 0.5});
}

void removeTitlebarAccessoryViewController(NSWindow& window,
                                           const std::shared_ptr<NSTitlebarAccessoryViewController>& controller)
{
    const auto& accessories = window.titlebarAccessoryViewControllers();
    auto found = std::find(accessories.begin(), accessories.end(), controller);
    if (found == accessories.end()) return;
    window.removeTitlebarAccessoryViewControllerAtIndex(long(found - accessories.begin()));
}

}  // namespace qo
