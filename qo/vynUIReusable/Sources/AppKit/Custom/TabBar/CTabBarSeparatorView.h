#pragma once
// The separators of a row of tabs: decoration views that fill themselves with the colour their layout
// attributes carry.

#include "AppKit/NSColor.h"
#include "AppKitQt/NSCollectionViewLayout.h"
#include "AppKitQt/NSView.h"

#include <memory>

namespace qo {

// Layout attributes with the colour of the element they place.
class ColoredCollectionViewLayoutAttributes : public NSCollectionViewLayoutAttributes {
public:
    std::shared_ptr<NSColor> color;
};

class CTabBarSeparatorView : public NSView, public NSCollectionViewElement {
public:
    explicit CTabBarSeparatorView(const CGRect& frame = CGRect()) : NSView(frame) {}

    const std::shared_ptr<NSColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::shared_ptr<NSColor> color) { backgroundColor_ = std::move(color); }

    // Takes the colour of coloured attributes, none from any other; asks for no redisplay.
    void applyLayoutAttributes(const std::shared_ptr<NSCollectionViewLayoutAttributes>& attributes) override;
    // Fills the bounds with the background colour; without one, draws nothing of its own.
    void drawRect(const CGRect& dirtyRect) override;

private:
    std::shared_ptr<NSColor> backgroundColor_;
};

}  // namespace qo
