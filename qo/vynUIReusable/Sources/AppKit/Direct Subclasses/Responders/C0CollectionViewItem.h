#pragma once
// A collection-view item of a typed root view that runs the set-up hooks once, when the platform loads its
// view. The root view is made by the view ladder's factory on first read, unless one was given; loading
// installs it with autoresizing on (flexible width and height) and never looks up a nib.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0ViewController.h"

#include "AppKitQt/NSCollectionView.h"

namespace qo {

template <class V>
class C0CollectionViewItem : public ladder_detail::RootViewController<NSCollectionViewItem, V> {
public:
    // The form a collection view makes registered items with.
    C0CollectionViewItem() = default;
    explicit C0CollectionViewItem(std::unique_ptr<V> view)
        : ladder_detail::RootViewController<NSCollectionViewItem, V>(std::move(view))
    {
    }

    V& øview() { return this->typedRoot(); }
};

}  // namespace qo
