/*
 * Shows the items and decorations that a layout places in the visible rectangle and keeps their
 * views for reuse. The work meets in tile(), which prepares the layout, fits the view's size,
 * keeps what is still shown, fetches what is new and queues the rest. Reloads, deletions,
 * scrolling and resizing call it at once; an invalidated layout also schedules it on a zero timer.
 * The cached counts decide which index paths are valid, so they must be up to date before a pass.
 * The selection is held by index path and copied onto visible items.
 */
#include "AppKitQt/NSCollectionView.h"

#include "AppKit/Layout/LayoutLog.h"
#include "AppKitQt/NSClipView.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitGui/QtConversions.h"
#include "Foundation/NSException.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

std::string itemText(const NSIndexPath& indexPath)
{
    if (indexPath.length() != 2) return "at an index path of " + std::to_string(indexPath.length()) + " indexes";
    return std::to_string(indexPath.item()) + " of section " + std::to_string(indexPath.section());
}

void place(NSView& view, const NSCollectionViewLayoutAttributes& attributes)
{
    view.setFrame(attributes.frame());
    view.setAlphaValue(attributes.alpha());
    // Views waiting for reuse are hidden, so this also brings them back into sight.
    view.setHidden(attributes.isHidden());
}

} // namespace

NSCollectionView::NSCollectionView(const CGRect& frame) : NSView(frame)
{
    // Scrolling an enclosing view changes what is visible.
    boundsObserver_ = NSNotificationCenter::defaultCenter()->addObserverForName(
        NSViewBoundsDidChangeNotification, nullptr, nullptr, [this](const NSNotification& notification) {
            // The observer is registered for no particular object, so notices from unrelated views
            // arrive too. The walk up from this view lets through its own and those of the views
            // around it.
            for (const NSView* view = this; view; view = view->superview())
                if (notification.object() == static_cast<const void*>(view)) {
                    tile();
                    return;
                }
        });
}

NSCollectionView::~NSCollectionView()
{
    // The observer's closure holds this, so it must not be called after the view is gone.
    NSNotificationCenter::defaultCenter()->removeObserver(boundsObserver_);
    // The layout and the items are shared and may outlive the view, so their pointers back to it
    // are cleared.
    if (layout_) layout_->setCollectionView({}, nullptr);
    for (auto& [path, item] : visibleItems_) item->setCollectionView({}, nullptr);
    for (auto& [identifier, items] : reusableItems_)
        for (auto& item : items) item->setCollectionView({}, nullptr);
}

void NSCollectionView::setDataSource(NSCollectionViewDataSource* dataSource)
{
    dataSource_ = dataSource;
    reloadData();
}

void NSCollectionView::setCollectionViewLayout(std::shared_ptr<NSCollectionViewLayout> layout)
{
    if (layout == layout_) return;
    if (layout_) layout_->setCollectionView({}, nullptr);
    layout_ = std::move(layout);
    if (layout_) {
        // A layout serves one collection view at a time. The other view lets go first, because
        // doing so clears the layout's pointer, which the next step sets to this view.
        if (layout_->collectionView() && layout_->collectionView() != this)
            layout_->collectionView()->setCollectionViewLayout(nullptr);
        layout_->setCollectionView({}, this);
    }
    // Decoration views come from the old layout's factories, so both the shown and the waiting
    // ones are destroyed. Items come from the data source and stay.
    for (const Decoration& decoration : visibleDecorations_) delete decoration.view;
    visibleDecorations_.clear();
    for (auto& [kind, views] : reusableDecorations_)
        for (NSView* view : views) delete view;
    reusableDecorations_.clear();
    layoutInvalidated();
}

void NSCollectionView::registerClassForItemWithIdentifier(ItemFactory factory,
                                                          const NSUserInterfaceItemIdentifier& identifier)
{
    if (factory) itemClasses_[identifier] = std::move(factory);
    else itemClasses_.erase(identifier);
    // Items of the old class are not handed out again.
    auto reusable = reusableItems_.find(identifier);
    if (reusable == reusableItems_.end()) return;
    // The loaded check comes first so that no view is loaded just to be removed.
    for (const auto& item : reusable->second)
        if (item->isViewLoaded() && item->view()->superview() == this) item->view()->removeFromSuperview();
    reusableItems_.erase(reusable);
}

std::shared_ptr<NSCollectionViewItem> NSCollectionView::makeItemWithIdentifier(
    const NSUserInterfaceItemIdentifier& identifier, const NSIndexPath&)
{
    // A waiting item is preferred to a new one, the last queued going out first.
    auto& reusable = reusableItems_[identifier];
    if (!reusable.empty()) {
        auto item = std::move(reusable.back());
        reusable.pop_back();
        item->prepareForReuse();
        return item;
    }
    auto found = itemClasses_.find(identifier);
    if (found == itemClasses_.end())
        NSException::raise(NSInvalidArgumentException, "NSCollectionView cannot make an item with identifier \"" +
                                                           identifier.rawValue + "\": no class is registered for it");
    auto item = found->second();
    if (!item)
        NSException::raise(NSInvalidArgumentException,
                           "The class registered for identifier \"" + identifier.rawValue + "\" made no item");
    // enqueue() files the item under this identifier, so that a later request for it finds the
    // item.
    item->setReuseIdentifier({}, identifier);
    item->setCollectionView({}, this);
    return item;
}

std::vector<long> NSCollectionView::countsFromDataSource() const
{
    std::vector<long> counts;
    if (!dataSource_) return counts;
    // The const getters load the counts lazily, while the data source's methods take a view that
    // is not const.
    auto* self = const_cast<NSCollectionView*>(this);
    long sections = std::max(0L, dataSource_->numberOfSectionsInCollectionView(*self));
    for (long section = 0; section < sections; ++section)
        counts.push_back(std::max(0L, dataSource_->numberOfItemsInSection(*self, section)));
    return counts;
}

void NSCollectionView::loadCountsIfNeeded() const
{
    // Loaded once at first need; after that, reloads and applied deletions replace the counts.
    if (!counts_) counts_ = countsFromDataSource();
}

long NSCollectionView::numberOfSections() const
{
    loadCountsIfNeeded();
    return long(counts_->size());
}

long NSCollectionView::numberOfItemsInSection(long section) const
{
    loadCountsIfNeeded();
    // A section out of range has no items, which lets isValid() do without a section check of its
    // own.
    return section >= 0 && section < long(counts_->size()) ? (*counts_)[std::size_t(section)] : 0;
}

bool NSCollectionView::isValid(const NSIndexPath& indexPath) const
{
    return indexPath.length() == 2 && indexPath.item() >= 0 && indexPath.item() < numberOfItemsInSection(indexPath.section());
}

void NSCollectionView::reloadData()
{
    // Inside a batch a reload is only noted, and several of them become one when the batch ends.
    if (batchDepth_ > 0) {
        reloadInBatch_ = true;
        return;
    }
    reloadNow();
}

void NSCollectionView::reloadNow()
{
    // Shown items are queued first, so that the pass below can hand them out again for the new
    // data.
    for (auto& [path, item] : visibleItems_) enqueue(item);
    visibleItems_.clear();
    counts_ = countsFromDataSource();
    // This must follow the new counts, as isValid() reads them.
    std::erase_if(selection_, [this](const NSIndexPath& path) { return !isValid(path); });
    layoutInvalidated();
    // The pass runs at once, and clears the flag of the timer that the line above may have
    // started, so that timer does nothing.
    tile();
}

void NSCollectionView::performBatchUpdates(const std::function<void()>& updates,
                                           const std::function<void(bool)>& completion)
{
    // Batches nest, and the changes are applied when the outermost one ends.
    ++batchDepth_;
    // The updates may destroy the view. The pointer then reads null, and no member is touched
    // afterwards.
    QPointer<NSCollectionView> self(this);
    try {
        if (updates) updates();
    } catch (...) {
        if (self) --batchDepth_;
        throw;
    }
    if (!self) return;
    if (--batchDepth_ == 0) applyBatch();
    // The completion runs within this call. For a nested batch that is before the outer batch is
    // applied.
    if (completion) completion(true);
}

void NSCollectionView::deleteItemsAtIndexPaths(const std::set<NSIndexPath>& indexPaths)
{
    deletesInBatch_.insert(indexPaths.begin(), indexPaths.end());
    if (batchDepth_ == 0) applyBatch();
}

void NSCollectionView::applyBatch()
{
    // The pending changes are taken out before anything else runs, so that ones requested by a
    // callback do not mix with these. A moved-from set has no specified content, hence the clear.
    std::set<NSIndexPath> deletes = std::move(deletesInBatch_);
    deletesInBatch_.clear();
    bool reload = reloadInBatch_;
    reloadInBatch_ = false;
    // A reload shows the data as it is now, the deleted items already gone from it.
    if (reload) {
        reloadNow();
        return;
    }
    if (deletes.empty()) return;

    loadCountsIfNeeded();
    // The counts the data source should report by now: a section of 5 with two valid deletions is
    // expected to have 3.
    std::vector<long> expected = *counts_;
    std::set<NSIndexPath> deleted;
    for (const NSIndexPath& path : deletes) {
        if (!isValid(path)) {
            layoutLog("NSCollectionView: ignored the deletion of item " + itemText(path) + ", which is not in the data");
            continue;
        }
        deleted.insert(path);
        --expected[std::size_t(path.section())];
    }
    if (deleted.empty()) return;
    // The data source must already be without the deleted items. If its counts differ, the shown
    // items cannot be matched to the data.
    if (countsFromDataSource() != expected) {
        layoutLog("NSCollectionView: the data source's counts do not match the deletions; the data is reloaded");
        reloadNow();
        return;
    }

    // Later items of a section move up past the deleted ones.
    auto moved = [&](const NSIndexPath& path) -> std::optional<NSIndexPath> {
        if (deleted.count(path)) return std::nullopt;
        // The set is searched from the section's first item, which relies on index paths sorting
        // by section and then by item. With items 1 and 3 deleted, item 4 has two before it and
        // becomes item 2, while item 0 stays.
        auto first = deleted.lower_bound(NSIndexPath::indexPathForItem(0, path.section()));
        long before = 0;
        for (auto it = first; it != deleted.end() && it->section() == path.section() && it->item() < path.item(); ++it)
            ++before;
        return NSIndexPath::indexPathForItem(path.item() - before, path.section());
    };
    std::map<NSIndexPath, std::shared_ptr<NSCollectionViewItem>> items;
    // Surviving items keep their views and are filed under their new paths, so the data source is
    // not asked for them again.
    for (auto& [path, item] : visibleItems_) {
        if (auto to = moved(path)) items[*to] = item;
        else enqueue(item);
    }
    visibleItems_ = std::move(items);
    std::set<NSIndexPath> selection;
    for (const NSIndexPath& path : selection_)
        if (auto to = moved(path)) selection.insert(*to);
    selection_ = std::move(selection);
    // The counts have to change before the pass, which checks each path against them.
    counts_ = std::move(expected);
    layoutInvalidated();
    tile();
}

NSCollectionViewItem* NSCollectionView::itemAtIndexPath(const NSIndexPath& indexPath) const
{
    auto found = visibleItems_.find(indexPath);
    return found == visibleItems_.end() ? nullptr : found->second.get();
}

std::optional<NSIndexPath> NSCollectionView::indexPathForItem(const NSCollectionViewItem* item) const
{
    // A search through the visible items; one that has been queued for reuse has no index path.
    for (const auto& [path, visible] : visibleItems_)
        if (visible.get() == item) return path;
    return std::nullopt;
}

std::vector<NSCollectionViewItem*> NSCollectionView::visibleItems() const
{
    std::vector<NSCollectionViewItem*> items;
    for (const auto& [path, item] : visibleItems_) items.push_back(item.get());
    return items;
}

std::set<NSIndexPath> NSCollectionView::indexPathsForVisibleItems() const
{
    std::set<NSIndexPath> paths;
    for (const auto& [path, item] : visibleItems_) paths.insert(path);
    return paths;
}

std::shared_ptr<NSCollectionViewLayoutAttributes> NSCollectionView::layoutAttributesForItemAtIndexPath(
    const NSIndexPath& indexPath)
{
    if (!layout_) return nullptr;
    // A pass may still be waiting, so the layout is prepared here to give current attributes.
    prepareLayoutIfNeeded();
    return layout_->layoutAttributesForItemAtIndexPath(indexPath);
}

void NSCollectionView::setSelectionIndexPaths(std::set<NSIndexPath> indexPaths)
{
    // Changes made through this and the two methods below do not reach the delegate. Paths of
    // items out of sight may be held too; tile() marks those items when they appear.
    selection_ = std::move(indexPaths);
    refreshSelection();
}

void NSCollectionView::selectItemsAtIndexPaths(const std::set<NSIndexPath>& indexPaths)
{
    if (!allowsMultipleSelection_) selection_.clear();
    selection_.insert(indexPaths.begin(), indexPaths.end());
    refreshSelection();
}

void NSCollectionView::deselectItemsAtIndexPaths(const std::set<NSIndexPath>& indexPaths)
{
    for (const NSIndexPath& path : indexPaths) selection_.erase(path);
    refreshSelection();
}

void NSCollectionView::refreshSelection()
{
    for (auto& [path, item] : visibleItems_) {
        bool selected = selection_.count(path) != 0;
        // Items are told only of a real change.
        if (item->isSelected() != selected) item->setSelected(selected);
    }
}

void NSCollectionView::changeSelectionByUser(std::set<NSIndexPath> selection)
{
    if (selection == selection_) return;
    std::set<NSIndexPath> deselected, selected;
    // Both sets are sorted, as set_difference requires. Going from items 1 and 2 to items 2 and 3
    // reports 1 as deselected and 3 as selected.
    std::set_difference(selection_.begin(), selection_.end(), selection.begin(), selection.end(),
                        std::inserter(deselected, deselected.end()));
    std::set_difference(selection.begin(), selection.end(), selection_.begin(), selection_.end(),
                        std::inserter(selected, selected.end()));
    // The new selection is in place before the delegate is called, so the delegate sees it when it
    // asks.
    selection_ = std::move(selection);
    refreshSelection();
    // The first delegate call may destroy the view or replace the delegate, so both are tested
    // again before the second, the view first because the delegate is its member.
    QPointer<NSCollectionView> self(this);
    if (delegate_ && !deselected.empty()) delegate_->collectionViewDidDeselectItemsAtIndexPaths(*this, deselected);
    if (self && delegate_ && !selected.empty()) delegate_->collectionViewDidSelectItemsAtIndexPaths(*this, selected);
}

void NSCollectionView::mouseDown(const NSEvent& event)
{
    if (!selectable_) return;
    CGPoint point = convertPointFromView(event.locationInWindow(), nullptr);
    std::optional<NSIndexPath> clicked;
    for (const auto& [path, item] : visibleItems_) {
        NSView* view = item->view();
        // Frames are in this view's coordinates, as the converted point is. Where items overlap,
        // the first in index path order takes the click.
        if (!view->isHidden() && view->frame().contains(point)) {
            clicked = path;
            break;
        }
    }
    if (!clicked) {
        if (allowsEmptySelection_) changeSelectionByUser({});
        return;
    }
    std::set<NSIndexPath> selection = selection_;
    // Command toggles an item only with multiple selection; any other click selects that item
    // alone.
    bool toggles = allowsMultipleSelection_ && (event.modifierFlags() & NSEvent::ModifierFlags::command);
    // When an empty selection is not allowed, toggling the one selected item falls through to the
    // insert, which changes nothing as the item is already in the set.
    if (!toggles) selection = {*clicked};
    else if (selection.count(*clicked) && (selection.size() > 1 || allowsEmptySelection_)) selection.erase(*clicked);
    else selection.insert(*clicked);
    changeSelectionByUser(std::move(selection));
}

void NSCollectionView::setBackgroundView(NSView* view)
{
    if (view == backgroundView_) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    if (!view) return;
    addSubview(view);
    // Put below the other subviews, so the items stay in front.
    view->lower();
    view->setFrame(bounds());
    // It fills the collection view at every size, also when a layout pass resizes the collection view: with a
    // fixed mask, the layout held the background at its first size.
    view->setAutoresizingMask(LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height);
}

void NSCollectionView::setBackgroundColors(std::vector<NSColor::Ptr> colors)
{
    backgroundColors_ = std::move(colors);
    update();
}

void NSCollectionView::drawRect(const CGRect& dirtyRect)
{
    // Only the first colour is painted.
    if (backgroundColors_.empty() || !backgroundColors_.front()) return;
    auto colour = backgroundColors_.front()->cgColor();
    if (!colour) return;
    currentPainter().fillRect(QRectF(dirtyRect.origin.x, dirtyRect.origin.y, dirtyRect.size.width, dirtyRect.size.height),
                              toQColor(*colour));
}

void NSCollectionView::setFrameSize(const CGSize& size)
{
    CGSize old = frame().size;
    NSView::setFrameSize(size);
    // The resulting frame is compared, not the size asked for, so a call that changes nothing
    // costs no pass.
    if (frame().size == old) return;
    if (backgroundView_) backgroundView_->setFrame(bounds());
    // This only marks the layout; tile() prepares it.
    if (layout_ && layout_->shouldInvalidateLayoutForBoundsChange(bounds())) needsPrepare_ = true;
    tile();
}

void NSCollectionView::layout()
{
    NSView::layout();
    tile();
}

void NSCollectionView::layoutInvalidated()
{
    needsPrepare_ = true;
    scheduleTile();
}

void NSCollectionView::scheduleTile()
{
    // Several invalidations in a row share one timer.
    if (tileScheduled_) return;
    tileScheduled_ = true;
    // The timer is tied to this view, so it does not fire after the view is destroyed. If a pass
    // has run meanwhile, the flag is clear and no second one is made.
    QTimer::singleShot(0, this, [this] {
        if (tileScheduled_) tile();
    });
}

void NSCollectionView::prepareLayoutIfNeeded()
{
    if (!needsPrepare_ || !layout_) return;
    // Cleared before the call, so that an invalidation made while preparing is not lost.
    needsPrepare_ = false;
    layout_->prepareLayout();
}

void NSCollectionView::enqueue(const std::shared_ptr<NSCollectionViewItem>& item)
{
    // The view stays a subview and is only hidden, which saves adding it again on reuse. An item
    // without a loaded view is not made to load one.
    if (item->isViewLoaded()) item->view()->setHidden(true);
    reusableItems_[item->reuseIdentifier({})].push_back(item);
}

NSView* NSCollectionView::decorationView(const NSCollectionViewDecorationElementKind& kind)
{
    auto& reusable = reusableDecorations_[kind];
    if (!reusable.empty()) {
        NSView* view = reusable.back();
        reusable.pop_back();
        if (auto* element = dynamic_cast<NSCollectionViewElement*>(view)) element->prepareForReuse();
        return view;
    }
    // This needs a layout; tile() comes here only for elements that a layout returned.
    const auto* factory = layout_->decorationViewFactory(kind);
    if (!factory) {
        layoutLog("NSCollectionView: no view class is registered for decorations of kind \"" + kind + "\"");
        return nullptr;
    }
    NSView* view = (*factory)();
    // Added once when made; a reused view is still a subview.
    if (view) addSubview(view);
    return view;
}

void NSCollectionView::fitClipView()
{
    auto* clip = dynamic_cast<NSClipView*>(superview());
    // The size is fitted only when the view sits directly in a clip view.
    if (!clip || !layout_) return;
    CGSize content = layout_->collectionViewContentSize();
    CGSize visible = clip->bounds().size;
    // Never smaller than the visible area, so the background and clicks reach its edges: content
    // of 300 by 900 in a clip of 400 by 600 gives 400 by 900.
    CGSize size{std::max(content.width, visible.width), std::max(content.height, visible.height)};
    if (size == frame().size) return;
    // The base method is called because the override here would ask for another pass in the middle
    // of this one. The background is therefore resized by hand below.
    NSView::setFrameSize(size);
    if (backgroundView_) backgroundView_->setFrame(bounds());
    // A layout that depends on the bounds is prepared again for the new size. The size is not
    // fitted a second time, so the two cannot chase each other.
    if (layout_->shouldInvalidateLayoutForBoundsChange(bounds())) {
        needsPrepare_ = true;
        prepareLayoutIfNeeded();
    }
}

void NSCollectionView::tile()
{
    tileScheduled_ = false;
    // A layout or data source called back while placing must not start a second pass.
    if (tiling_) return;
    tiling_ = true;
    // Clears the flag on leaving the function, also when a callback throws; otherwise no later
    // pass would run.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{tiling_};

    NSCollectionViewLayoutAttributesList elements;
    // Without a layout or a data source the list stays empty, and whatever was shown is put away
    // below.
    if (layout_ && dataSource_) {
        prepareLayoutIfNeeded();
        // The fit may change the view's size and so its visible rectangle, so it comes before the
        // elements are asked for.
        fitClipView();
        elements = layout_->layoutAttributesForElementsInRect(visibleRect());
    }

    std::map<NSIndexPath, std::shared_ptr<NSCollectionViewItem>> items;
    std::vector<Decoration> decorations;
    // The decorations of the last pass. Those found again below lose their view pointer here, and
    // the ones that still have it at the end are no longer shown.
    std::vector<Decoration> shown = std::move(visibleDecorations_);
    visibleDecorations_.clear();
    for (const auto& attributes : elements) {
        if (!attributes) continue;
        const auto& path = attributes->indexPath();
        using Category = NSCollectionViewLayoutAttributes::ElementCategory;
        if (attributes->representedElementCategory() == Category::item) {
            // Elements with no path, with a path outside the data or with one already placed in
            // this pass are passed over.
            if (!path || !isValid(*path) || items.count(*path)) continue;
            std::shared_ptr<NSCollectionViewItem> item;
            if (auto found = visibleItems_.find(*path); found != visibleItems_.end()) {
                item = found->second;
                // Taking kept items out leaves in the map just those that are no longer shown.
                visibleItems_.erase(found);
            } else {
                item = dataSource_->itemForRepresentedObjectAtIndexPath(*this, *path);
                if (!item) continue;
                // The data source may return an item that makeItemWithIdentifier() did not make,
                // so it is tied to this view here.
                item->setCollectionView({}, this);
                NSView* view = item->view();
                item->viewWillAppear();
                if (view->superview() != this) addSubview(view);
                place(*view, *attributes);
                // An item's view is laid out before the item hears that it appeared.
                view->layoutSubtreeIfNeeded();
                item->viewDidAppear();
            }
            // Items that were already on show are moved to their current attributes here.
            place(*item->view(), *attributes);
            bool selected = selection_.count(*path) != 0;
            if (item->isSelected() != selected) item->setSelected(selected);
            items[*path] = std::move(item);
            continue;
        }
        if (attributes->representedElementCategory() != Category::decorationView || !attributes->representedElementKind())
            continue;
        // Kind and path may repeat within a pass, so equal ones are numbered: two of the same kind
        // and path get 0 and 1, and each finds its own view from the last pass.
        Decoration decoration{*attributes->representedElementKind(), path, 0, nullptr};
        for (const Decoration& other : decorations)
            if (other.kind == decoration.kind && other.indexPath == decoration.indexPath) ++decoration.occurrence;
        auto same = std::find_if(shown.begin(), shown.end(), [&](const Decoration& old) {
            return old.view && old.kind == decoration.kind && old.indexPath == decoration.indexPath &&
                   old.occurrence == decoration.occurrence;
        });
        if (same != shown.end()) {
            decoration.view = same->view;
            // Marks the view as taken, so it is neither matched twice nor hidden at the end.
            same->view = nullptr;
        } else {
            decoration.view = decorationView(decoration.kind);
        }
        if (!decoration.view) continue;
        place(*decoration.view, *attributes);
        // Only views that are collection view elements hear of their attributes; plain views are
        // just placed.
        if (auto* element = dynamic_cast<NSCollectionViewElement*>(decoration.view))
            element->applyLayoutAttributes(attributes);
        decorations.push_back(decoration);
    }

    // Items out of sight are queued after the loop, so they are handed out from the next pass on
    // and not within this one.
    for (auto& [path, item] : visibleItems_) enqueue(item);
    visibleItems_ = std::move(items);
    for (const Decoration& old : shown) {
        if (!old.view) continue;
        // Decorations that were not matched wait hidden under their kind until decorationView()
        // hands them out.
        old.view->setHidden(true);
        reusableDecorations_[old.kind].push_back(old.view);
    }
    visibleDecorations_ = std::move(decorations);
}
