/*
 * Turns short layout requests into lists of constraints that are built but not activated. Edge
 * requests go through pinEach, which hands a view, its reference item and a PinSpecification to
 * LayoutConstraint::constraintsPinning. Single-attribute requests go through same, and sizes
 * through sized; both end in LayoutConstraint::make. Where the superview is the reference, a view
 * without one adds nothing and raises no error, so views must be in the hierarchy before these
 * calls.
 */
#include "vynUI/Extensions/LayoutConstraintHolders.h"

namespace qo {

namespace {

using Attribute = NSLayoutConstraint::Attribute;
using Relation = NSLayoutConstraint::Relation;
using Specification = LayoutConstraint::PinSpecification;
using Kind = Specification::Kind;

// Pins each view against its superview, skipping views without one, or against the one given container.
Constraints pinEach(const Views& views, LayoutItem* container, const Specification& specification) {
    // The result is flat and may be shorter than a caller expects, since skipped views leave no
    // gap. The list must not hold null pointers, as views are dereferenced without a check.
    Constraints result;
    for (LayoutView* view : views) {
        // A given container wins for the whole list; otherwise the superview is looked up anew for
        // each view, so one list may mix views from different parents.
        LayoutItem* against = container ? container : view->superview();
        if (!against) continue;
        Constraints own = LayoutConstraint::constraintsPinning(*view, *against, specification);
        result.insert(result.end(), own.begin(), own.end());
    }
    return result;
}

// Shorthand for kinds that need no insets, measured against the superview.
Constraints pinEach(const Views& views, Kind kind) { return pinEach(views, nullptr, {kind}); }

// view.attribute = other.attribute × multiplier + constant.
std::shared_ptr<NSLayoutConstraint> same(LayoutItem& view, Attribute attribute, LayoutItem& other,
                                         CGFloat multiplier, CGFloat constant) {
    // With the same attribute on both sides, a positive constant moves right or down in a
    // left-to-right layout. A gap inside the far edge therefore needs a negative one: trailing
    // with constant -8 ends 8 points before the other item's trailing edge.
    return LayoutConstraint::make(&view, attribute, Relation::equal, &other, attribute, multiplier, constant);
}

// Returns a list and not a pointer so that a missing superview can be an empty result, which
// callers can append without a test.
Constraints sameAsSuperview(LayoutView& view, Attribute attribute, CGFloat multiplier, CGFloat constant) {
    if (!view.superview()) return {};
    return {same(view, attribute, *view.superview(), multiplier, constant)};
}

// Positions in the result do not match positions in views once one is skipped: for three views
// whose second has no superview, entry 1 belongs to the third view.
Constraints eachSameAsSuperview(const Views& views, Attribute attribute, CGFloat multiplier, CGFloat constant) {
    Constraints result;
    for (LayoutView* view : views)
        if (view->superview()) result.push_back(same(*view, attribute, *view->superview(), multiplier, constant));
    return result;
}

// With no second item there is nothing for the multiplier to scale, so the constant alone is the
// size: constant 44 asks for 44 points even with multiplier 2. Auto Layout requires notAnAttribute
// on the empty side.
std::shared_ptr<NSLayoutConstraint> sized(LayoutItem& view, Attribute attribute, Relation relation,
                                          CGFloat multiplier, CGFloat constant) {
    return LayoutConstraint::make(&view, attribute, relation, nullptr, Attribute::notAnAttribute, multiplier,
                                  constant);
}

}  // namespace

Constraints LayoutConstraintPin::edgesInsets(const Views& views, const NSEdgeInsets& insets) const {
    return pinEach(views, nullptr, {Kind::insets, insets});
}

// Goes through the virtual edgesInsets, so an override of that method also changes this one.
Constraints LayoutConstraintPin::edgesInset(const Views& views, CGFloat inset) const {
    return edgesInsets(views, {inset, inset, inset, inset});
}

Constraints LayoutConstraintPin::edges(const Views& views) const { return pinEach(views, Kind::edges); }

// The container replaces the superview for the whole list, so views without a superview are not
// skipped here. A view and the container need a common ancestor by the time the constraints are
// activated, or AppKit raises an exception.
Constraints LayoutConstraintPin::edgesTo(const Views& views, LayoutItem& container) const {
    return pinEach(views, &container, {Kind::edges});
}

Constraints LayoutConstraintPin::edgesWithStandardSpacing(const Views& views) const {
    return pinEach(views, Kind::standardSpacing);
}

Constraints LayoutConstraintPin::horizontalEdges(const Views& views) const {
    return pinEach(views, Kind::leadingAndTrailing);
}

Constraints LayoutConstraintPin::horizontalEdgesInsets(const Views& views, const NSEdgeInsets& insets) const {
    return pinEach(views, nullptr, {Kind::horizontalInsets, insets});
}

// NSEdgeInsets is ordered top, left, bottom, right, so an inset of 12 becomes 0, 12, 0, 12 and
// touches the two sides only.
Constraints LayoutConstraintPin::horizontalEdgesInset(const Views& views, CGFloat inset) const {
    return horizontalEdgesInsets(views, {0, inset, 0, inset});
}

Constraints LayoutConstraintPin::verticalEdgesInsets(const Views& views, const NSEdgeInsets& insets) const {
    return pinEach(views, nullptr, {Kind::verticalInsets, insets});
}

// The mirror case of horizontalEdgesInset: an inset of 12 becomes 12, 0, 12, 0, filling top and
// bottom.
Constraints LayoutConstraintPin::verticalEdgesInset(const Views& views, CGFloat inset) const {
    return verticalEdgesInsets(views, {inset, 0, inset, 0});
}

Constraints LayoutConstraintPin::horizontalEdgesTo(const Views& views, LayoutItem& container) const {
    return pinEach(views, &container, {Kind::leadingAndTrailing});
}

Constraints LayoutConstraintPin::horizontalEdgesWithStandardSpacing(const Views& views) const {
    return pinEach(views, Kind::horizontalStandardSpacing);
}

Constraints LayoutConstraintPin::verticalEdges(const Views& views) const { return pinEach(views, Kind::topAndBottom); }

Constraints LayoutConstraintPin::verticalEdgesWithStandardSpacing(const Views& views) const {
    return pinEach(views, Kind::verticalStandardSpacing);
}

Constraints LayoutConstraintPin::top(LayoutView& view, CGFloat multiplier, CGFloat constant) const {
    return sameAsSuperview(view, Attribute::top, multiplier, constant);
}

Constraints LayoutConstraintPin::leading(LayoutView& view, CGFloat multiplier, CGFloat constant) const {
    return sameAsSuperview(view, Attribute::leading, multiplier, constant);
}

// The other item is a reference and so is present by contract; that is why this returns one
// constraint directly, while leading returns a list that may be empty.
std::shared_ptr<NSLayoutConstraint> LayoutConstraintPin::leadingTo(LayoutItem& view, LayoutItem& other,
                                                                   CGFloat multiplier, CGFloat constant) const {
    return same(view, Attribute::leading, other, multiplier, constant);
}

Constraints LayoutConstraintPin::trailing(LayoutView& view, CGFloat multiplier, CGFloat constant) const {
    return sameAsSuperview(view, Attribute::trailing, multiplier, constant);
}

std::shared_ptr<NSLayoutConstraint> LayoutConstraintPin::trailingTo(LayoutItem& view, LayoutItem& other,
                                                                    CGFloat multiplier, CGFloat constant) const {
    return same(view, Attribute::trailing, other, multiplier, constant);
}

// The axes are independent. A multiplier scales the other item's centre coordinate, not an offset
// from it: a centre at x 100 with multiplierX 0.5 and constantX 10 gives 60.
Constraints LayoutConstraintCenter::centerTo(LayoutItem& view, LayoutItem& other, CGFloat multiplierX,
                                             CGFloat constantX, CGFloat multiplierY, CGFloat constantY) const {
    return {same(view, Attribute::centerX, other, multiplierX, constantX),
            same(view, Attribute::centerY, other, multiplierY, constantY)};
}

// Checks for the superview before dereferencing it, then delegates to the virtual centerTo, whose
// overrides therefore apply here too.
Constraints LayoutConstraintCenter::center(LayoutView& view, CGFloat multiplierX, CGFloat constantX,
                                           CGFloat multiplierY, CGFloat constantY) const {
    if (!view.superview()) return {};
    return centerTo(view, *view.superview(), multiplierX, constantX, multiplierY, constantY);
}

std::shared_ptr<NSLayoutConstraint> LayoutConstraintCenter::verticallyTo(LayoutItem& view, LayoutItem& other,
                                                                         CGFloat multiplier, CGFloat constant) const {
    return same(view, Attribute::centerY, other, multiplier, constant);
}

Constraints LayoutConstraintCenter::vertically(const Views& views, CGFloat multiplier, CGFloat constant) const {
    return eachSameAsSuperview(views, Attribute::centerY, multiplier, constant);
}

Constraints LayoutConstraintCenter::verticallyMinimumTop(const Views& views, CGFloat minimumTop) const {
    Constraints result;
    for (LayoutView* view : views) {
        LayoutView* superview = view->superview();
        if (!superview) continue;
        // Together the two constraints also limit the height. In a superview 100 high with
        // minimumTop 10, a centred view must leave 10 points below as well, so it can be at most
        // 80 high.
        result.push_back(view->centerYAnchor().constraintEqualToAnchor(superview->centerYAnchor()));
        result.push_back(view->topAnchor().constraintGreaterThanOrEqualToAnchor(superview->topAnchor(), minimumTop));
    }
    return result;
}

std::shared_ptr<NSLayoutConstraint> LayoutConstraintCenter::horizontallyTo(LayoutItem& view, LayoutItem& other,
                                                                           CGFloat multiplier,
                                                                           CGFloat constant) const {
    return same(view, Attribute::centerX, other, multiplier, constant);
}

Constraints LayoutConstraintCenter::horizontally(const Views& views, CGFloat multiplier, CGFloat constant) const {
    return eachSameAsSuperview(views, Attribute::centerX, multiplier, constant);
}

// Arguments come width first but the result is height first, so a caller that keeps entry 0 to
// change later holds the height constraint.
Constraints LayoutConstraintSize::constraints(LayoutItem& view, Relation widthRelation, Relation heightRelation,
                                              CGFloat width, CGFloat height, CGFloat widthMultiplier,
                                              CGFloat heightMultiplier) const {
    return {sized(view, Attribute::height, heightRelation, heightMultiplier, height),
            sized(view, Attribute::width, widthRelation, widthMultiplier, width)};
}

// Passes the side twice and leaves both multipliers at 1; like minimum, it follows any override of
// constraints.
Constraints LayoutConstraintSize::square(LayoutItem& view, CGFloat side) const {
    return constraints(view, Relation::equal, Relation::equal, side, side);
}

Constraints LayoutConstraintSize::minimum(LayoutItem& view, CGFloat width, CGFloat height) const {
    return constraints(view, Relation::greaterThanOrEqual, Relation::greaterThanOrEqual, width, height);
}

// No superview is needed for a size, so no view is skipped and entry i of the result belongs to
// views[i].
Constraints LayoutConstraintHeight::constraints(const Views& views, Relation relation, CGFloat multiplier,
                                                CGFloat constant) const {
    Constraints result;
    for (LayoutView* view : views) result.push_back(sized(*view, Attribute::height, relation, multiplier, constant));
    return result;
}

}  // namespace qo
