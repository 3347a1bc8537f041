// The tab members of NSWindow: joining and leaving a tab group, and moving between its windows.

#include "AppKitQt/NSWindow_p.h"

#include "AppKitQt/NSApplication.h"

#include <algorithm>
#include <string>

std::string NSWindow::tabbingIdentifier() const
{
    // Full screen is masked out so that a window keeps its identifier, and with it its possible
    // tab partners, while it fills the screen. Without an identifier of their own, windows of
    // equal style masks match.
    return tabbingIdentifier_ ? *tabbingIdentifier_ : "NSWindow-" + std::to_string(styleMask_ & ~StyleMask::fullScreen);
}

std::vector<NSWindow*> NSWindow::tabbedWindows() const
{
    // A group of one counts as no tabs, so callers get either an empty list or at least two
    // windows.
    if (!tabGroup_ || tabGroup_->windows().size() < 2) return {};
    return tabGroup_->windows();
}

void NSWindow::tabStripChanged() { toolbarChanged(); }

void NSWindow::leftTabGroup(Badge<NSWindowTabGroup>, const QRect& geometry)
{
    // Must come first: while tabGroup_ is set, applyWindowFlags returns at once and
    // setHostGeometry would move the group's frame instead of this window's widget.
    tabGroup_.reset();
    applyWindowFlags();
    setHostGeometry(geometry);
    applyQtTitle();
    tabStripChanged();
}

NSWindow* NSWindow::leaveTabGroup()
{
    if (!tabGroup_) return nullptr;
    // This copy keeps the group alive through remove, as leftTabGroup drops the window's own
    // reference.
    auto group = tabGroup_;
    return group->remove({}, *this);
}

NSWindow* NSWindow::windowToJoin() const
{
    if (tabbingMode_ != TabbingMode::preferred) return nullptr;
    auto joins = [this](NSWindow* other) {
        return other && other != this && other->isVisible() && other->tabbingMode_ == TabbingMode::preferred &&
               other->tabbingIdentifier() == tabbingIdentifier();
    };
    NSApplication& application = NSApplication::shared();
    // The key window is preferred; failing that, the search runs from the end of the application's
    // list.
    if (joins(application.keyWindow())) return application.keyWindow();
    const auto& windows = application.windows();
    auto last = std::find_if(windows.rbegin(), windows.rend(), joins);
    return last == windows.rend() ? nullptr : *last;
}

void NSWindow::addTabbedWindow(NSWindow& window, OrderingMode ordered)
{
    if (&window == this || window.tabbingMode_ == TabbingMode::disallowed || tabbingMode_ == TabbingMode::disallowed)
        return;
    // The window must be out of its old group, or off the screen with its disappearance hooks run,
    // before it is inserted here.
    if (window.tabGroup_) window.leaveTabGroup();
    else if (window.isVisible()) window.orderOut();
    if (!tabGroup_) {
        // This window's widget goes into a new frame in its place, as it was: shown or not, at its geometry.
        const bool shown = host_->isVisible();
        // Read before the insert, which moves the widget into the frame.
        const QRect geometry = host_->geometry();
        auto group = std::make_shared<NSWindowTabGroup>(tabbingIdentifier());
        group->frameWidget()->setGeometry(geometry);
        group->insert({}, *this, 0);
        group->select({}, *this);
        if (shown) {
            group->frameWidget()->show();
            group->frameWidget()->activateWindow();
        }
    }
    const auto& windows = tabGroup_->windows();
    std::size_t at = std::size_t(std::find(windows.begin(), windows.end(), this) - windows.begin());
    // With tabs A and B and this window being A, `at` is 0: below inserts at 0, before A, and any
    // other order at 1, between A and B.
    tabGroup_->insert({}, window, ordered == OrderingMode::below ? at : at + 1);
}

void NSWindow::selectNextTab() { selectTab(1); }

void NSWindow::selectPreviousTab() { selectTab(-1); }

void NSWindow::selectTab(int step)
{
    auto windows = tabbedWindows();
    if (windows.size() < 2) return;
    auto at = std::find(windows.begin(), windows.end(), tabGroup_->selectedWindow());
    const long count = long(windows.size()), index = at == windows.end() ? 0 : long(at - windows.begin());
    // Adding count before the second remainder keeps the index from going negative: from tab 0 of
    // 3, step -1 gives (-1 + 3) % 3 = 2, the last tab; from tab 2, step 1 wraps to 0.
    windows[std::size_t(((index + step) % count + count) % count)]->makeKeyAndOrderFront();
}

void NSWindow::moveTabToNewWindow()
{
    if (tabbedWindows().size() < 2) return;
    // A little below and to the right of the frame it leaves.
    CGRect was = frame();
    // Takes the window out of its group, so the frame is read before this and the new one set
    // after, on the window's own widget. Screen coordinates are y up, so subtracting 24 moves it
    // down.
    orderOut();
    setFrame(CGRect(was.origin.x + 24, was.origin.y - 24, was.size.width, was.size.height), false);
    // Shown on its own, not joining the group it left.
    TabbingMode mode = tabbingMode_;
    // windowToJoin gives null for any mode but preferred, so makeKeyAndOrderFront finds no group
    // to join; the real mode is put back afterwards.
    tabbingMode_ = TabbingMode::automatic;
    makeKeyAndOrderFront();
    tabbingMode_ = mode;
}

std::vector<NSWindow*> NSWindow::windowsToMerge() const
{
    if (tabbingMode_ == TabbingMode::disallowed) return {};
    // The tabs of other groups count as shown while their frames show.
    std::vector<NSWindow*> all;
    // Two windows without a group have equal, null tabGroup_ pointers, hence the separate test for
    // no group here: without it they would never merge.
    for (NSWindow* other : NSApplication::shared().windows())
        if (other != this && other->isVisible() && other->tabbingMode_ != TabbingMode::disallowed &&
            other->tabbingIdentifier() == tabbingIdentifier() && (!tabGroup_ || other->tabGroup_ != tabGroup_))
            all.push_back(other);
    return all;
}

void NSWindow::mergeAllWindows()
{
    if (tabbingMode_ == TabbingMode::disallowed) return;
    // Collected before any window moves, since each addTabbedWindow changes the groups the test
    // looks at.
    const std::vector<NSWindow*> all = windowsToMerge();
    NSWindow* last = this;
    if (tabGroup_) last = tabGroup_->windows().back();
    for (NSWindow* other : all) {
        // Each window goes right after the one before it, which keeps the list's order: merging A
        // and B into a lone window W gives W, A, B.
        last->addTabbedWindow(*other, OrderingMode::above);
        last = other;
    }
    makeKeyAndOrderFront();
}
