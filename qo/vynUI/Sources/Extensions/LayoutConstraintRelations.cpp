/*
 * Builds the constraints that tie views to a container, to each other or to a fixed width.
 * Requests for borders, centring and corners go through each, which chooses the container or the
 * superview and hands the pair to pinBorder, centerIn or pinCorner. Relations between two items
 * reduce to equal or relate, and both end in make. The results are returned for the caller to
 * activate. Where the superview is the reference, a view without one is left out.
 */
#include "vynUI/Extensions/LayoutConstraint.h"

namespace qo {

namespace {

using Attribute = NSLayoutConstraint::Attribute;
using Relation = NSLayoutConstraint::Relation;
using Border = LayoutConstraint::Border;
using Kind = LayoutConstraint::PinSpecification::Kind;

// Adds at the end, which keeps the constraints of one view together and the views in their given
// order.
void append(Constraints& to, const Constraints& from) { to.insert(to.end(), from.begin(), from.end()); }

// The switch has no default, so a compiler that checks enum switches can report a border added
// later. The return after it covers values outside the enumerators.
Attribute attributeOf(Border border) {
    switch (border) {
    case Border::leading: return Attribute::leading;
    case Border::trailing: return Attribute::trailing;
    case Border::top: return Attribute::top;
    case Border::bottom: return Attribute::bottom;
    }
    return Attribute::notAnAttribute;
}

// The formula is first.attribute = second.toAttribute × multiplier + constant. Swapping the items
// therefore changes the meaning unless the multiplier is 1 and the constant 0.
std::shared_ptr<NSLayoutConstraint> equal(LayoutItem& first, Attribute attribute, LayoutItem& second,
                                          Attribute toAttribute, CGFloat multiplier = 1, CGFloat constant = 0) {
    return LayoutConstraint::make(&first, attribute, Relation::equal, &second, toAttribute, multiplier, constant);
}

// The named border goes to the container, but the two edges across it go to the view's own
// superview, even when the container is another item. Border leading, for example, gives top and
// bottom against the superview, then container.leading == view.leading. A view with a given
// container but no superview gets the last constraint alone.
Constraints pinBorder(LayoutView& view, Border border, LayoutItem& container) {
    Constraints result;
    if (LayoutView* superview = view.superview()) {
        // True for a border that is a vertical line; such a border leaves the height open, so top
        // and bottom are pinned.
        bool vertical = border == Border::leading || border == Border::trailing;
        result = LayoutConstraint::constraintsPinning(view, *superview,
                                                      {vertical ? Kind::topAndBottom : Kind::leadingAndTrailing});
    }
    Attribute attribute = attributeOf(border);
    // The container is the first item here. With multiplier 1 and constant 0 the layout is the
    // same either way round, but code that inspects firstItem sees the container.
    result.push_back(equal(container, attribute, view, attribute));
    return result;
}

// The tests exclude the opposite axis instead of naming the wanted one, so a value that is neither
// horizontally nor vertically takes both branches, with the vertical pair first.
Constraints centerIn(LayoutView& view, LayoutConstraint::Center center, LayoutItem& container) {
    using Center = LayoutConstraint::Center;
    Constraints result;
    if (center != Center::horizontally) {
        result.push_back(container.centerYAnchor().constraintEqualToAnchor(view.centerYAnchor()));
        // Holding the near edge inside the container also holds the far one, because the view is
        // centred: in a container 100 high, the view can be at most 100 high. The view is the
        // first item here so that greater-or-equal points inwards.
        result.push_back(view.topAnchor().constraintGreaterThanOrEqualToAnchor(container.topAnchor()));
    }
    if (center != Center::vertically) {
        result.push_back(container.centerXAnchor().constraintEqualToAnchor(view.centerXAnchor()));
        result.push_back(view.leadingAnchor().constraintGreaterThanOrEqualToAnchor(container.leadingAnchor()));
    }
    return result;
}

// Bottom comes first, then trailing, both with the container as first item. Top and leading stay
// free, so size must come from elsewhere.
Constraints pinCorner(LayoutView& view, LayoutItem& container) {
    return {container.bottomAnchor().constraintEqualToAnchor(view.bottomAnchor()),
            container.trailingAnchor().constraintEqualToAnchor(view.trailingAnchor())};
}

// Runs `make` for each view against its superview, skipping views without one, or against the given container.
template <class Make>
Constraints each(const Views& views, LayoutItem* container, Make make) {
    // The callable runs before this function returns, so the lambdas below may capture their
    // arguments by reference. It receives references, and the null test on the reference item is
    // what makes that dereference valid.
    Constraints result;
    for (LayoutView* view : views) {
        LayoutItem* against = container ? container : view->superview();
        if (against) append(result, make(*view, *against));
    }
    return result;
}

}  // namespace

Constraints LayoutConstraint::pin(const Views& views, Border border) {
    return each(views, nullptr, [&](LayoutView& view, LayoutItem& container) { return pinBorder(view, border, container); });
}

// The container serves for the named border only; pinBorder still takes the cross edges from the
// superview.
Constraints LayoutConstraint::pin(const Views& views, Border border, LayoutItem& container) {
    return each(views, &container,
                [&](LayoutView& view, LayoutItem& against) { return pinBorder(view, border, against); });
}

Constraints LayoutConstraint::center(const Views& views, Center center) {
    return each(views, nullptr, [&](LayoutView& view, LayoutItem& container) { return centerIn(view, center, container); });
}

Constraints LayoutConstraint::center(const Views& views, Center center, LayoutItem& container) {
    return each(views, &container,
                [&](LayoutView& view, LayoutItem& against) { return centerIn(view, center, against); });
}

// The Corner argument selects this overload; pinCorner takes no corner and ties bottom and
// trailing.
Constraints LayoutConstraint::pin(const Views& views, Corner) { return each(views, nullptr, pinCorner); }

Constraints LayoutConstraint::pin(const Views& views, Corner, LayoutItem& container) {
    return each(views, &container, pinCorner);
}

std::shared_ptr<NSLayoutConstraint> LayoutConstraint::top(LayoutItem& first, LayoutItem& second, CGFloat multiplier,
                                                          CGFloat constant) {
    return equal(first, Attribute::top, second, Attribute::top, multiplier, constant);
}

std::shared_ptr<NSLayoutConstraint> LayoutConstraint::bottom(LayoutItem& first, LayoutItem& second,
                                                             CGFloat multiplier, CGFloat constant) {
    return equal(first, Attribute::bottom, second, Attribute::bottom, multiplier, constant);
}

std::shared_ptr<NSLayoutConstraint> LayoutConstraint::sameAttribute(LayoutItem& first, LayoutItem& second,
                                                                    Attribute attribute, CGFloat multiplier,
                                                                    CGFloat constant) {
    return equal(first, attribute, second, attribute, multiplier, constant);
}

// The general form of sameAttribute, with a free relation. It calls make directly because equal
// fixes the relation.
std::shared_ptr<NSLayoutConstraint> LayoutConstraint::relate(LayoutItem& first, LayoutItem& second,
                                                             Attribute attribute, Relation relatedBy,
                                                             CGFloat multiplier, CGFloat constant) {
    return make(&first, attribute, relatedBy, &second, attribute, multiplier, constant);
}

// Despite the name, relatedBy decides the relation: lessThanOrEqual with multiplier 0.5 and a
// second item 200 wide limits the first to 100.
std::shared_ptr<NSLayoutConstraint> LayoutConstraint::equalWidth(LayoutItem& first, LayoutItem& second,
                                                                 Relation relatedBy, CGFloat multiplier,
                                                                 CGFloat constant) {
    return relate(first, second, Attribute::width, relatedBy, multiplier, constant);
}

std::shared_ptr<NSLayoutConstraint> LayoutConstraint::equalHeight(LayoutItem& first, LayoutItem& second,
                                                                  Relation relatedBy, CGFloat multiplier,
                                                                  CGFloat constant) {
    return relate(first, second, Attribute::height, relatedBy, multiplier, constant);
}

// Height first, then width, the same order the size holder uses.
Constraints LayoutConstraint::equalSize(LayoutItem& first, LayoutItem& second) {
    return {equal(first, Attribute::height, second, Attribute::height),
            equal(first, Attribute::width, second, Attribute::width)};
}

// Both sides are the same view: width = height × ratio. The ratio is width over height, so 16/9
// with a height of 90 gives a width of 160.
std::shared_ptr<NSLayoutConstraint> LayoutConstraint::aspectRatio(LayoutItem& view, CGFloat ratio) {
    return equal(view, Attribute::width, view, Attribute::height, ratio);
}

std::shared_ptr<NSLayoutConstraint> LayoutConstraint::relateTo(LayoutItem& first, LayoutItem& second,
                                                               Attribute attribute, Attribute toAttribute,
                                                               CGFloat multiplier, CGFloat constant) {
    return equal(first, attribute, second, toAttribute, multiplier, constant);
}

std::shared_ptr<NSLayoutConstraint> LayoutConstraint::centerXToLeadingOf(LayoutItem& first, LayoutItem& second,
                                                                         CGFloat multiplier, CGFloat constant) {
    return equal(first, Attribute::centerX, second, Attribute::leading, multiplier, constant);
}

std::shared_ptr<NSLayoutConstraint> LayoutConstraint::centerXToTrailingOf(LayoutItem& first, LayoutItem& second,
                                                                          CGFloat multiplier, CGFloat constant) {
    return equal(first, Attribute::centerX, second, Attribute::trailing, multiplier, constant);
}

// A positive constant is a gap: if second ends at y 40, constant 8 puts the top of first at 48.
std::shared_ptr<NSLayoutConstraint> LayoutConstraint::below(LayoutItem& first, LayoutItem& second,
                                                            CGFloat multiplier, CGFloat constant) {
    return equal(first, Attribute::top, second, Attribute::bottom, multiplier, constant);
}

// The sign is the reverse of below: if second starts at y 40, a gap of 8 needs constant -8, which
// puts the bottom of first at 32.
std::shared_ptr<NSLayoutConstraint> LayoutConstraint::above(LayoutItem& first, LayoutItem& second,
                                                            CGFloat multiplier, CGFloat constant) {
    return equal(first, Attribute::bottom, second, Attribute::top, multiplier, constant);
}

// A gap inside the superview needs a negative constant: with a superview bottom at 100, constant
// -8 gives 92.
Constraints LayoutConstraint::bottomToSuperview(LayoutView& view, CGFloat multiplier, CGFloat constant) {
    if (!view.superview()) return {};
    return {bottom(view, *view.superview(), multiplier, constant)};
}

// Fixed widths have no second item, so the constant is the width and no superview is needed; the
// result has one entry per view.
Constraints LayoutConstraint::widths(const Views& views, Relation relatedBy, CGFloat multiplier, CGFloat constant) {
    Constraints result;
    for (LayoutView* view : views)
        result.push_back(make(view, Attribute::width, relatedBy, nullptr, Attribute::notAnAttribute, multiplier,
                              constant));
    return result;
}

// Links neighbours instead of tying all views to the first: for three views it gives v0 == v1 and
// v1 == v2, and equality carries from end to end. n views give n - 1 constraints.
Constraints LayoutConstraint::chain(const Views& views, Attribute attribute) {
    Constraints result;
    // Starting at 1 and looking back makes empty and one-view lists give an empty result, with no
    // subtraction from an unsigned size that could wrap.
    for (std::size_t i = 1; i < views.size(); ++i) result.push_back(sameAttribute(*views[i - 1], *views[i], attribute));
    return result;
}

// Makes the heights equal without fixing their value, which must come from another constraint or
// from content.
Constraints LayoutConstraint::equalHeights(const Views& views) { return chain(views, Attribute::height); }

Constraints LayoutConstraint::alignCentersY(const Views& views) { return chain(views, Attribute::centerY); }

}  // namespace qo
