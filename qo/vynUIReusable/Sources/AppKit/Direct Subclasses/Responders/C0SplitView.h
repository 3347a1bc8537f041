#pragma once
// The root of the split-view ladder: a split view built in code whose set-up hooks run once, in order, right
// after it is made by `make`, and whose divider colour, divider thickness and tag can be forced. With
// nothing stored, each answers the platform's value. Storing neither redraws nor lays out.

#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "AppKitQt/NSSplitView.h"

#include <optional>

namespace qo {

class C0SplitView : public WithSetupSequence<NSSplitView> {
public:
    explicit C0SplitView(const CGRect& frame = CGRect()) : WithSetupSequence(frame) {}

    NSColor::Ptr dividerColor() const override { return mDividerColor ? mDividerColor : NSSplitView::dividerColor(); }
    CGFloat dividerThickness() const override
    {
        return mDividerThickness ? *mDividerThickness : NSSplitView::dividerThickness();
    }
    long tag() const override { return _tag ? *_tag : NSSplitView::tag(); }

    // Null or none falls back to the platform's value.
    void setDividerColor(NSColor::Ptr color) { mDividerColor = std::move(color); }
    void setDividerThickness(std::optional<CGFloat> thickness) { mDividerThickness = thickness; }
    void setTag(std::optional<long> tag) { _tag = tag; }

protected:
    NSColor::Ptr mDividerColor;
    std::optional<CGFloat> mDividerThickness;
    std::optional<long> _tag;
};

}  // namespace qo
