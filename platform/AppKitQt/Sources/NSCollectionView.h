#pragma once
// A collection view: it places one real view per element its layout gives for the visible rectangle, items
// from its data source and decorations registered with the layout, and reuses their views by identifier and
// kind. It keeps the frame it is given and is flipped. Clicks select items by its selection flags and are
// told to the delegate; selections made in code are not.

#include "AppKit/NSColor.h"
#include "AppKit/NSUserInterfaceItemIdentifier.h"
#include "AppKitQt/NSCollectionViewLayout.h"
#include "AppKitQt/NSView.h"
#include "AppKitQt/NSViewController.h"
#include "Foundation/NSNotificationCenter.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class NSCollectionView;

// A view controller for one item of a collection view.
class NSCollectionViewItem : public NSViewController {
public:
    NSCollectionView* collectionView() const { return collectionView_; }
    virtual bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    // Before the item is handed out again by `makeItemWithIdentifier`.
    virtual void prepareForReuse() {}

    // For the collection view that hands the item out (null once it no longer shows or keeps it), and the
    // identifier it was made with, under which it waits for reuse.
    void setCollectionView(Badge<NSCollectionView>, NSCollectionView* collectionView) { collectionView_ = collectionView; }
    const NSUserInterfaceItemIdentifier& reuseIdentifier(Badge<NSCollectionView>) const { return identifier_; }
    void setReuseIdentifier(Badge<NSCollectionView>, NSUserInterfaceItemIdentifier identifier)
    {
        identifier_ = std::move(identifier);
    }

private:
    NSCollectionView* collectionView_ = nullptr;
    bool selected_ = false;
    NSUserInterfaceItemIdentifier identifier_;
};

class NSCollectionViewDataSource {
public:
    virtual ~NSCollectionViewDataSource() = default;
    virtual long numberOfSectionsInCollectionView(NSCollectionView&) { return 1; }
    virtual long numberOfItemsInSection(NSCollectionView& collectionView, long section) = 0;
    // Usually an item from `makeItemWithIdentifier`; null shows nothing there.
    virtual std::shared_ptr<NSCollectionViewItem> itemForRepresentedObjectAtIndexPath(NSCollectionView& collectionView,
                                                                                      const NSIndexPath& indexPath) = 0;
};

class NSCollectionViewDelegate {
public:
    virtual ~NSCollectionViewDelegate() = default;
    virtual void collectionViewDidSelectItemsAtIndexPaths(NSCollectionView&, const std::set<NSIndexPath>&) {}
    virtual void collectionViewDidDeselectItemsAtIndexPaths(NSCollectionView&, const std::set<NSIndexPath>&) {}
};

class NSCollectionView : public NSView {
public:
    using ItemFactory = std::function<std::shared_ptr<NSCollectionViewItem>()>;

    explicit NSCollectionView(const CGRect& frame = CGRect());
    ~NSCollectionView() override;

    bool isFlipped() const override { return true; }

    // Held weakly.
    NSCollectionViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(NSCollectionViewDataSource* dataSource);
    NSCollectionViewDelegate* delegate() const { return delegate_; }
    void setDelegate(NSCollectionViewDelegate* delegate) { delegate_ = delegate; }
    const std::shared_ptr<NSCollectionViewLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<NSCollectionViewLayout> layout);

    void registerClassForItemWithIdentifier(ItemFactory factory, const NSUserInterfaceItemIdentifier& identifier);
    template <class Item>
    void registerClassForItemWithIdentifier(const NSUserInterfaceItemIdentifier& identifier)
    {
        registerClassForItemWithIdentifier([] { return std::static_pointer_cast<NSCollectionViewItem>(std::make_shared<Item>()); },
                                           identifier);
    }
    // A reusable item of the identifier after its `prepareForReuse`, else a new one of the registered class.
    // Raises NSInvalidArgumentException for an identifier without a class.
    std::shared_ptr<NSCollectionViewItem> makeItemWithIdentifier(const NSUserInterfaceItemIdentifier& identifier,
                                                                 const NSIndexPath& indexPath);

    // Reads the counts again and shows the items anew; inside a batch it happens at the batch's end and
    // supersedes the batch's other changes.
    void reloadData();
    // The changes made by `updates` take effect together at the end; the completion runs once after.
    void performBatchUpdates(const std::function<void()>& updates, const std::function<void(bool finished)>& completion);
    // Index paths outside the data are ignored and logged.
    void deleteItemsAtIndexPaths(const std::set<NSIndexPath>& indexPaths);

    // The counts as of the last reload or update.
    long numberOfSections() const;
    long numberOfItemsInSection(long section) const;
    // Visible items only.
    NSCollectionViewItem* itemAtIndexPath(const NSIndexPath& indexPath) const;
    std::optional<NSIndexPath> indexPathForItem(const NSCollectionViewItem* item) const;
    // In index path order.
    std::vector<NSCollectionViewItem*> visibleItems() const;
    std::set<NSIndexPath> indexPathsForVisibleItems() const;
    std::shared_ptr<NSCollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath);

    const std::set<NSIndexPath>& selectionIndexPaths() const { return selection_; }
    void setSelectionIndexPaths(std::set<NSIndexPath> indexPaths);
    void selectItemsAtIndexPaths(const std::set<NSIndexPath>& indexPaths);
    void deselectItemsAtIndexPaths(const std::set<NSIndexPath>& indexPaths);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    bool allowsEmptySelection() const { return allowsEmptySelection_; }
    void setAllowsEmptySelection(bool allows) { allowsEmptySelection_ = allows; }

    // Fills the bounds behind the items; the collection view owns it and destroys the one it replaces.
    NSView* backgroundView() const { return backgroundView_; }
    void setBackgroundView(NSView* view);
    // The first colour fills the background.
    const std::vector<NSColor::Ptr>& backgroundColors() const { return backgroundColors_; }
    void setBackgroundColors(std::vector<NSColor::Ptr> colors);

    void setFrameSize(const CGSize& size) override;
    void layout() override;
    void drawRect(const CGRect& dirtyRect) override;
    void mouseDown(const NSEvent& event) override;

    // For the layout, after it was invalidated.
    void layoutInvalidated(Badge<NSCollectionViewLayout>) { layoutInvalidated(); }

private:

    struct Decoration {
        NSCollectionViewDecorationElementKind kind;
        std::optional<NSIndexPath> indexPath;
        // Among decorations of the same kind and index path, in the layout's order.
        int occurrence = 0;
        NSView* view = nullptr;
    };

    void layoutInvalidated();
    // As a clip view's document, takes the larger of the clip view's size and the content size.
    void fitClipView();
    void prepareLayoutIfNeeded();
    void loadCountsIfNeeded() const;
    std::vector<long> countsFromDataSource() const;
    bool isValid(const NSIndexPath& indexPath) const;
    // Places the elements of the visible rectangle.
    void tile();
    void scheduleTile();
    void enqueue(const std::shared_ptr<NSCollectionViewItem>& item);
    NSView* decorationView(const NSCollectionViewDecorationElementKind& kind);
    void applyBatch();
    void reloadNow();
    // Shows the selection in the visible items.
    void refreshSelection();
    // Selects by a click, telling the delegate what changed.
    void changeSelectionByUser(std::set<NSIndexPath> selection);

    NSCollectionViewDataSource* dataSource_ = nullptr;
    NSCollectionViewDelegate* delegate_ = nullptr;
    std::shared_ptr<NSCollectionViewLayout> layout_;
    std::map<NSUserInterfaceItemIdentifier, ItemFactory> itemClasses_;
    std::map<NSUserInterfaceItemIdentifier, std::vector<std::shared_ptr<NSCollectionViewItem>>> reusableItems_;
    std::map<NSIndexPath, std::shared_ptr<NSCollectionViewItem>> visibleItems_;
    std::vector<Decoration> visibleDecorations_;
    std::map<NSCollectionViewDecorationElementKind, std::vector<NSView*>> reusableDecorations_;
    mutable std::optional<std::vector<long>> counts_;
    std::set<NSIndexPath> selection_;
    bool selectable_ = false;
    bool allowsMultipleSelection_ = false;
    bool allowsEmptySelection_ = true;
    NSView* backgroundView_ = nullptr;
    std::vector<NSColor::Ptr> backgroundColors_;
    bool needsPrepare_ = true;
    bool tileScheduled_ = false;
    bool tiling_ = false;
    int batchDepth_ = 0;
    bool reloadInBatch_ = false;
    std::set<NSIndexPath> deletesInBatch_;
    NSNotificationCenter::Token boundsObserver_;
};
