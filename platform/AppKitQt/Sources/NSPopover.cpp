#include "AppKitQt/NSPopover.h"

#include "AppKit/NSBezierPath.h"
#include "AppKit/NSColor.h"
#include "AppKitQt/NSScreen.h"
#include "AppKitQt/NSView.h"
#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/NSNotificationCenter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr CGFloat cornerRadius = 6;

// The popover's own backdrop: a rounded panel in the window background colour with a hairline border.
class PopoverFrameView : public NSView {
public:
    using NSView::NSView;

    void drawRect(const CGRect&) override
    {
        CGRect panel = bounds().insetBy(0.5, 0.5);
        auto path = NSBezierPath::bezierPathWithRoundedRect(panel, cornerRadius, cornerRadius);
        NSColor::windowBackgroundColor()->setFill();
        path->fill();
        path->setLineWidth(1);
        NSColor::gridColor()->setStroke();
        path->stroke();
    }
};

// The part of the screen that holds the point, y down; the primary screen's when none does.
QRect availableArea(QPoint point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Keeps a closed popover and its window until the close event is over. When the application ends first, they
// are left to the end of the process: destroying widgets then is not safe.
struct ClosedPopover {
    std::shared_ptr<NSWindow> window;
    std::shared_ptr<NSPopover> popover;
    ~ClosedPopover()
    {
        if (!QCoreApplication::closingDown()) return;
        new std::shared_ptr<NSWindow>(std::move(window));
        new std::shared_ptr<NSPopover>(std::move(popover));
    }
};

}  // namespace

class NSPopover::WindowDelegate : public NSWindowDelegate {
public:
    explicit WindowDelegate(NSPopover& popover) : popover_(popover) {}
    void windowWillClose(NSWindow&) override { popover_.windowWillClose(); }

private:
    NSPopover& popover_;
};

NSPopover::NSPopover() : windowDelegate_(std::make_unique<WindowDelegate>(*this)) {}

NSPopover::~NSPopover()
{
    if (!window_) return;
    window_->setDelegate(nullptr);
    // The content view goes back to its controller.
    if (contentViewController_ && contentViewController_->isViewLoaded())
        contentViewController_->view()->removeFromSuperview().release();
    window_->close();
}

void NSPopover::setContentViewController(std::shared_ptr<NSViewController> controller)
{
    contentViewController_ = std::move(controller);
}

CGSize NSPopover::contentSize()
{
    if (!contentViewController_) return CGSize();
    CGSize preferred = contentViewController_->preferredContentSize();
    if (preferred.width > 0 && preferred.height > 0) return preferred;
    NSView* view = contentViewController_->view();
    CGSize fitting = view->fittingSize();
    // Wrapping text takes its height at the width it is laid out with: lay out at the fitting width, measure again.
    if (view->translatesAutoresizingMaskIntoConstraints() && fitting.width > 0 && fitting.height > 0) {
        view->setFrameSize(fitting);
        view->layoutSubtreeIfNeeded();
        fitting = view->fittingSize();
    }
    return {std::max<CGFloat>(fitting.width, 1), std::max<CGFloat>(fitting.height, 1)};
}

CGRect NSPopover::placement(const CGRect& positioningRect, NSView& positioningView, NSRectEdge preferredEdge)
{
    NSWindow& host = *positioningView.window();
    NSView& content = *host.contentView();
    // The rectangle in global coordinates, y down.
    CGRect inWindow = positioningView.convertRectToView(positioningRect, nullptr);
    QPoint origin = content.mapToGlobal(QPoint(0, 0));
    CGRect anchor(origin.x() + inWindow.minX(), origin.y() + content.frame().size.height - inWindow.maxY(),
                  inWindow.size.width, inWindow.size.height);
    CGSize size = contentSize();
    QRect area = availableArea(QPoint(int(anchor.midX()), int(anchor.midY())));

    // The edges of a flipped view's y axis lie the other way up on the screen.
    bool vertical = preferredEdge == NSRectEdge::minY || preferredEdge == NSRectEdge::maxY;
    bool towardsEnd;  // below, or to the right
    if (vertical) towardsEnd = (preferredEdge == NSRectEdge::minY) != positioningView.isFlipped();
    else towardsEnd = preferredEdge == NSRectEdge::maxX;

    CGFloat x, y;
    if (vertical) {
        CGFloat below = anchor.maxY(), above = anchor.minY() - size.height;
        bool fitsBelow = area.isEmpty() || below + size.height <= area.bottom() + 1;
        bool fitsAbove = area.isEmpty() || above >= area.top();
        y = towardsEnd ? (fitsBelow || !fitsAbove ? below : above) : (fitsAbove || !fitsBelow ? above : below);
        x = anchor.midX() - size.width / 2;
    } else {
        CGFloat right = anchor.maxX(), left = anchor.minX() - size.width;
        bool fitsRight = area.isEmpty() || right + size.width <= area.right() + 1;
        bool fitsLeft = area.isEmpty() || left >= area.left();
        x = towardsEnd ? (fitsRight || !fitsLeft ? right : left) : (fitsLeft || !fitsRight ? left : right);
        y = anchor.midY() - size.height / 2;
    }
    // Along the edge it is shown at, it stays inside its window when it fits there.
    const QRect window = host.qtWidget()->window()->geometry();
    if (vertical && size.width <= window.width())
        x = std::clamp<CGFloat>(x, window.left(), window.right() + 1 - size.width);
    else if (!vertical && size.height <= window.height())
        y = std::clamp<CGFloat>(y, window.top(), window.bottom() + 1 - size.height);
    if (!area.isEmpty()) {
        x = std::clamp<CGFloat>(x, area.left(), std::max<CGFloat>(area.left(), area.right() + 1 - size.width));
        y = std::clamp<CGFloat>(y, area.top(), std::max<CGFloat>(area.top(), area.bottom() + 1 - size.height));
    }
    return CGRect(x, y, size.width, size.height);
}

void NSPopover::showRelativeToRect(const CGRect& positioningRect, NSView* positioningView, NSRectEdge preferredEdge)
{
    if (!contentViewController_ || !positioningView || !positioningView->window()) return;
    CGRect frame = placement(positioningRect, *positioningView, preferredEdge);
    if (window_) {
        window_->setFrame(NSScreen::fromQtRect(frame));
        return;
    }
    window_ = std::make_shared<NSWindow>(CGRect(CGPoint(), frame.size), NSWindow::StyleMask::borderless);
    window_->setDelegate(windowDelegate_.get());
    QWidget* widget = window_->qtWidget();
    Qt::WindowFlags kind = behavior_ == NSPopoverBehavior::applicationDefined ? Qt::Tool : Qt::Popup;
    widget->setWindowFlags(kind | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    widget->setAttribute(Qt::WA_TranslucentBackground);
    auto* backdrop = new PopoverFrameView(CGRect(CGPoint(), frame.size));
    window_->setContentView(backdrop);
    NSView* view = contentViewController_->view();
    view->setFrame(CGRect(CGPoint(), frame.size));
    view->setTranslatesAutoresizingMaskIntoConstraints(true);
    view->setAutoresizingMask(LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height);
    backdrop->addSubview(view);
    window_->setFrame(NSScreen::fromQtRect(frame));
    shownSelf_ = weak_from_this().lock();

    contentViewController_->viewWillAppear();
    // Shown without becoming the key window: the positioning view's window stays key.
    widget->show();
    window_->setFrame(NSScreen::fromQtRect(frame));
    contentViewController_->viewDidAppear();
    NSNotification shown(NSPopoverDidShowNotification, this);
    if (delegate_) delegate_->popoverDidShow(shown);
    NSNotificationCenter::defaultCenter()->postNotification(shown);
}

void NSPopover::close()
{
    if (window_) window_->close();
}

void NSPopover::windowWillClose()
{
    std::shared_ptr<NSWindow> window = std::move(window_);
    std::shared_ptr<NSPopover> self = std::move(shownSelf_);
    if (!window) return;
    window->setDelegate(nullptr);
    contentViewController_->viewWillDisappear();
    contentViewController_->view()->removeFromSuperview().release();
    contentViewController_->viewDidDisappear();
    NSNotification closed(NSPopoverDidCloseNotification, this);
    if (delegate_) delegate_->popoverDidClose(closed);
    NSNotificationCenter::defaultCenter()->postNotification(closed);
    // The window is inside its close event now; it and the popover go once that is over.
    auto closedPopover = std::make_shared<ClosedPopover>(ClosedPopover{std::move(window), std::move(self)});
    QMetaObject::invokeMethod(QCoreApplication::instance(), [closedPopover] {}, Qt::QueuedConnection);
}
