#pragma once
// The library's tab view items: a plain one, and one made from an identifier of a given type and the view
// controller it shows.

#include "AppKitQt/NSTabView.h"
#include "AppKitQt/NSViewController.h"

#include <any>
#include <memory>

namespace qo {

class TabViewItem : public NSTabViewItem {
public:
    using NSTabViewItem::NSTabViewItem;
};

template <class ID>
class GenericTabViewItem : public TabViewItem {
public:
    GenericTabViewItem(ID id, std::shared_ptr<NSViewController> viewController) : TabViewItem(std::any(std::move(id)))
    {
        setViewController(std::move(viewController));
    }
};

}  // namespace qo
