#pragma once
// A stack view: its arranged subviews in a row or a column, laid out by constraints that the stack makes
// from its orientation, alignment, distribution, spacings and edge insets. While `detachesHiddenViews` is on
// (the default), a hidden arranged view leaves the layout, and takes its place again once shown.
//
// The stack owns its arranged views as subviews. Removing a view from the arranged ones keeps it a subview;
// a subview that leaves the stack leaves the arranged views too.

#include "AppKitQt/NSView.h"
#include "CoreGraphics/NSGeometry.h"

#include <memory>
#include <unordered_map>
#include <vector>

enum class NSUserInterfaceLayoutOrientation : long { horizontal = 0, vertical = 1 };

enum class NSStackViewDistribution : long {
    // Views keep their own sizes, packed from the leading (top) edge.
    gravityAreas = -1,
    fill = 0,
    fillEqually = 1,
    fillProportionally = 2,
    equalSpacing = 3,
    equalCentering = 4,
};

class NSStackView : public NSView {
public:
    using Attribute = NSLayoutConstraint::Attribute;

    // The custom spacing of a view that has none: the stack's own spacing applies.
    static constexpr CGFloat useDefaultSpacing = 3.40282347e+38;

    explicit NSStackView(const CGRect& frame = CGRect());
    ~NSStackView() override;

    // A horizontal stack of the views; the caller owns it until it is added to a view.
    static NSStackView* stackViewWithViews(const std::vector<NSView*>& views);

    bool isFlipped() const override { return true; }

    NSUserInterfaceLayoutOrientation orientation() const { return orientation_; }
    // Also resets the alignment: centre Y for a row, centre X for a column.
    void setOrientation(NSUserInterfaceLayoutOrientation orientation);
    // Across the stack: top, centerY, bottom, firstBaseline, lastBaseline or height for a row; leading,
    // centerX, trailing or width for a column; notAnAttribute places nothing. Height and width stretch the views;
    // under any distribution but gravity areas, a view that does not hug its size across at the default priority
    // or more stretches across the stack as well.
    Attribute alignment() const { return alignment_; }
    void setAlignment(Attribute alignment);
    NSStackViewDistribution distribution() const { return distribution_; }
    void setDistribution(NSStackViewDistribution distribution);
    // Between neighbours; 8 by default.
    CGFloat spacing() const { return spacing_; }
    void setSpacing(CGFloat spacing);
    // Between the stack's edges and its views.
    NSEdgeInsets edgeInsets() const { return edgeInsets_; }
    void setEdgeInsets(const NSEdgeInsets& insets);
    // The spacing after an arranged view, in place of the stack's own.
    void setCustomSpacing(CGFloat spacing, const NSView* view);
    CGFloat customSpacingAfterView(const NSView* view) const;
    bool detachesHiddenViews() const { return detachesHidden_; }
    void setDetachesHiddenViews(bool detaches);

    const std::vector<NSView*>& arrangedSubviews() const { return arranged_; }
    // Makes the view a subview when it is not one; a view already arranged moves to the end (or the index).
    void addArrangedSubview(NSView* view);
    void insertArrangedSubview(NSView* view, long index);
    // The view stays a subview.
    void removeArrangedSubview(NSView* view);
    // The arranged views, as one gravity area.
    const std::vector<NSView*>& views() const { return arranged_; }
    // Takes the view out of the stack and destroys it.
    void removeView(NSView* view);
    // The arranged views that are hidden and left out of the layout.
    std::vector<NSView*> detachedViews() const;

    // Rebuilds the proportions of the fill-proportionally distribution when a view's intrinsic size changed.
    void layout() override;

protected:
    void willRemoveSubview(NSView* view) override;
    void subviewHiddenDidChange(NSView& view) override;

private:
    bool isDetached(const NSView& view) const { return detachesHidden_ && view.isHidden(); }
    CGFloat spacingAfter(const NSView* view) const;
    // The intrinsic lengths along the stack of the views shown.
    std::vector<CGFloat> intrinsicLengths() const;
    // Replaces the stack's constraints with ones made from its current state.
    void rebuild();

    NSUserInterfaceLayoutOrientation orientation_ = NSUserInterfaceLayoutOrientation::horizontal;
    Attribute alignment_ = Attribute::centerY;
    NSStackViewDistribution distribution_ = NSStackViewDistribution::gravityAreas;
    CGFloat spacing_ = 8;
    NSEdgeInsets edgeInsets_;
    bool detachesHidden_ = true;
    std::vector<NSView*> arranged_;
    std::unordered_map<const NSView*, CGFloat> customSpacing_;
    NSLayoutConstraint::List constraints_;
    // The spaces between neighbours, for the equal-spacing distributions; kept across rebuilds.
    std::vector<std::shared_ptr<NSLayoutGuide>> gaps_;
    // The lengths the proportions were made from.
    std::vector<CGFloat> proportions_;
};
