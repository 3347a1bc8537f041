#pragma once
// The layout side of a view: its place in the view tree, the constraints it holds, its content size
// priorities and autoresizing, and the layout pass. A concrete view (NSView, or a test view) provides the
// frame storage and its drawing; it changes the tree only through `attachSubview` and `detachFromSuperview`.
//
// Geometry: a frame is in the superview's coordinates, y up unless the superview is flipped. The engine
// places a subview against its superview's frame size; a superview's bounds origin does not move it.

#include "AppKit/Layout/LayoutItem.h"

#include <memory>
#include <optional>
#include <vector>

class LayoutEngine;
class NSLayoutGuide;

class LayoutView : public LayoutItem {
public:
    using Priority = NSLayoutConstraint::Priority;
    using Orientation = NSLayoutConstraint::Orientation;

    // Which parts of the frame follow a change of the superview's size when the mask is translated.
    struct AutoresizingMask {
        static constexpr unsigned none = 0;
        static constexpr unsigned minXMargin = 1;
        static constexpr unsigned width = 2;
        static constexpr unsigned maxXMargin = 4;
        static constexpr unsigned minYMargin = 8;
        static constexpr unsigned height = 16;
        static constexpr unsigned maxYMargin = 32;
    };

    static constexpr CGFloat noIntrinsicMetric = -1;

    ~LayoutView() override;

    LayoutView* superview() const { return superview_; }
    const std::vector<LayoutView*>& subviews() const { return subviews_; }
    // True for the view itself and for every view below it.
    bool isDescendantOf(const LayoutView* view) const;

    CGRect frame() const override = 0;
    virtual void setFrame(const CGRect& frame) = 0;
    virtual bool isFlipped() const { return false; }

    // `noIntrinsicMetric` in a dimension without a natural size.
    virtual CGSize intrinsicContentSize() const { return {noIntrinsicMetric, noIntrinsicMetric}; }
    // For a view whose intrinsic height follows its width (wrapping text), its intrinsic size at that width;
    // none for the others. A fitting size asks with the width a first solution gives the view: the view's own
    // width is not the one it will be laid out at.
    virtual std::optional<CGSize> intrinsicContentSizeForWidth(CGFloat) const { return std::nullopt; }
    // Makes the engine read `intrinsicContentSize` and the baseline offsets again.
    void invalidateIntrinsicContentSize();
    virtual CGFloat firstBaselineOffsetFromTop() const { return 0; }
    virtual CGFloat lastBaselineOffsetFromBottom() const { return 0; }

    // How strongly the view keeps from growing beyond (hugging, default 250) or shrinking below
    // (compression resistance, default 750) its intrinsic size.
    Priority contentHuggingPriorityForOrientation(Orientation orientation) const;
    void setContentHuggingPriority(Priority priority, Orientation orientation);
    Priority contentCompressionResistancePriorityForOrientation(Orientation orientation) const;
    void setContentCompressionResistancePriority(Priority priority, Orientation orientation);

    // When on (the default), the frame and the autoresizing mask become required constraints.
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates);
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask);

    // The constraints this view holds. Adding one that relates items outside this view's subtree throws
    // `NSLayoutConstraint::Error`.
    const NSLayoutConstraint::List& constraints() const { return constraints_; }
    void addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    void addConstraints(const NSLayoutConstraint::List& constraints);
    void removeConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    void removeConstraints(const NSLayoutConstraint::List& constraints);

    const std::vector<std::shared_ptr<NSLayoutGuide>>& layoutGuides() const { return guides_; }
    void addLayoutGuide(const std::shared_ptr<NSLayoutGuide>& guide);
    // Also drops the constraints that relate the guide.
    void removeLayoutGuide(const std::shared_ptr<NSLayoutGuide>& guide);

    NSLayoutYAxisAnchor firstBaselineAnchor() { return {this, NSLayoutConstraint::Attribute::firstBaseline}; }
    NSLayoutYAxisAnchor lastBaselineAnchor() { return {this, NSLayoutConstraint::Attribute::lastBaseline}; }

    bool needsLayout() const { return needsLayout_; }
    void setNeedsLayout(bool needsLayout) { needsLayout_ = needsLayout; }
    // Places the subviews and layout guides where the engine solved them. Overrides call it.
    virtual void layout();
    // Runs `layout` on every view of the subtree that needs it, top down, until nothing moves.
    void layoutSubtreeIfNeeded();
    // The smallest size that satisfies the constraints of the subtree; views that know their size better
    // answer it themselves.
    virtual CGSize fittingSize() const;

    // The subtree with frames, one view a line.
    std::string subtreeDescription() const;
    // The whole tree with frames, the constraints each view holds, and the ambiguous views marked.
    std::string autolayoutTrace() const;

    LayoutView* layoutContainer() const override { return superview_; }
    LayoutView* hostView() const override { return const_cast<LayoutView*>(this); }

protected:
    LayoutView();

    // Inserts a subview at an index of `subviews` (clamped); it leaves its old superview first.
    void attachSubview(LayoutView* subview, std::size_t index);
    // Leaves the superview; the constraints held above that relate this subtree are deactivated.
    void detachFromSuperview();
    // Reorders the subviews; `order` must hold the same views.
    void reorderSubviews(const std::vector<LayoutView*>& order);

    void applyLayoutFrame(const CGRect& frame) override { setFrame(frame); }

private:
    friend class LayoutItem;
    friend class NSLayoutConstraint;
    friend class LayoutEngine;
    class PassScope;

    LayoutView* rootView() const;
    // The engine of this view's tree, when one has been built.
    LayoutEngine* existingEngine() const;
    // The engine of this view's tree, built and solved.
    LayoutEngine& preparedEngine() const;
    void dropEngine() const;
    void install(const std::shared_ptr<NSLayoutConstraint>& constraint);
    void uninstall(const std::shared_ptr<NSLayoutConstraint>& constraint);
    // Deactivates the constraints held by this view and its ancestors that match.
    template <class Predicate>
    void uninstallFromAncestors(Predicate matches);
    void describe(std::string& text, int depth, LayoutEngine* engine) const;

    LayoutView* superview_ = nullptr;
    std::vector<LayoutView*> subviews_;
    std::vector<std::shared_ptr<NSLayoutGuide>> guides_;
    NSLayoutConstraint::List constraints_;
    Priority hugging_[2] = {Priority::defaultLow, Priority::defaultLow};
    Priority compressionResistance_[2] = {Priority::defaultHigh, Priority::defaultHigh};
    bool translatesAutoresizingMask_ = true;
    unsigned autoresizingMask_ = AutoresizingMask::none;
    bool needsLayout_ = true;
    // Only on the root of a tree.
    mutable std::unique_ptr<LayoutEngine> engine_;
    mutable bool inLayoutPass_ = false;
};
