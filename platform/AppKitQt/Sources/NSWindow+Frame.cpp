// The frame members of NSWindow: the host widget's geometry and size limits, the frame and content rectangles,
// frames saved under an autosave name, and converting to and from the screen.

#include "AppKitQt/NSWindow_p.h"

#include "AppKitGui/QtConversions.h"
#include "AppKitQt/NSScreen.h"
#include "Foundation/NSUserDefaults.h"

#include <QCursor>

#include <cmath>
#include <filesystem>
#include <locale>
#include <sstream>

namespace {

std::string frameDefaultsKey(const std::string& name) { return "NSWindow Frame " + name; }

} // namespace

void NSWindow::setHostGeometry(const QRect& geometry)
{
    QWidget* outer = outerWidget();
    outer->setMinimumSize(0, 0);
    outer->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Never laid out below the content's smallest size, not even for a moment.
    QRect allowed = geometry;
    // A frame set in code meets the content's constraints as they are now.
    minimumHostSize_.reset();
    if (styleMask_ & (StyleMask::resizable | StyleMask::fullScreen))
        allowed.setSize(geometry.size().expandedTo(tabGroup_ ? tabGroup_->minimumSize({}) : minimumHostSize()));
    outer->setGeometry(allowed);
    applySizeLimits();
}

QWidget* NSWindow::outerWidget() const { return tabGroup_ ? tabGroup_->frameWidget() : host_.get(); }

void NSWindow::applySizeLimits()
{
    // The frame of a tab group takes the sizes of all its windows.
    if (tabGroup_) return tabGroup_->applySizeLimits({});
    // The window manager reads the fixed size as the window's minimum and maximum, and so offers no resizing.
    if (!(styleMask_ & StyleMask::resizable) && !(styleMask_ & StyleMask::fullScreen)) {
        host_->setFixedSize(host_->size());
        return;
    }
    // The window manager keeps the user's resizing above the minimum; a smaller size set in code grows to it.
    host_->setMinimumSize(minimumHostSize());
    host_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QSize NSWindow::minimumHostSize()
{
    if (!contentView_ || !(styleMask_ & StyleMask::resizable)) return QSize(0, 0);
    if (minimumHostSize_) return *minimumHostSize_;
    // The user's drag resizes the window against every constraint weaker than itself: the smallest size is the
    // one the content fits when pulled to nothing at the drag's priority.
    auto pull = [](NSLayoutDimension dimension) {
        auto constraint = dimension.constraintEqualToConstant(0);
        constraint->setPriority(NSLayoutConstraint::Priority::dragThatCanResizeWindow);
        return constraint;
    };
    const NSLayoutConstraint::List pulls{pull(contentView_->widthAnchor()), pull(contentView_->heightAnchor())};
    // Asking changes nothing: the content needs no layout pass it did not need before.
    const bool needed = contentView_->needsLayout();
    NSLayoutConstraint::activateConstraints(pulls);
    const CGSize fitting = contentView_->fittingSize();
    NSLayoutConstraint::deactivateConstraints(pulls);
    contentView_->setNeedsLayout(needed);
    minimumHostSize_ = QSize(int(std::ceil(std::max<CGFloat>(fitting.width, 0))),
                             int(std::ceil(std::max<CGFloat>(fitting.height, 0))) + host_->barsHeight());
    return *minimumHostSize_;
}

QRect NSWindow::contentArea() const
{
    int top = host_->barsHeight();
    return QRect(0, top, host_->width(), std::max(0, host_->height() - top));
}

CGRect NSWindow::frame() const
{
    const QWidget* outer = outerWidget();
    QRect g = outer->isVisible() ? outer->frameGeometry() : outer->geometry();
    // Qt places windows on whole pixels: the frame last set stands while the window is where it put it.
    if (setFrame_ && g == setFrame_->second) return setFrame_->first;
    return NSScreen::fromQtRect(CGRect(g.x(), g.y(), g.width(), g.height()));
}

void NSWindow::setFrame(const CGRect& frame, bool display)
{
    const CGRect content = NSScreen::toQtRect(contentRectForFrameRect(frame.standardized()));
    // A fractional origin rounds to the nearest pixel; the size stays as it is, not one pixel larger.
    QRect qt(QPoint(qRound(content.origin.x), qRound(content.origin.y)),
             QSize(qRound(content.size.width), qRound(content.size.height)));
    qt.setTop(qt.top() - host_->barsHeight());
    setHostGeometry(qt);
    const QWidget* outer = outerWidget();
    setFrame_.emplace(frame.standardized(), outer->isVisible() ? outer->frameGeometry() : outer->geometry());
    contentSizeChanged();
    if (display && contentView_) contentView_->update();
    autosaveFrame();
}

void NSWindow::setFrameOrigin(const CGPoint& origin) { setFrame(CGRect(origin, frame().size)); }

void NSWindow::center()
{
    auto screen = this->screen();
    if (!screen) screen = NSScreen::mainScreen();
    if (!screen) return;
    CGRect visible = screen->visibleFrame(), now = frame();
    setFrameOrigin({visible.origin.x + (visible.size.width - now.size.width) / 2,
                    visible.origin.y + (visible.size.height - now.size.height) / 2});
}

void NSWindow::setRepresentedFilename(std::string path)
{
    representedFilename_ = std::move(path);
    host_->setWindowFilePath(toQString(representedFilename_));
    if (tabGroup_) tabGroup_->refreshTitles({}, *this);
}

void NSWindow::setTitleWithRepresentedFilename(const std::string& path)
{
    setRepresentedFilename(path);
    std::string name = std::filesystem::path(path).filename().string();
    setTitle(name.empty() ? path : name);
}

bool NSWindow::setFrameAutosaveName(std::string name)
{
    frameAutosaveName_ = std::move(name);
    return true;
}

void NSWindow::saveFrameUsingName(const std::string& name) const
{
    if (name.empty()) return;
    // The frame, then the frame of the screen it was on, in points and y up.
    CGRect f = frame();
    auto screen = this->screen();
    CGRect on = screen ? screen->frame() : CGRect();
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(10);
    text << f.origin.x << ' ' << f.origin.y << ' ' << f.size.width << ' ' << f.size.height << ' ' << on.origin.x
         << ' ' << on.origin.y << ' ' << on.size.width << ' ' << on.size.height;
    auto defaults = NSUserDefaults::standard();
    if (defaults->stringForKey(frameDefaultsKey(name)) == text.str()) return;
    defaults->setObject(Any::string(text.str()), frameDefaultsKey(name));
}

bool NSWindow::setFrameUsingName(const std::string& name)
{
    if (name.empty()) return false;
    auto saved = NSUserDefaults::standard()->stringForKey(frameDefaultsKey(name));
    if (!saved) return false;
    std::istringstream fields(*saved);
    fields.imbue(std::locale::classic());
    CGFloat x = 0, y = 0, width = 0, height = 0;
    if (!(fields >> x >> y >> width >> height)) return false;
    for (CGFloat value : {x, y, width, height})
        if (!std::isfinite(value)) return false;
    if (width <= 0 || height <= 0) return false;
    setFrame(CGRect(x, y, width, height));
    return true;
}

void NSWindow::autosaveFrame() const
{
    if (!frameAutosaveName_.empty()) saveFrameUsingName(frameAutosaveName_);
}

void NSWindow::setContentSize(const CGSize& size)
{
    CGSize now = contentView_ ? contentView_->frame().size : contentRectForFrameRect(frame()).size;
    CGRect old = frame();
    CGFloat dw = std::max<CGFloat>(size.width, 0) - now.width, dh = std::max<CGFloat>(size.height, 0) - now.height;
    if (dw == 0 && dh == 0) return;
    setFrame(CGRect(old.origin.x, old.origin.y - dh, old.size.width + dw, old.size.height + dh));
}

CGRect NSWindow::contentRectForFrameRect(const CGRect& frame) const
{
    CGFloat bar = host_->barsHeight();
    const QWidget* widget = outerWidget();
    if (!widget->isVisible()) return CGRect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height - bar);
    QRect outer = widget->frameGeometry(), inner = widget->geometry();
    CGFloat left = inner.left() - outer.left(), top = inner.top() - outer.top() + bar;
    CGFloat right = outer.right() - inner.right(), bottom = outer.bottom() - inner.bottom();
    return CGRect(frame.origin.x + left, frame.origin.y + bottom, frame.size.width - left - right,
                  frame.size.height - top - bottom);
}

CGRect NSWindow::contentLayoutRect() const
{
    if (!contentView_) return CGRect();
    CGRect bounds = contentView_->bounds();
    // Below the window's own title strip and its toolbar, which cover the content's top.
    if (host_->strip)
        bounds.size.height =
            std::max<CGFloat>(0, bounds.size.height - host_->strip->frame().size.height - host_->toolbarHeight());
    return bounds;
}

std::shared_ptr<NSScreen> NSWindow::screen() const
{
    QScreen* screen = host_->screen();
    return screen ? std::make_shared<NSScreen>(screen) : nullptr;
}

// Window points are y up from the content view's bottom left; Qt's global points are y down.
CGPoint NSWindow::convertPointToScreen(const CGPoint& point) const
{
    const QWidget* content = contentView_ ? static_cast<const QWidget*>(contentView_) : host_.get();
    QPointF global = content->mapToGlobal(QPointF(point.x, content->height() - point.y));
    return NSScreen::fromQtRect(CGRect(global.x(), global.y(), 0, 0)).origin;
}

CGPoint NSWindow::convertPointFromScreen(const CGPoint& point) const
{
    const QWidget* content = contentView_ ? static_cast<const QWidget*>(contentView_) : host_.get();
    CGPoint global = NSScreen::toQtRect(CGRect(point, CGSize())).origin;
    QPointF local = content->mapFromGlobal(QPointF(global.x, global.y));
    return {local.x(), content->height() - local.y()};
}

// The bottom left corner maps to the bottom left corner: both are y up.
CGRect NSWindow::convertRectToScreen(const CGRect& rect) const
{
    CGRect r = rect.standardized();
    return CGRect(convertPointToScreen(r.origin), r.size);
}

CGRect NSWindow::convertRectFromScreen(const CGRect& rect) const
{
    CGRect r = rect.standardized();
    return CGRect(convertPointFromScreen(r.origin), r.size);
}
