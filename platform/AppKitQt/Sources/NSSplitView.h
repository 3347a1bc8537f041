#pragma once
// A split view: its subviews are panes side by side (vertical dividers) or stacked (horizontal ones), with
// a divider between each two. The user drags a divider with Qt's split cursor; a pane never gets smaller
// than the smallest size its constraints allow. With an autosave name the pane sizes are kept in the user
// defaults and restored when the name is set. A pane can be collapsed, animated in the current group
// through the split view's animator. Under Auto Layout the split view is never smaller than its expanded panes'
// smallest sizes with the dividers between them; whoever changes a pane's constraints tells it through
// `invalidateIntrinsicContentSize`.

#include "AppKit/NSColor.h"
#include "AppKitQt/NSView.h"

#include <functional>
#include <string>
#include <vector>

class NSSplitView;
class NSSplitViewController;
class QWidget;

class NSSplitViewDelegate {
public:
    virtual ~NSSplitViewDelegate() = default;
    // After the split view's size changed; the default spreads the panes with `adjustSubviews`.
    virtual void splitViewResizeSubviewsWithOldSize(NSSplitView& splitView, CGSize oldSize);
};

enum class NSSplitViewDividerStyle { thick = 1, thin = 2, paneSplitter = 3 };

// The animator of a split view: the view's animations and collapsing.
class NSSplitViewAnimator : public NSViewAnimator {
public:
    explicit NSSplitViewAnimator(NSSplitView& view);
    void setSubviewCollapsed(NSView& pane, bool collapsed);

private:
    NSSplitView& split_;
};

class NSSplitView : public NSView {
public:
    explicit NSSplitView(const CGRect& frame = CGRect());
    ~NSSplitView() override;

    bool isFlipped() const override { return true; }

    // True: the dividers are vertical and the panes side by side.
    bool isVertical() const { return vertical_; }
    void setVertical(bool vertical);
    // Every subview is a pane.
    std::vector<NSView*> arrangedSubviews() const { return subviews(); }
    void addArrangedSubview(NSView* view) { addSubview(view); }

    NSSplitViewDividerStyle dividerStyle() const { return dividerStyle_; }
    void setDividerStyle(NSSplitViewDividerStyle style);
    // 1 for the thin style, 9 otherwise.
    virtual CGFloat dividerThickness() const;
    virtual NSColor::Ptr dividerColor() const;
    // Fills the rectangle with `dividerColor`.
    virtual void drawDividerInRect(const CGRect& rect);

    // Held weakly.
    NSSplitViewDelegate* delegate() const { return delegate_; }
    void setDelegate(NSSplitViewDelegate* delegate) { delegate_ = delegate; }

    // The smallest and largest positions of a divider that keep the panes at their minimum sizes.
    CGFloat minPossiblePositionOfDividerAtIndex(long index) const;
    CGFloat maxPossiblePositionOfDividerAtIndex(long index) const;
    // Moves the divider (its leading edge), within those positions; the panes beside it resize.
    void setPosition(CGFloat position, long dividerIndex);
    // The leading edge of a divider.
    CGFloat positionOfDividerAtIndex(long index) const;
    // Sizes the panes to fill the split view, keeping their proportions as far as their minimums allow.
    void adjustSubviews();
    // The smallest size that holds the expanded panes at their smallest sizes, held with required compression
    // resistance; it never hugs.
    CGSize intrinsicContentSize() const override;

    bool isSubviewCollapsed(const NSView* pane) const;
    // Collapses a pane to nothing beside its divider, or gives it back its last size.
    void setSubviewCollapsed(NSView& pane, bool collapsed);
    NSSplitViewAnimator animator() { return NSSplitViewAnimator(*this); }

    const std::string& autosaveName() const { return autosaveName_; }
    // Restores the pane sizes saved under the name over the present ones (once the split view has a size,
    // when it has none yet), and saves every later change. Restored sizes win over the thickness fractions
    // of a split view controller's items.
    void setAutosaveName(std::string name);

    void setFrameSize(const CGSize& size) override;
    // The panes are placed by the split view (or its delegate) after a resize, not by their masks.
    void resizeSubviewsWithOldSize(const CGSize&) override {}
    void drawRect(const CGRect& dirtyRect) override;
    void mouseDown(const NSEvent& event) override;
    void mouseDragged(const NSEvent& event) override;
    void mouseUp(const NSEvent& event) override;

    // Keeps the panes where the split view put them; spreads them when one was added or removed since the
    // last pass.
    void layout() override;

    // For its animator: begins an animated collapse or expansion of a pane, and answers the step that places
    // the panes at a progress from 0 to 1; none when the pane is already so.
    std::function<void(CGFloat)> collapseStep(Badge<NSSplitViewAnimator>, NSView& pane, bool collapsed);
    // For a split view controller: sizes saved under the autosave name were restored, or wait for a size.
    // They stand over the items' thickness fractions.
    bool hasRestoredSizes(Badge<NSSplitViewController>) const { return restoredFromDefaults_ || restorePending_; }

protected:
    void didAddSubview(NSView* view) override;
    void willRemoveSubview(NSView* view) override;

private:
    struct Pane {
        bool collapsed = false;
        // The size along the split before the pane collapsed.
        CGFloat expandedLength = 0;
        // An animated collapse is under way.
        bool collapsing = false;
    };

    CGFloat length(const CGSize& size) const { return vertical_ ? size.width : size.height; }
    CGFloat length(const NSView& view) const { return length(view.frame().size); }
    CGFloat extent() const { return length(bounds().size); }
    CGFloat minimumLength(NSView& pane) const;
    Pane& paneState(const NSView& pane);
    const Pane* paneState(const NSView* pane) const;
    // Places the panes one after another with the given lengths.
    void placePanes(const std::vector<CGFloat>& lengths);
    std::vector<CGFloat> paneLengths() const;
    CGRect dividerRect(std::size_t index) const;
    long dividerAt(CGPoint point) const;
    void placeDividerHandles();
    void save() const;
    void restore();

    bool vertical_ = false;
    NSSplitViewDividerStyle dividerStyle_ = NSSplitViewDividerStyle::thick;
    NSSplitViewDelegate* delegate_ = nullptr;
    std::string autosaveName_;
    std::vector<std::pair<const NSView*, Pane>> panes_;
    // Widgets over the dividers that show the split cursor.
    std::vector<QWidget*> handles_;
    long dragged_ = -1;
    CGFloat dragOffset_ = 0;
    bool restoring_ = false;
    // Sizes saved under the name are waiting for the split view to get a size.
    bool restorePending_ = false;
    bool restoredFromDefaults_ = false;
    bool needsAdjust_ = false;
};
