#pragma once
// A collection-view item whose view is a content view of the class V, made with the item, and the two
// collection-view operations that register such cells under V's reuse identifier and make them again.

#include "vynUIReusable/AppKit/Ladder/HeldView.h"
#include "vynUIReusable/AppKit/Ladder/LayoutGate.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include "vynRuntime/Abort.h"
#include "vynUI/Extensions/EventVocabulary.h"

#include "AppKitQt/NSCollectionView.h"

#include <concepts>
#include <memory>

namespace qo {

template <class V>
    requires std::derived_from<V, NSView>
class ReusableCollectionViewCell : public WithLayoutGate<NSCollectionViewItem> {
public:
    ReusableCollectionViewCell() { contentView(); }

    V& contentView() { return contentView_.get([] { return makeView<V>(); }); }

    // The content view is the item's view; no other is made.
    void loadView() override { setView(contentView_.release()); }

private:
    HeldView<V> contentView_;
};

template <class V>
void registerReusableCell(NSCollectionView& collectionView)
{
    collectionView.registerClassForItemWithIdentifier<ReusableCollectionViewCell<V>>(reusableID<V>());
}

// The item must be a cell for V; any other stops the program.
template <class V>
std::shared_ptr<ReusableCollectionViewCell<V>> makeReusableCell(NSCollectionView& collectionView,
                                                                const NSUserInterfaceItemIdentifier& identifier,
                                                                const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<ReusableCollectionViewCell<V>>(
        collectionView.makeItemWithIdentifier(identifier, indexPath));
    if (!cell) fatalError("A reusable cell of another class");
    return cell;
}

}  // namespace qo
