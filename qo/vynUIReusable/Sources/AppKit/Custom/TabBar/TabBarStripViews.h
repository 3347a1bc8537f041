#pragma once
// The views a tab bar builds its row from: a single-selection collection view over a background view, the
// scroll view's document view that sizes itself from the row's layout, a flipped clip view, and a scroll
// view whose scrollers take no room.

#include "vynUIReusable/AppKit/Custom/TabBar/CTabBarViewCollectionViewLayout.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0CollectionView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1ClipView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2ScrollView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C3View.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CInvisibleScroller.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include <memory>

namespace qo {

class CTabBarCollectionView : public C0CollectionView {
public:
    using C0CollectionView::C0CollectionView;

    // Magenta until its owner gives it a colour; made on first use.
    C3View& customBackgroundView();

protected:
    // Selectable, one item always selected, the background view behind clear background colours.
    void setupUI() override;

private:
    HeldView<C3View> customBackgroundView_;
};

// The document view of a tab bar's scroll view: never narrower than the visible part, and exactly as wide
// as the row when the row is wider, whatever size it is asked to take.
class CTabBarCollectionContainerView : public NSView {
public:
    using NSView::NSView;

    const std::weak_ptr<CTabBarViewCollectionViewLayout>& layout() const { return layout_; }
    void setLayout(std::weak_ptr<CTabBarViewCollectionViewLayout> layout) { layout_ = std::move(layout); }
    NSView* clipView() const { return clipView_.get(); }
    void setClipView(NSView* clipView) { clipView_ = clipView; }

    // Without both the layout and the clip view, takes the size asked for.
    void setFrameSize(const CGSize& size) override;

private:
    std::weak_ptr<CTabBarViewCollectionViewLayout> layout_;
    NSWeakReference<NSView> clipView_;
};

// Flipped, so that y grows downward inside the row; made with `new`.
class CTabBarClipView : public C1ClipView {
public:
    explicit CTabBarClipView(const CGRect& frame = CGRect()) : C1ClipView(frame) { setFlipped(true); }
};

class CTabBarScroller : public CInvisibleScroller {
public:
    using CInvisibleScroller::CInvisibleScroller;
};

// No border, no background, no elasticity and invisible scrollers on both axes.
class TabBarScrollView : public C2ScrollView {
public:
    using C2ScrollView::C2ScrollView;

protected:
    void setupUI() override;
};

}  // namespace qo
