#pragma once
// Private to the layout layer: the solver of one view tree.
//
// Every item gets four variables (left, top, width, height) in the root's coordinates with y down. The
// engine adds, in this order: the root's frame (fixed, or shrinking for fitting sizes), the frames and
// autoresizing masks of translating views, the content-size constraints of views with an intrinsic size,
// and then the active constraints in activation order; intrinsic sizes are read when the engine prepares a
// layout. A required constraint that contradicts the ones
// before it is left out and tried again whenever the tree's constraints change; it is reported once, when a
// layout pass ends with it still left out.

#include "AppKit/Layout/LayoutView.h"
#include "LayoutSolver/Solver.h"

#include <optional>
#include <unordered_map>

class LayoutEngine {
public:
    enum class Mode {
        // The root keeps the frame it is given.
        layout,
        // The root's size shrinks as far as its subtree allows.
        fitting,
    };

    LayoutEngine(LayoutView& root, Mode mode);
    LayoutEngine(const LayoutEngine&) = delete;
    LayoutEngine& operator=(const LayoutEngine&) = delete;

    void add(NSLayoutConstraint& constraint);
    void remove(NSLayoutConstraint& constraint);
    void updateConstant(NSLayoutConstraint& constraint);
    void updatePriority(NSLayoutConstraint& constraint);
    // Intrinsic size, baseline offsets, hugging and compression resistance.
    void updateContentSize(LayoutView& view);
    // The translation switch, the mask or the frame of a translating view.
    void updateTranslation(LayoutView& view);
    // A subtree that joined the tree, with the constraints its views hold.
    void addSubtree(LayoutView& view);
    // A subtree about to leave the tree; constraints that reach into it from outside are already gone.
    void removeSubtree(LayoutView& view);

    // Takes in the root's size and the frames of translating views, solves, and marks the containers of items
    // that moved as needing layout. False when the root's size contradicts required constraints: the engine
    // must then be built anew.
    bool prepare();

    // The solved frame in the item's container coordinates.
    CGRect solvedFrame(const LayoutItem& item);
    // Records a frame written from the solution, so that it is not taken for a change by the view's owner.
    void noteApplied(const LayoutItem& item, const CGRect& frame);
    // Logs the constraints that broke since the last call and are still broken; one that broke only in passing,
    // while frames were still being placed, is not reported. Layout passes end with it.
    void flushReports();
    bool isAmbiguous(const LayoutItem& item) const;
    bool isBroken(const NSLayoutConstraint& constraint) const;

    // A view whose subviews are destroyed with it: see LayoutTeardown.h.
    static void beginTeardown(LayoutView& view);
    static bool isTearingDown(const LayoutView& view);
    // The view is destroyed.
    static void forget(const LayoutView& view);

private:
    struct Box {
        LayoutSolver::Variable left, top, width, height;
    };

    struct ItemState {
        LayoutItem* item = nullptr;
        LayoutView* view = nullptr;  // none for a guide
        const ItemState* container = nullptr;  // none for the root
        Box box;
        std::vector<LayoutSolver::Constraint> frameConstraints;
        // Per orientation: compression resistance, then hugging.
        std::optional<LayoutSolver::Constraint> contentSize[2][2];
        CGRect knownFrame;
        // The intrinsic size is read at the next `prepare`, as late as possible.
        bool contentSizePending = false;
        // In a fitting size, the width a view whose height follows its width was last measured at.
        std::optional<CGFloat> measuredWidth;
    };

    struct Entry {
        std::shared_ptr<NSLayoutConstraint> constraint;
        std::optional<LayoutSolver::Constraint> solverConstraint;  // none while broken
    };

    void registerTree(LayoutView& view);
    // Adds the frame, content-size and held constraints of the items from `order_[first]` on.
    void addItemsFrom(std::size_t first);
    CGRect frameOf(const ItemState& state);
    ItemState* state(const LayoutItem* item);
    const ItemState* state(const LayoutItem* item) const;

    void addFrameConstraints(ItemState& state);
    void removeFrameConstraints(ItemState& state);
    void deferContentSize(ItemState& state);
    void addContentSize(ItemState& state);
    void removeContentSize(ItemState& state);
    void remeasureAtSolvedWidths();

    std::optional<LayoutSolver::Constraint> solverConstraintFor(const NSLayoutConstraint& constraint);
    bool tryAdd(Entry& entry);
    // `axis` and `slot` name a content-size constraint of the item; without an axis it is one of its frame's.
    bool tryAddGenerated(const LayoutSolver::Constraint& constraint, const std::string& description,
                         const ItemState* state = nullptr, int axis = -1, int slot = -1);
    void retryBroken();
    void report(NSLayoutConstraint& constraint);
    void changed() { valuesCurrent_ = false; }
    void ensureValues();

    LayoutView& root_;
    Mode mode_;
    LayoutSolver::Solver solver_;
    std::unordered_map<const LayoutItem*, ItemState> items_;
    std::vector<ItemState*> order_;  // tree order
    std::vector<ItemState*> pendingContentSize_;
    std::unordered_map<const NSLayoutConstraint*, Entry> entries_;
    std::size_t brokenCount_ = 0;
    struct PendingGenerated {
        const LayoutItem* item;
        std::string description;
        int axis, slot;
    };
    std::vector<std::weak_ptr<NSLayoutConstraint>> pendingReports_;
    std::vector<PendingGenerated> pendingGenerated_;
    CGSize rootSize_;
    bool valuesCurrent_ = false;
};
