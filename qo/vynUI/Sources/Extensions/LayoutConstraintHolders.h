#pragma once
// The four constraint holders of the layout language: pin edges, centre, size, height. A holder carries no
// state; make one on the spot, call one operation and drop it. Results follow the order of the views, and
// within a view the order each operation states; activation is the caller's.

#include "vynTypes/InstanceHolder.h"
#include "vynUI/Extensions/LayoutConstraint.h"

namespace qo {

class LayoutConstraintPin : public InstanceHolder<LayoutConstraint> {
public:
    LayoutConstraintPin() : InstanceHolder(LayoutConstraint{}) {}

    // Horizontal inset format, then vertical inset format, per view.
    virtual Constraints edgesInsets(const Views& views, const NSEdgeInsets& insets) const;
    virtual Constraints edgesInset(const Views& views, CGFloat inset) const;
    // view.leading == sv.leading, sv.trailing == view.trailing, view.top == sv.top, sv.bottom == view.bottom.
    virtual Constraints edges(const Views& views) const;
    // As `edges`, against `container` whether or not it is the superview.
    virtual Constraints edgesTo(const Views& views, LayoutItem& container) const;
    virtual Constraints edgesWithStandardSpacing(const Views& views) const;
    virtual Constraints horizontalEdges(const Views& views) const;
    // Left and right of the insets only.
    virtual Constraints horizontalEdgesInsets(const Views& views, const NSEdgeInsets& insets) const;
    virtual Constraints horizontalEdgesInset(const Views& views, CGFloat inset) const;
    // Top and bottom of the insets only.
    virtual Constraints verticalEdgesInsets(const Views& views, const NSEdgeInsets& insets) const;
    virtual Constraints verticalEdgesInset(const Views& views, CGFloat inset) const;
    virtual Constraints horizontalEdgesTo(const Views& views, LayoutItem& container) const;
    virtual Constraints horizontalEdgesWithStandardSpacing(const Views& views) const;
    virtual Constraints verticalEdges(const Views& views) const;
    virtual Constraints verticalEdgesWithStandardSpacing(const Views& views) const;
    // view.attribute = sv.attribute × multiplier + constant; empty without a superview.
    virtual Constraints top(LayoutView& view, CGFloat multiplier = 1, CGFloat constant = 0) const;
    virtual Constraints leading(LayoutView& view, CGFloat multiplier = 1, CGFloat constant = 0) const;
    virtual std::shared_ptr<NSLayoutConstraint> leadingTo(LayoutItem& view, LayoutItem& other, CGFloat multiplier = 1,
                                                          CGFloat constant = 0) const;
    virtual Constraints trailing(LayoutView& view, CGFloat multiplier = 1, CGFloat constant = 0) const;
    virtual std::shared_ptr<NSLayoutConstraint> trailingTo(LayoutItem& view, LayoutItem& other,
                                                           CGFloat multiplier = 1, CGFloat constant = 0) const;
};

class LayoutConstraintCenter : public InstanceHolder<LayoutConstraint> {
public:
    LayoutConstraintCenter() : InstanceHolder(LayoutConstraint{}) {}

    // centerX, then centerY.
    virtual Constraints centerTo(LayoutItem& view, LayoutItem& other, CGFloat multiplierX = 1, CGFloat constantX = 0,
                                 CGFloat multiplierY = 1, CGFloat constantY = 0) const;
    // Empty without a superview.
    virtual Constraints center(LayoutView& view, CGFloat multiplierX = 1, CGFloat constantX = 0,
                               CGFloat multiplierY = 1, CGFloat constantY = 0) const;
    virtual std::shared_ptr<NSLayoutConstraint> verticallyTo(LayoutItem& view, LayoutItem& other,
                                                             CGFloat multiplier = 1, CGFloat constant = 0) const;
    virtual Constraints vertically(const Views& views, CGFloat multiplier = 1, CGFloat constant = 0) const;
    // view.centerY == sv.centerY, then view.top >= sv.top + minimumTop.
    virtual Constraints verticallyMinimumTop(const Views& views, CGFloat minimumTop) const;
    virtual std::shared_ptr<NSLayoutConstraint> horizontallyTo(LayoutItem& view, LayoutItem& other,
                                                               CGFloat multiplier = 1, CGFloat constant = 0) const;
    virtual Constraints horizontally(const Views& views, CGFloat multiplier = 1, CGFloat constant = 0) const;
};

// Size constraints have no second item and come height first.
class LayoutConstraintSize : public InstanceHolder<LayoutConstraint> {
public:
    using Relation = NSLayoutConstraint::Relation;

    LayoutConstraintSize() : InstanceHolder(LayoutConstraint{}) {}

    virtual Constraints constraints(LayoutItem& view, Relation widthRelation, Relation heightRelation, CGFloat width,
                                    CGFloat height, CGFloat widthMultiplier = 1, CGFloat heightMultiplier = 1) const;
    virtual Constraints square(LayoutItem& view, CGFloat side) const;
    // At least the given width and height.
    virtual Constraints minimum(LayoutItem& view, CGFloat width, CGFloat height) const;
};

class LayoutConstraintHeight : public InstanceHolder<LayoutConstraint> {
public:
    using Relation = NSLayoutConstraint::Relation;

    LayoutConstraintHeight() : InstanceHolder(LayoutConstraint{}) {}

    // One height constraint per view, superview or not.
    virtual Constraints constraints(const Views& views, Relation relation, CGFloat multiplier, CGFloat constant) const;
};

}  // namespace qo
