/*
 * Ties controllers to the views and windows they manage. A view controller makes its view on first
 * request and registers itself with it, which updates the view's next responder. Parents share
 * ownership of their children, while the link back is a raw pointer that must be cleared whenever
 * the two part. A window controller shares its window and becomes its next responder.
 */
#include "AppKitQt/NSViewController.h"

#include "AppKitQt/NSView.h"
#include "AppKitQt/NSWindow.h"

#include <algorithm>

NSViewController::~NSViewController()
{
    for (const auto& child : children_) child->parent_ = nullptr;
    if (!view_) return;
    view_->setController({}, nullptr);
    // A view with a superview, window or Qt parent stays alive for that holder; only a view
    // outside all three is deleted here.
    if (!view_->superview() && !view_->window() && !view_->parentWidget()) delete view_;
}

NSView* NSViewController::view()
{
    if (!view_) {
        loadView();
        // If loadView left no view, a plain one is set, so viewDidLoad can count on having one.
        if (!view_) setView(new NSView());
        viewDidLoad();
    }
    return view_;
}

void NSViewController::setView(NSView* view)
{
    if (view == view_) return;
    if (view_) view_->setController({}, nullptr);
    view_ = view;
    if (view_) view_->setController({}, this);
}

void NSViewController::loadView() { setView(new NSView()); }

void NSViewController::addChildViewController(std::shared_ptr<NSViewController> child)
{
    if (!child || child.get() == this) return;
    // Leaving the old parent first keeps a controller in one list at a time; adding it again to
    // the same parent moves it to the end.
    child->removeFromParentViewController();
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void NSViewController::removeFromParentViewController()
{
    NSViewController* parent = parent_;
    if (!parent) return;
    parent_ = nullptr;
    // The parent's reference may be the last one.
    auto found = std::find_if(parent->children_.begin(), parent->children_.end(),
                              [this](const auto& child) { return child.get() == this; });
    if (found == parent->children_.end()) return;
    // Without this copy, the erase could destroy the controller while its own method is still
    // running.
    auto keep = *found;
    parent->children_.erase(found);
}

void NSViewController::notifyAppearance(void (NSViewController::*hook)())
{
    if (!view_) return;
    (this->*hook)();
    // Iterates over a copy, so a hook may add or remove children. Testing view_ directly avoids
    // loading a child's view just to notify it.
    for (const auto& child : std::vector<std::shared_ptr<NSViewController>>(children_))
        if (child->view_ && child->view_->isDescendantOf(view_)) child->notifyAppearance(hook);
}

void NSViewController::setTitle(std::optional<std::string> title)
{
    title_ = std::move(title);
    NSWindow* window = view_ ? view_->window() : nullptr;
    // Only the window's content controller names the window, and clearing the title leaves the
    // window's as it was.
    if (window && title_ && window->contentViewController().get() == this) window->setTitle(*title_);
}

void NSViewController::setPreferredContentSize(const CGSize& size)
{
    if (size == preferredContentSize_) return;
    preferredContentSize_ = size;
    if (parent_) parent_->preferredContentSizeDidChangeForViewController(*this);
}

void NSTitlebarAccessoryViewController::setHidden(bool hidden)
{
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (window_) window_->titlebarAccessoriesChanged({});
}

NSWindowController::NSWindowController(std::shared_ptr<NSWindow> window) : window_(std::move(window))
{
    if (window_) window_->setNextResponder(this);
}

NSWindowController::~NSWindowController()
{
    // Another responder may have been set since construction, so only a link to this controller is
    // cleared.
    if (window_ && window_->nextResponder() == this) window_->setNextResponder(nullptr);
}

void NSWindowController::showWindow()
{
    if (window_) window_->makeKeyAndOrderFront();
}

const std::shared_ptr<NSViewController>& NSWindowController::contentViewController() const
{
    // The getter returns a reference, so the null result needs storage that outlives the call.
    static const std::shared_ptr<NSViewController> none;
    return window_ ? window_->contentViewController() : none;
}

void NSWindowController::setContentViewController(std::shared_ptr<NSViewController> controller)
{
    if (window_) window_->setContentViewController(std::move(controller));
}
