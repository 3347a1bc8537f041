#pragma once
// A collection-view item of a `C3View` root view whose appearance set-up follows the root view's system
// appearance: once after the four hooks, and again at every change.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1CollectionViewItem.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C3View.h"

namespace qo {

class CollectionViewItem : public C1CollectionViewItem<C3View> {
public:
    CollectionViewItem() = default;
    explicit CollectionViewItem(std::unique_ptr<C3View> view) : C1CollectionViewItem(std::move(view)) {}

protected:
    // The four hooks, then the root view's appearance handler bound, then the current appearance told.
    void setup() override;
    virtual void setupAppearance(SystemAppearance) {}
};

}  // namespace qo
