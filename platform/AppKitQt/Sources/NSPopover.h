#pragma once
// A popover: a view controller's view in a small borderless window beside a rectangle of a view. A transient
// popover is a Qt pop-up, which closes itself when the user clicks outside it; the others stay until they are
// closed. A shown popover keeps itself alive until it closes, so its owner may let it go.

#include "AppKit/NSApplicationOptions.h"
#include "AppKitQt/NSResponder.h"
#include "CoreGraphics/NSGeometry.h"
#include "Foundation/NSNotification.h"

#include <memory>

class NSView;
class NSViewController;
class NSWindow;

inline const NSNotificationName NSPopoverDidShowNotification = "NSPopoverDidShowNotification";
inline const NSNotificationName NSPopoverDidCloseNotification = "NSPopoverDidCloseNotification";

// The notifications' object is the popover.
class NSPopoverDelegate {
public:
    virtual ~NSPopoverDelegate() = default;
    virtual void popoverDidShow(const NSNotification&) {}
    virtual void popoverDidClose(const NSNotification&) {}
};

class NSPopover : public NSResponder, public std::enable_shared_from_this<NSPopover> {
public:
    NSPopover();
    ~NSPopover() override;

    const std::shared_ptr<NSViewController>& contentViewController() const { return contentViewController_; }
    // Takes effect at the next showing.
    void setContentViewController(std::shared_ptr<NSViewController> controller);
    NSPopoverBehavior behavior() const { return behavior_; }
    void setBehavior(NSPopoverBehavior behavior) { behavior_ = behavior; }
    // Not retained.
    NSPopoverDelegate* delegate() const { return delegate_; }
    void setDelegate(NSPopoverDelegate* delegate) { delegate_ = delegate; }

    bool isShown() const { return window_ != nullptr; }
    // The controller's preferred content size, or else the fitting size of its view.
    CGSize contentSize();

    // Shows the content beside `positioningRect` (in the view's bounds) on the preferred edge, or on the
    // opposite one when the screen has no room there, centred along the edge and kept on the screen. Nothing
    // without a content view controller, or when the view is in no window; a shown popover moves.
    void showRelativeToRect(const CGRect& positioningRect, NSView* positioningView, NSRectEdge preferredEdge);
    // Nothing when it is not shown.
    void close();

    // The window of the content while shown, else null.
    NSWindow* contentWindow() const { return window_.get(); }

private:
    class WindowDelegate;

    // The content's global frame, y down.
    CGRect placement(const CGRect& positioningRect, NSView& positioningView, NSRectEdge preferredEdge);
    // After the window began closing, by `close` or by a click outside it.
    void windowWillClose();

    std::shared_ptr<NSViewController> contentViewController_;
    NSPopoverBehavior behavior_ = NSPopoverBehavior::applicationDefined;
    NSPopoverDelegate* delegate_ = nullptr;
    std::shared_ptr<NSWindow> window_;
    std::unique_ptr<WindowDelegate> windowDelegate_;
    // Held while shown.
    std::shared_ptr<NSPopover> shownSelf_;
};
