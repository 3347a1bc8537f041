/*
 * Wraps Qt screens and converts their y-down rectangles to y-up ones. All conversions use the
 * primary screen's height, whichever screen a rectangle lies on, because global coordinates share
 * one origin.
 */
#include "AppKitQt/NSScreen.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

CGFloat primaryHeight()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    // Without a display the height counts as 0.
    return primary ? primary->geometry().height() : 0;
}

CGRect fromQRect(const QRect& rect) { return CGRect(rect.x(), rect.y(), rect.width(), rect.height()); }

} // namespace

std::vector<std::shared_ptr<NSScreen>> NSScreen::screens()
{
    std::vector<std::shared_ptr<NSScreen>> result;
    for (QScreen* screen : QGuiApplication::screens()) result.push_back(std::make_shared<NSScreen>(screen));
    return result;
}

std::shared_ptr<NSScreen> NSScreen::mainScreen()
{
    // Without an application, a key window or a screen for it, the primary screen is the answer.
    if (NSApplication* application = NSApplication::sharedIfMade())
        if (NSWindow* key = application->keyWindow())
            if (auto screen = key->screen()) return screen;
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? std::make_shared<NSScreen>(primary) : nullptr;
}

CGRect NSScreen::fromQtRect(const CGRect& rect)
{
    // The result's origin is the bottom edge, hence the subtracted height. On a primary screen
    // 1080 high, y 100 with height 200 becomes 780, and flipping again gives 1080 - 780 - 200 =
    // 100.
    return CGRect(rect.origin.x, primaryHeight() - rect.origin.y - rect.size.height, rect.size.width, rect.size.height);
}

// The flip is its own inverse.
CGRect NSScreen::toQtRect(const CGRect& rect) { return fromQtRect(rect); }

CGRect NSScreen::frame() const { return fromQtRect(fromQRect(screen_->geometry())); }
CGRect NSScreen::visibleFrame() const { return fromQtRect(fromQRect(screen_->availableGeometry())); }
std::string NSScreen::localizedName() const { return screen_->name().toStdString(); }
CGFloat NSScreen::backingScaleFactor() const { return screen_->devicePixelRatio(); }
