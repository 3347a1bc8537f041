#pragma once
// The toolkit's layout language: constraints for common arrangements, made but never activated. The holders in
// LayoutConstraintHolders.h build on it; the activation helpers are in LayoutConstraintActivation.h.
//
// A container is the view a view is pinned against: its superview, unless an operation takes one. Operations on
// a list of views handle them in order and concatenate the results; a superview-based operation skips a view
// that has no superview.

#include "AppKit/Layout/LayoutView.h"
#include "CoreGraphics/NSGeometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qo {

using Views = std::vector<LayoutView*>;
using Constraints = NSLayoutConstraint::List;
// Metrics of visual formats; the parser sees each as the single-precision number it is.
using Metrics = std::map<std::string, float>;

struct LayoutConstraint {
    using Attribute = NSLayoutConstraint::Attribute;
    using Relation = NSLayoutConstraint::Relation;

    enum class Border { leading = 0, trailing = 1, top = 2, bottom = 3 };
    enum class Corner { bottomTrailing = 0 };
    enum class Center { both, vertically, horizontally };

    // What the core pins: all four edges, or one axis, through visual formats with insets, or one of the fixed
    // kinds, which keep their numbers.
    struct PinSpecification {
        enum class Kind {
            centered = 0,
            standardSpacing = 1,
            edges = 2,
            topAndBottom = 3,
            leadingAndTrailing = 4,
            verticalStandardSpacing = 5,
            horizontalStandardSpacing = 6,
            horizontalStandardSpacingOnly = 7,
            verticalStandardSpacingOnly = 8,
            bothStandardSpacing = 9,
            insets,
            horizontalInsets,
            verticalInsets,
        };

        Kind kind;
        // Read by the three inset kinds only.
        NSEdgeInsets insets{};
    };

    // A format with its "*" placeholders replaced by "v0", "v1", … and the views under those keys.
    struct Substitution {
        std::string format;
        std::map<std::string, LayoutView*> views;
    };

    static std::shared_ptr<NSLayoutConstraint> make(LayoutItem* item, Attribute attribute, Relation relatedBy,
                                                    LayoutItem* toItem, Attribute toAttribute, CGFloat multiplier,
                                                    CGFloat constant);

    // The constraints of one format whose views are "*" placeholders, filled from `views` in order. A format
    // that the parser refuses (more placeholders than views, among others) throws `NSLayoutConstraint::Error`.
    static Constraints constraintsWithVisualFormat(const std::string& format, std::uint32_t options,
                                                   const Metrics& metrics, const Views& views);
    // A one-placeholder format applied to each view by itself.
    static Constraints constraintsForEachVisualFormat(const std::string& format, std::uint32_t options,
                                                      const Metrics& metrics, const Views& views);
    // Views beyond the placeholders stay in the dictionary; placeholders beyond the views stay in the format.
    static Substitution substitutingPlaceholders(const std::string& format, const Views& views);
    static Metrics singlePrecisionMetrics(const std::map<std::string, CGFloat>& metrics);

    // "H:|-s-[*]-s-[*]-s-|" for two attached views (without the edges "H:[*]-s-[*]"), s the spacing as
    // "8.0" or "5.5". No views give no constraints.
    static Constraints horizontalChain(const Views& views, bool attachedToEdges, CGFloat spacing);
    static Constraints verticalChain(const Views& views, bool attachedToEdges, CGFloat spacing);

    // The core of the Pin holder. Visual formats always pin against the view's own superview ("|"); the anchor
    // kinds use `container`. Trailing and bottom pairs put the container first.
    static Constraints constraintsPinning(LayoutView& view, LayoutItem& container,
                                          const PinSpecification& specification);

    // ---- Border, corner and centre pins

    // Per view: the two perpendicular edges against its superview, then container.border == view.border. The
    // container is the superview (views without one are skipped) or the given one; with a given container a
    // view without a superview gets only the border constraint.
    static Constraints pin(const Views& views, Border border);
    static Constraints pin(const Views& views, Border border, LayoutItem& container);
    // vertically: container.centerY == view.centerY, view.top >= container.top; horizontally: the same with
    // centerX and leading; both: vertically, then horizontally.
    static Constraints center(const Views& views, Center center);
    static Constraints center(const Views& views, Center center, LayoutItem& container);
    // container.bottom == view.bottom, then container.trailing == view.trailing.
    static Constraints pin(const Views& views, Corner corner);
    static Constraints pin(const Views& views, Corner corner, LayoutItem& container);

    // ---- Relations between two items: first.attribute (relation) second.attribute × multiplier + constant

    static std::shared_ptr<NSLayoutConstraint> top(LayoutItem& first, LayoutItem& second, CGFloat multiplier = 1,
                                                   CGFloat constant = 0);
    static std::shared_ptr<NSLayoutConstraint> bottom(LayoutItem& first, LayoutItem& second, CGFloat multiplier = 1,
                                                      CGFloat constant = 0);
    static std::shared_ptr<NSLayoutConstraint> sameAttribute(LayoutItem& first, LayoutItem& second,
                                                             Attribute attribute, CGFloat multiplier = 1,
                                                             CGFloat constant = 0);
    static std::shared_ptr<NSLayoutConstraint> relate(LayoutItem& first, LayoutItem& second, Attribute attribute,
                                                      Relation relatedBy, CGFloat multiplier = 1,
                                                      CGFloat constant = 0);
    static std::shared_ptr<NSLayoutConstraint> equalWidth(LayoutItem& first, LayoutItem& second,
                                                          Relation relatedBy = Relation::equal,
                                                          CGFloat multiplier = 1, CGFloat constant = 0);
    static std::shared_ptr<NSLayoutConstraint> equalHeight(LayoutItem& first, LayoutItem& second,
                                                           Relation relatedBy = Relation::equal,
                                                           CGFloat multiplier = 1, CGFloat constant = 0);
    // Height, then width.
    static Constraints equalSize(LayoutItem& first, LayoutItem& second);
    // view.width == view.height × ratio.
    static std::shared_ptr<NSLayoutConstraint> aspectRatio(LayoutItem& view, CGFloat ratio);
    // first.attribute == second.toAttribute × multiplier + constant.
    static std::shared_ptr<NSLayoutConstraint> relateTo(LayoutItem& first, LayoutItem& second, Attribute attribute,
                                                        Attribute toAttribute, CGFloat multiplier = 1,
                                                        CGFloat constant = 0);
    static std::shared_ptr<NSLayoutConstraint> centerXToLeadingOf(LayoutItem& first, LayoutItem& second,
                                                                  CGFloat multiplier = 1, CGFloat constant = 0);
    static std::shared_ptr<NSLayoutConstraint> centerXToTrailingOf(LayoutItem& first, LayoutItem& second,
                                                                   CGFloat multiplier = 1, CGFloat constant = 0);
    // first.top == second.bottom, and first.bottom == second.top.
    static std::shared_ptr<NSLayoutConstraint> below(LayoutItem& first, LayoutItem& second, CGFloat multiplier = 1,
                                                     CGFloat constant = 0);
    static std::shared_ptr<NSLayoutConstraint> above(LayoutItem& first, LayoutItem& second, CGFloat multiplier = 1,
                                                     CGFloat constant = 0);
    // Empty without a superview.
    static Constraints bottomToSuperview(LayoutView& view, CGFloat multiplier = 1, CGFloat constant = 0);
    // view.width (relation) constant, without a second item, for each view.
    static Constraints widths(const Views& views, Relation relatedBy, CGFloat multiplier, CGFloat constant);

    // previous.attribute == next.attribute for each pair of neighbours: n views give n - 1 constraints.
    static Constraints chain(const Views& views, Attribute attribute);
    static Constraints equalHeights(const Views& views);
    static Constraints alignCentersY(const Views& views);
};

}  // namespace qo
