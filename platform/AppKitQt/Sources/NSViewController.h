#pragma once
// View controllers: the view is made on first use, and the controller hears its view appear, disappear
// and lay out. Window controllers hold a window.

#include "AppKitQt/NSResponder.h"
#include "CoreGraphics/CGGeometry.h"
#include "Foundation/Badge.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NSTabViewController;
class NSView;
class NSWindow;

class NSViewController : public NSResponder {
public:
    NSViewController() = default;
    ~NSViewController() override;

    // Loads the view on first use: `loadView`, then `viewDidLoad`.
    NSView* view();
    // The controller's view; a view without a superview or window is owned by the controller.
    void setView(NSView* view);
    bool isViewLoaded() const { return view_ != nullptr; }

    // Makes a plain view; overrides set their own with `setView`.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
    // After each layout pass of the view.
    virtual void viewDidLayout() {}

    // A window whose content view controller this is shows the title.
    const std::optional<std::string>& title() const { return title_; }
    virtual void setTitle(std::optional<std::string> title);

    // The size the controller would like its view to have; zero when it has no preference. A change is told
    // to the parent.
    CGSize preferredContentSize() const { return preferredContentSize_; }
    void setPreferredContentSize(const CGSize& size);
    // After a child's preferred content size changed. Does nothing here.
    virtual void preferredContentSizeDidChangeForViewController(NSViewController&) {}

    NSViewController* parentViewController() const { return parent_; }
    const std::vector<std::shared_ptr<NSViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(std::shared_ptr<NSViewController> child);
    void removeFromParentViewController();

    // For the view, as it goes: the controller no longer has it.
    void forgetView(Badge<NSView>) { view_ = nullptr; }
    // For the window that shows the controller's view, and the tab view controller that shows its children;
    // callers name their badge (`Badge<NSWindow>{}`), as `{}` would fit both.
    void notifyAppearance(Badge<NSWindow>, void (NSViewController::*hook)()) { notifyAppearance(hook); }
    void notifyAppearance(Badge<NSTabViewController>, void (NSViewController::*hook)()) { notifyAppearance(hook); }

private:
    // Runs one appearance hook over this controller and the children whose views are in its view.
    void notifyAppearance(void (NSViewController::*hook)());

    NSView* view_ = nullptr;
    std::optional<std::string> title_;
    CGSize preferredContentSize_;
    NSViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<NSViewController>> children_;
};

// A view controller whose view a window shows below its title bar, making the title bar taller by the
// view's height while it is not hidden.
class NSTitlebarAccessoryViewController : public NSViewController {
public:
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);

    // For the window whose title bar shows the accessory (null once it no longer does).
    NSWindow* window(Badge<NSWindow>) const { return window_; }
    void setWindow(Badge<NSWindow>, NSWindow* window) { window_ = window; }

private:
    NSWindow* window_ = nullptr;
    bool hidden_ = false;
};

class NSWindowController : public NSResponder {
public:
    explicit NSWindowController(std::shared_ptr<NSWindow> window);
    ~NSWindowController() override;

    const std::shared_ptr<NSWindow>& window() const { return window_; }
    void showWindow();
    const std::shared_ptr<NSViewController>& contentViewController() const;
    void setContentViewController(std::shared_ptr<NSViewController> controller);
    // Windows open where their frames put them: nothing cascades, so this is only kept.
    bool shouldCascadeWindows() const { return shouldCascadeWindows_; }
    void setShouldCascadeWindows(bool cascades) { shouldCascadeWindows_ = cascades; }

private:
    std::shared_ptr<NSWindow> window_;
    bool shouldCascadeWindows_ = true;
};
