#pragma once
// What a tab bar does whatever its item and cell types: it builds the row (a stack view holding the scroll
// view between the two optional supplementary views), shows the supplementary views only while the row
// overflows, and scrolls the row. Scrolling animates the clip view's bounds origin and nothing else.
// `TabBarView` adds the tabs and the events.

#include "vynUIReusable/AppKit/Custom/TabBar/CTabBarViewCollectionViewLayout.h"
#include "vynUIReusable/AppKit/Custom/TabBar/TabBarStripViews.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CClickGestureRecognizer.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "AppKit/NSUserInterfaceItemIdentifier.h"
#include "AppKitQt/NSCollectionView.h"
#include "AppKitQt/NSStackView.h"

#include <memory>
#include <optional>
#include <string>

namespace qo {

class TabBarViewBase : public View,
                       public NSCollectionViewDataSource,
                       public NSCollectionViewDelegate,
                       public CTabBarViewCollectionViewLayoutDelegate {
public:
    static inline const std::string leadingToolTip =
        "Click: to scroll to the previous tab\n\u2318 + Click: to scroll to the first tab";
    static inline const std::string trailingToolTip =
        "Click: to scroll to the next tab\n\u2318 + Click: to scroll to the last tab";

    TabBarViewBase();
    ~TabBarViewBase() override;

    // The intrinsic height.
    CGFloat tabBarHeight() const { return tabBarHeight_; }
    void setTabBarHeight(CGFloat height);
    // The layout clamps tab widths only to the limits assigned here, not to these first values.
    CGFloat minimumItemWidth() const { return minimumItemWidth_; }
    void setMinimumItemWidth(CGFloat width);
    CGFloat maximumItemWidth() const { return maximumItemWidth_; }
    void setMaximumItemWidth(CGFloat width);
    // Reaches the separators at the layout's next preparation.
    const std::shared_ptr<NSColor>& separatorColor() const { return gridLayout_->separatorColor(); }
    void setSeparatorColor(std::shared_ptr<NSColor> color) { gridLayout_->setSeparatorColor(std::move(color)); }
    // Also the colour behind the cells.
    void setBackgroundColor(std::shared_ptr<NSColor> color) override;

    // The views at the two ends of the row, usually arrows; the tab bar owns them. A click scrolls by one tab,
    // or to the start or end with Command held. Setting one hands the previous one back.
    NSView* leadingSupplementaryView() const { return leadingSupplementaryView_.get(); }
    std::unique_ptr<NSView> setLeadingSupplementaryView(std::unique_ptr<NSView> view);
    NSView* trailingSupplementaryView() const { return trailingSupplementaryView_.get(); }
    std::unique_ptr<NSView> setTrailingSupplementaryView(std::unique_ptr<NSView> view);

    const NSUserInterfaceItemIdentifier& cellID() const { return cellID_; }
    CTabBarCollectionContainerView& collectionContainerView();
    CTabBarCollectionView& collectionView();
    C2ScrollView& scrollView();
    CTabBarClipView& clipView();
    const std::shared_ptr<CTabBarViewCollectionViewLayout>& gridLayout() const { return gridLayout_; }
    const std::shared_ptr<CClickGestureRecognizer>& leadingClickRecognizer();
    const std::shared_ptr<CClickGestureRecognizer>& trailingClickRecognizer();
    NSStackView& stackView();
    // 320 by the tab bar height at the first use; the first frame of the tab bar and its inner views.
    CGSize defaultFrameSize();

    // Selects the tab in code and scrolls it into view; no event is sent. Other indexes are ignored.
    virtual void selectTab(long index);

    // Hides each supplementary view exactly while the row does not overflow.
    virtual void updateArrowsVisibility();
    // Whether the row is wider than the whole tab bar.
    virtual bool isContentOverflowing();
    // Aligns the right edge of a tab hidden there, else the left edge of a tab hidden there.
    virtual void scrollTabToVisible(const NSIndexPath& indexPath);
    // Brings in a tab partly hidden at the start, else the previous tab.
    virtual void scrollToPreviousTab();
    // Brings in a tab partly hidden at the end, else the next tab.
    virtual void scrollToNextTab();
    virtual void scrollToStart();
    virtual void scrollToEnd();
    // Over 0.25 s, easing out.
    virtual void animateScroll(const CGPoint& point);

    CGSize intrinsicContentSize() const override;

    void collectionViewDidSelectItemsAtIndexPaths(NSCollectionView& collectionView,
                                                  const std::set<NSIndexPath>& indexPaths) override;
    void contentSizeDidChange(const CGSize& size) override;

protected:
    void setupUI() override;
    void setupHandlers() override;
    void setupDefaults() override;

    virtual long tabCount() const = 0;
    virtual void registerCellClass() = 0;
    // The events, for the tab bar to send.
    virtual void userDidSelectTab(long index) = 0;
    virtual void supplementaryViewDidClick(bool leading) = 0;

private:
    std::unique_ptr<NSView> replaceSupplementaryView(NSWeakReference<NSView>& current, std::unique_ptr<NSView> view,
                                                     const std::shared_ptr<CClickGestureRecognizer>& recognizer,
                                                     const std::string& toolTip, bool leading);
    void supplementaryViewClicked(bool leading);
    CGRect clipBounds() { return clipView().bounds(); }

    CGFloat tabBarHeight_ = 24;
    CGFloat minimumItemWidth_ = 140;
    CGFloat maximumItemWidth_ = 200;
    NSWeakReference<NSView> leadingSupplementaryView_;
    NSWeakReference<NSView> trailingSupplementaryView_;
    NSUserInterfaceItemIdentifier cellID_{"cid.tabView"};
    HeldView<CTabBarCollectionContainerView> collectionContainerView_;
    HeldView<CTabBarCollectionView> collectionView_;
    HeldView<TabBarScrollView> scrollView_;
    HeldView<CTabBarClipView> clipView_;
    std::shared_ptr<CTabBarViewCollectionViewLayout> gridLayout_;
    std::shared_ptr<CClickGestureRecognizer> leadingClickRecognizer_;
    std::shared_ptr<CClickGestureRecognizer> trailingClickRecognizer_;
    HeldView<NSStackView> stackView_;
    std::optional<CGSize> defaultFrameSize_;
};

}  // namespace qo
