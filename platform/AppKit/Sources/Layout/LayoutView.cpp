/*
 * Keeps a view tree with its constraints and guides in step with one engine held by the root, and
 * writes the solved frames back. Changes to constraints, priorities or masks are recorded on the
 * view and passed on if an engine exists; guide changes drop it, to be rebuilt on demand. A layout
 * pass prepares the engine, then walks down the marked views, each placing its subviews and
 * guides. The root's pass flag keeps nested layout calls on the solution already prepared.
 */
#include "AppKit/Layout/LayoutView.h"

#include "AppKit/Layout/LayoutEngine_p.h"
#include "AppKit/Layout/LayoutTeardown.h"
#include "AppKit/Layout/NSLayoutGuide.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Several rounds let layout overrides change constraints and still see their effect in the same call.
constexpr int maximumLayoutRounds = 8;

// One matching item is enough, so a constraint between a sibling and a view inside the subtree
// counts. An item without a host is passed over.
bool refersInto(const NSLayoutConstraint& constraint, const LayoutView& subtree) {
    for (LayoutItem* item : {constraint.firstItem(), constraint.secondItem()}) {
        if (!item) continue;
        LayoutView* host = item->hostView();
        if (host && host->isDescendantOf(&subtree)) return true;
    }
    return false;
}

}  // namespace

// Marks a tree as being laid out, so that `layout` calls inside it use the solution without preparing it
// again.
class LayoutView::PassScope {
public:
    // The engine is prepared before the flag goes up, because `preparedEngine` skips that step
    // once it is set. A scope opened inside a running pass leaves both alone.
    explicit PassScope(const LayoutView& view) : root_(view.rootView()), outer_(!root_->inLayoutPass_) {
        if (outer_) root_->preparedEngine();
        root_->inLayoutPass_ = true;
    }
    ~PassScope() {
        if (outer_) root_->inLayoutPass_ = false;
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    const LayoutView* root_;
    bool outer_;
};

LayoutView::LayoutView() = default;

// Constraints, subviews and guides can outlive the view, so their pointers back to it are cleared.
// Subviews are not deleted here; each becomes the root of its own tree.
LayoutView::~LayoutView() {
    detachFromSuperview();
    engine_.reset();
    // Otherwise a later view at the same address would be taken for one being torn down.
    LayoutEngine::forget(*this);
    for (const auto& constraint : constraints_) constraint->holder_ = nullptr;
    constraints_.clear();
    for (LayoutView* subview : subviews_) subview->superview_ = nullptr;
    subviews_.clear();
    for (const auto& guide : guides_) guide->owningView_ = nullptr;
}

bool LayoutView::isDescendantOf(const LayoutView* view) const {
    for (const LayoutView* v = this; v; v = v->superview_)
        if (v == view) return true;
    return false;
}

LayoutView* LayoutView::rootView() const {
    const LayoutView* view = this;
    while (view->superview_) view = view->superview_;
    return const_cast<LayoutView*>(view);
}

LayoutEngine* LayoutView::existingEngine() const { return rootView()->engine_.get(); }

// Outside a pass every call prepares the engine again; during one the existing engine is returned
// as it stands. An engine dropped in mid-pass, as by adding a guide, is still rebuilt and prepared
// here.
LayoutEngine& LayoutView::preparedEngine() const {
    LayoutView* root = rootView();
    if (root->engine_ && root->inLayoutPass_) return *root->engine_;
    if (!root->engine_) root->engine_ = std::make_unique<LayoutEngine>(*root, LayoutEngine::Mode::layout);
    if (!root->engine_->prepare()) {
        // The root's new size contradicts required constraints: start over, so that the root's size comes
        // first and the contradicting constraints give way.
        root->engine_ = std::make_unique<LayoutEngine>(*root, LayoutEngine::Mode::layout);
        root->engine_->prepare();
    }
    return *root->engine_;
}

void LayoutView::dropEngine() const { rootView()->engine_.reset(); }

template <class Predicate>
void LayoutView::uninstallFromAncestors(Predicate matches) {
    for (LayoutView* view = this; view; view = view->superview_) {
        // A copy, since `uninstall` erases from the member list; it also keeps each constraint
        // alive during the call.
        NSLayoutConstraint::List held = view->constraints_;
        for (const auto& constraint : held)
            if (matches(*constraint)) view->uninstall(constraint);
    }
}

void LayoutView::attachSubview(LayoutView* subview, std::size_t index) {
    if (!subview) throw std::invalid_argument("no subview to add");
    if (isDescendantOf(subview)) throw std::invalid_argument("a view cannot be added to itself or to a view below it");
    subview->detachFromSuperview();
    subview->engine_.reset();
    // Clamped after the detach, which may have shortened this very list: with three subviews,
    // moving the first to index 3 leaves two, so the index becomes 2, the end.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), subview);
    subview->superview_ = this;
    needsLayout_ = true;
    subview->needsLayout_ = true;
    if (LayoutEngine* engine = existingEngine()) engine->addSubtree(*subview);
}

void LayoutView::detachFromSuperview() {
    LayoutView* parent = superview_;
    if (!parent) return;
    if (LayoutEngine::isTearingDown(*parent)) {
        // The constraints that reach into this view go with the views that hold them.
        std::erase(parent->subviews_, this);
        superview_ = nullptr;
        return;
    }
    // `removeSubtree` expects constraints reaching in from outside to be gone, so they are
    // uninstalled first. Starting at the parent spares those the subtree holds itself, which leave
    // with it.
    parent->uninstallFromAncestors([this](const NSLayoutConstraint& c) { return refersInto(c, *this); });
    if (LayoutEngine* engine = parent->existingEngine()) engine->removeSubtree(*this);
    std::erase(parent->subviews_, this);
    superview_ = nullptr;
    parent->needsLayout_ = true;
}

void LayoutView::reorderSubviews(const std::vector<LayoutView*>& order) {
    // The sizes are compared first because `is_permutation` gets only the start of the second
    // range and would read past a shorter one.
    bool samePermutation = order.size() == subviews_.size() &&
                           std::is_permutation(order.begin(), order.end(), subviews_.begin());
    if (!samePermutation) throw std::invalid_argument("the new order must hold exactly the current subviews");
    subviews_ = order;
    needsLayout_ = true;
}

// The numbers rise across all trees, so a constraint moved to another holder counts as the newest.
// Holder and number are set before the engine sees the constraint.
void LayoutView::install(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    static std::uint64_t activations = 0;
    constraints_.push_back(constraint);
    constraint->holder_ = this;
    constraint->activationOrder_ = ++activations;
    needsLayout_ = true;
    if (LayoutEngine* engine = existingEngine()) engine->add(*constraint);
}

// The constraint must be held by this view: `holder_` is cleared without a check.
void LayoutView::uninstall(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    std::erase(constraints_, constraint);
    constraint->holder_ = nullptr;
    needsLayout_ = true;
    if (LayoutEngine* engine = existingEngine()) engine->remove(*constraint);
}

void LayoutView::addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    if (!constraint) return;
    // Checked before the old holder lets go, so a refusal leaves the constraint where it was. A
    // side without an item is skipped, but an item that is gone or has no host is refused.
    for (const auto* reference : {&constraint->first_, &constraint->second_}) {
        if (!reference->item) continue;
        LayoutItem* item = reference->get();
        LayoutView* host = item ? item->hostView() : nullptr;
        if (!host || !host->isDescendantOf(this))
            throw NSLayoutConstraint::Error(NSLayoutConstraint::Error::Kind::noCommonAncestor,
                                            "The view does not hold the items of the constraint " +
                                                constraint->description());
    }
    if (constraint->holder_ == this) return;
    if (constraint->holder_) constraint->holder_->uninstall(constraint);
    install(constraint);
}

void LayoutView::addConstraints(const NSLayoutConstraint::List& constraints) {
    for (const auto& constraint : constraints) addConstraint(constraint);
}

void LayoutView::removeConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    if (constraint && constraint->holder_ == this) uninstall(constraint);
}

void LayoutView::removeConstraints(const NSLayoutConstraint::List& constraints) {
    for (const auto& constraint : constraints) removeConstraint(constraint);
}

void LayoutView::addLayoutGuide(const std::shared_ptr<NSLayoutGuide>& guide) {
    if (!guide || guide->owningView_ == this) return;
    if (guide->owningView_) {
        std::shared_ptr<NSLayoutGuide> keep = guide;
        guide->owningView_->removeLayoutGuide(keep);
    }
    // Guides have no incremental update: the next `preparedEngine` builds the engine anew.
    dropEngine();
    guides_.push_back(guide);
    guide->owningView_ = this;
    needsLayout_ = true;
}

void LayoutView::removeLayoutGuide(const std::shared_ptr<NSLayoutGuide>& guide) {
    if (!guide || guide->owningView_ != this) return;
    // Dropped first, so that the uninstalling below finds no engine to update.
    dropEngine();
    const LayoutItem* item = guide.get();
    uninstallFromAncestors([item](const NSLayoutConstraint& c) {
        return c.firstItem() == item || c.secondItem() == item;
    });
    std::erase(guides_, guide);
    guide->owningView_ = nullptr;
    needsLayout_ = true;
}

// The superview is marked because it is the one that places this view; a root marks itself.
void LayoutView::invalidateIntrinsicContentSize() {
    (superview_ ? superview_ : this)->needsLayout_ = true;
    if (LayoutEngine* engine = existingEngine()) engine->updateContentSize(*this);
}

LayoutView::Priority LayoutView::contentHuggingPriorityForOrientation(Orientation orientation) const {
    return hugging_[static_cast<int>(orientation)];
}

void LayoutView::setContentHuggingPriority(Priority priority, Orientation orientation) {
    if (hugging_[static_cast<int>(orientation)] == priority) return;
    hugging_[static_cast<int>(orientation)] = priority;
    invalidateIntrinsicContentSize();
}

LayoutView::Priority LayoutView::contentCompressionResistancePriorityForOrientation(Orientation orientation) const {
    return compressionResistance_[static_cast<int>(orientation)];
}

void LayoutView::setContentCompressionResistancePriority(Priority priority, Orientation orientation) {
    if (compressionResistance_[static_cast<int>(orientation)] == priority) return;
    compressionResistance_[static_cast<int>(orientation)] = priority;
    invalidateIntrinsicContentSize();
}

void LayoutView::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    if (translatesAutoresizingMask_ == translates) return;
    translatesAutoresizingMask_ = translates;
    (superview_ ? superview_ : this)->needsLayout_ = true;
    if (LayoutEngine* engine = existingEngine()) engine->updateTranslation(*this);
}

void LayoutView::setAutoresizingMask(unsigned mask) {
    if (autoresizingMask_ == mask) return;
    autoresizingMask_ = mask;
    // Without translation the mask adds no constraints, so there is nothing to solve again.
    if (!translatesAutoresizingMask_) return;
    (superview_ ? superview_ : this)->needsLayout_ = true;
    if (LayoutEngine* engine = existingEngine()) engine->updateTranslation(*this);
}

void LayoutView::layout() {
    PassScope scope(*this);
    // A copy, because `setFrame` belongs to the concrete view and may change the subviews; the
    // check below skips those that have left.
    for (LayoutView* subview : std::vector<LayoutView*>(subviews_)) {
        if (subview->superview_ != this) continue;
        // The engine is looked up for each subview, since writing the previous frame may have
        // dropped it.
        CGRect frame = preparedEngine().solvedFrame(*subview);
        CGRect current = subview->frame();
        if (frame == current) {
            // Already there, as a superview's resizing by the masks put it.
            if (LayoutEngine* engine = existingEngine()) engine->noteApplied(*subview, frame);
            continue;
        }
        subview->applyLayoutFrame(frame);
        if (LayoutEngine* engine = existingEngine()) engine->noteApplied(*subview, frame);
        // The children's frames are relative to this subview, so a mere move leaves them valid;
        // going from 100 to 120 wide means placing them again.
        if (!(frame.size == current.size)) subview->needsLayout_ = true;
    }
    for (const auto& guide : std::vector<std::shared_ptr<NSLayoutGuide>>(guides_)) {
        if (guide->owningView_ != this) continue;
        CGRect frame = preparedEngine().solvedFrame(*guide);
        guide->applyLayoutFrame(frame);
    }
}

// Each round solves and then lays out the marked views from here down; a round that finds none
// ends the loop. In the plain case the first round places everything and the second confirms it.
// After eight rounds it stops even if views are still marked.
void LayoutView::layoutSubtreeIfNeeded() {
    LayoutView* root = rootView();
    bool outer = !root->inLayoutPass_;
    for (int round = 0; round < maximumLayoutRounds; ++round) {
        // With the flag up, `preparedEngine` would return the engine unprepared, and changes made
        // in the last round would not be taken in.
        root->inLayoutPass_ = false;
        preparedEngine();
        root->inLayoutPass_ = true;

        bool laidOut = false;
        auto walk = [&](auto& self, LayoutView* view) -> void {
            if (view->needsLayout_) {
                // Cleared before `layout` runs, so that a mark set during it survives into the
                // next round.
                view->needsLayout_ = false;
                view->layout();
                laidOut = true;
            }
            // Children follow their parent, so a subview that the parent's layout resized is laid
            // out in the same round.
            for (LayoutView* subview : std::vector<LayoutView*>(view->subviews_))
                if (subview->superview_ == view) self(self, subview);
        };
        walk(walk, this);
        if (!laidOut) break;
    }
    // A nested call hands the flag back raised to the pass around it, which also does the
    // reporting.
    root->inLayoutPass_ = !outer;
    if (!outer) return;
    // A pass over part of the tree leaves the rest to its own pass: what is broken while views outside the part
    // still wait for their layout is told once they have had it.
    if (this != root) {
        auto waiting = [](auto& self, const LayoutView* view) -> bool {
            if (view->needsLayout_) return true;
            return std::any_of(view->subviews_.begin(), view->subviews_.end(),
                               [&](const LayoutView* subview) { return self(self, subview); });
        };
        if (waiting(waiting, root)) return;
    }
    if (LayoutEngine* engine = existingEngine()) engine->flushReports();
}

// Solved by a temporary engine with this view as its root, so the one that lays out the tree is
// not replaced.
CGSize LayoutView::fittingSize() const {
    LayoutEngine engine(*const_cast<LayoutView*>(this), LayoutEngine::Mode::fitting);
    engine.prepare();
    return engine.solvedFrame(*this).size;
}

// Indents two spaces a level: at depth 2 the view gets four, its guides and constraints six.
// Without an engine, constraints and ambiguity marks are left out, so `subtreeDescription` needs
// no solving.
void LayoutView::describe(std::string& text, int depth, LayoutEngine* engine) const {
    std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    text += indent + layoutDescription() + " " + toString(frame());
    if (translatesAutoresizingMask_) text += " autoresizing " + std::to_string(autoresizingMask_);
    if (engine && engine->isAmbiguous(*this)) text += " AMBIGUOUS LAYOUT";
    text += "\n";
    for (const auto& guide : guides_) {
        text += indent + "  " + guide->layoutDescription() + " " + toString(guide->frame());
        if (engine && engine->isAmbiguous(*guide)) text += " AMBIGUOUS LAYOUT";
        text += "\n";
    }
    if (engine) {
        for (const auto& constraint : constraints_) {
            text += indent + "  | " + constraint->description();
            if (engine->isBroken(*constraint)) text += " (broken)";
            text += "\n";
        }
    }
    for (LayoutView* subview : subviews_) subview->describe(text, depth + 1, engine);
}

std::string LayoutView::subtreeDescription() const {
    std::string text;
    describe(text, 0, nullptr);
    return text;
}

std::string LayoutView::autolayoutTrace() const {
    std::string text;
    LayoutView* root = rootView();
    // The frames printed are those the views have now, which can differ from the solution until a
    // layout pass applies it.
    root->describe(text, 0, &preparedEngine());
    return text;
}

namespace {

// The views whose subviews are being destroyed with them. Left to the end of the process: views may outlive
// the static objects.
std::unordered_set<const LayoutView*>& viewsTearingDown() {
    static auto* views = new std::unordered_set<const LayoutView*>;
    return *views;
}

}  // namespace

// Registering the view first makes each subview's later `detachFromSuperview` take the short path,
// with no uninstalling or engine update. The view keeps its superview link until it is destroyed,
// and a second call changes nothing.
void LayoutEngine::beginTeardown(LayoutView& view) {
    if (!viewsTearingDown().insert(&view).second) return;
    LayoutView* superview = view.superview_;
    // A superview on its way out took the whole subtree out already.
    if (superview && isTearingDown(*superview)) return;
    if (!superview) {
        view.engine_.reset();
        return;
    }
    superview->uninstallFromAncestors([&view](const NSLayoutConstraint& c) { return refersInto(c, view); });
    if (LayoutEngine* engine = superview->existingEngine()) engine->removeSubtree(view);
}

bool LayoutEngine::isTearingDown(const LayoutView& view) {
    const auto& views = viewsTearingDown();
    return !views.empty() && views.count(&view);
}

void LayoutEngine::forget(const LayoutView& view) {
    auto& views = viewsTearingDown();
    if (!views.empty()) views.erase(&view);
}

void beginLayoutTeardown(LayoutView& view) { LayoutEngine::beginTeardown(view); }
