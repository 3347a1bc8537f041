/*
 * Turns a tree of views and guides into variables and constraints of a linear solver, and reads
 * frames back from the solution. Each item has a box measured from the root's top left corner,
 * whatever the flipping of its container. Frames under an autoresizing mask, content sizes and
 * layout constraints all feed the same solver. A constraint that the solver refuses stays in
 * entries_ without a solver constraint, is counted in brokenCount_ and is tried again when others
 * change. Content sizes and moved frames wait for prepare(), which has to run before solved frames
 * reflect them.
 */
#include "AppKit/Layout/LayoutEngine_p.h"

#include "AppKit/Layout/Autoresizing.h"

#include "AppKit/Layout/LayoutLog.h"
#include "AppKit/Layout/NSLayoutGuide.h"

#include <algorithm>
#include <cmath>

using LayoutSolver::Constraint;
using LayoutSolver::Expression;
using LayoutSolver::Relation;
using LayoutSolver::SolverError;
using LayoutSolver::Strength;
using LayoutSolver::Variable;
using Attribute = NSLayoutConstraint::Attribute;
using Orientation = NSLayoutConstraint::Orientation;

namespace {

// Solutions carry rounding noise; frames are kept to a micro-point.
CGFloat snapped(double value) {
    double result = std::round(value * 1e6) / 1e6;
    // A tiny negative such as -1e-9 rounds to negative zero, which equals 0, so this returns a
    // plain zero instead.
    return result == 0 ? 0 : result;
}

Relation solverRelation(NSLayoutConstraint::Relation relation) {
    switch (relation) {
    case NSLayoutConstraint::Relation::lessThanOrEqual: return Relation::lessThanOrEqual;
    case NSLayoutConstraint::Relation::equal: return Relation::equal;
    case NSLayoutConstraint::Relation::greaterThanOrEqual: return Relation::greaterThanOrEqual;
    }
    return Relation::equal;
}

Strength strengthOf(NSLayoutConstraint::Priority priority) { return Strength{priority.rawValue}; }

Constraint required(const Expression& lhs, const Expression& rhs) {
    return Constraint::relating(lhs, Relation::equal, rhs);
}

std::string number(double value) { return Expression(value).description(); }

}  // namespace

LayoutEngine::LayoutEngine(LayoutView& root, Mode mode) : root_(root), mode_(mode) {
    // The whole tree is registered before any constraint is built, because a constraint may name
    // an item that comes later in the tree.
    registerTree(root);
    addItemsFrom(0);
}

// Works on the items of order_ from index first on, so it serves both the first build and a
// subtree added later. Generated frame constraints go in first. When required constraints
// conflict, the one entered last is refused, so a layout constraint gives way to these frames.
void LayoutEngine::addItemsFrom(std::size_t first) {
    for (std::size_t i = first; i < order_.size(); ++i) addFrameConstraints(*order_[i]);
    for (std::size_t i = first; i < order_.size(); ++i) deferContentSize(*order_[i]);

    std::vector<NSLayoutConstraint*> active;
    for (std::size_t i = first; i < order_.size(); ++i) {
        if (!order_[i]->view) continue;
        for (const auto& constraint : order_[i]->view->constraints_) active.push_back(constraint.get());
    }
    // Sorting across views makes the outcome of a conflict depend on activation order and not on
    // the place in the tree. Equal orders keep the order in which they were collected.
    std::stable_sort(active.begin(), active.end(), [](const NSLayoutConstraint* a, const NSLayoutConstraint* b) {
        return a->activationOrder_ < b->activationOrder_;
    });
    for (NSLayoutConstraint* constraint : active) add(*constraint);
}

void LayoutEngine::addSubtree(LayoutView& view) {
    if (state(&view)) return;
    std::size_t first = order_.size();
    registerTree(view);
    addItemsFrom(first);
}

// Takes a subtree out in stages: the constraints its views hold, then the generated ones of its
// items, then the variables. The pointers into items_ go before the states they name.
void LayoutEngine::removeSubtree(LayoutView& view) {
    std::vector<LayoutView*> views;
    auto collect = [&](auto& self, LayoutView& v) -> void {
        views.push_back(&v);
        for (LayoutView* subview : v.subviews_) self(self, *subview);
    };
    collect(collect, view);

    for (LayoutView* v : views)
        for (const auto& constraint : v->constraints_) remove(*constraint);
    std::vector<const LayoutItem*> leaving;
    for (LayoutView* v : views) {
        leaving.push_back(v);
        for (const auto& guide : v->guides_) leaving.push_back(guide.get());
    }
    for (const LayoutItem* item : leaving) {
        ItemState* state = this->state(item);
        if (!state) continue;
        removeFrameConstraints(*state);
        removeContentSize(*state);
        // The queue holds the address of the state, which is destroyed further down, so prepare()
        // must not find it there.
        std::erase(pendingContentSize_, state);
    }
    // A separate loop, because a view's frame constraints also use the variables of its container.
    // No variable is removed until the generated constraints of all leaving items are out.
    for (const LayoutItem* item : leaving) {
        auto it = items_.find(item);
        if (it == items_.end()) continue;
        const Box& box = it->second.box;
        for (const Variable& variable : {box.left, box.top, box.width, box.height}) solver_.removeVariable(variable);
        // order_ points into items_, so this pointer has to go before the element does.
        std::erase(order_, &it->second);
        items_.erase(it);
    }
    changed();
    // Constraints that lost to the ones just removed may hold now.
    retryBroken();
}

// Enrolls a view ahead of its guides and subviews, so the lookup of a container finds a state that
// already exists. The constructor starts with the root, which is why order_.front() is the root's
// state and why its container is null.
void LayoutEngine::registerTree(LayoutView& view) {
    auto enroll = [this](LayoutItem& item, LayoutView* asView) {
        std::string name = item.layoutDescription();
        // order_ and the container fields keep the address of this element, so items_ must be a
        // container whose elements stay in place when others are inserted.
        ItemState& state = items_[&item];
        state.item = &item;
        state.view = asView;
        state.container = &item == &root_ ? nullptr : this->state(item.layoutContainer());
        state.box = {Variable(name + ".left"), Variable(name + ".top"), Variable(name + ".width"),
                     Variable(name + ".height")};
        state.knownFrame = item.frame();
        order_.push_back(&state);
    };
    enroll(view, &view);
    for (const auto& guide : view.guides_) enroll(*guide, nullptr);
    for (LayoutView* subview : view.subviews_) registerTree(*subview);
}

LayoutEngine::ItemState* LayoutEngine::state(const LayoutItem* item) {
    auto it = items_.find(item);
    return it == items_.end() ? nullptr : &it->second;
}

const LayoutEngine::ItemState* LayoutEngine::state(const LayoutItem* item) const {
    auto it = items_.find(item);
    return it == items_.end() ? nullptr : &it->second;
}

namespace {

// An autoresized value as an expression of the container's length.
Expression autoresizedExpression(const AutoresizedValue& value, const Variable& containerLength) {
    return Expression(containerLength) * value.perContainer + value.constant;
}

}  // namespace

// Enters the constraints that stand for an item's present frame and records that frame as known.
// Guides get none, nor do views that do not translate their mask. Call removeFrameConstraints
// first when the item already has some, or the old ones stay in the solver beside the new.
void LayoutEngine::addFrameConstraints(ItemState& state) {
    state.knownFrame = state.item->frame();
    if (!state.view) return;
    const Box& box = state.box;

    if (state.view == &root_) {
        tryAddGenerated(required(box.left, 0), state.item->layoutDescription() + ".left == 0 (root)");
        tryAddGenerated(required(box.top, 0), state.item->layoutDescription() + ".top == 0 (root)");
        if (mode_ == Mode::fitting) {
            for (const Variable& size : {box.width, box.height}) {
                // Pulls the size towards zero at the low fitting priority, so the root ends up as
                // small as stronger constraints allow.
                Constraint shrink(Expression(size), Relation::equal,
                                  strengthOf(NSLayoutConstraint::Priority::fittingSizeCompression));
                solver_.addConstraint(shrink);
                state.frameConstraints.push_back(shrink);
            }
        } else {
            // In layout mode the root's size is an input. It is remembered so that prepare() can
            // tell when it has changed.
            rootSize_ = state.item->frame().size;
            solver_.addEditVariable(box.width, Strength{});
            solver_.addEditVariable(box.height, Strength{});
            solver_.suggestValue(box.width, rootSize_.width);
            solver_.suggestValue(box.height, rootSize_.height);
        }
        changed();
        return;
    }
    if (!state.view->translatesAutoresizingMaskIntoConstraints()) return;

    LayoutView& view = *state.view;
    const ItemState* container = state.container;
    if (!container) return;
    CGRect frame = view.frame();
    CGSize containerSize = view.superview()->frame().size;
    unsigned mask = view.autoresizingMask();

    // The rule is built from the present frame and the superview's present size, while the
    // expressions refer to the container's solved size. A margin of 10 and a width of 30, both
    // fixed, stay 10 and 30 at any container width.
    AutoresizedAxis horizontal = autoresizedHorizontalAxis(frame, containerSize, mask);
    Expression left = autoresizedExpression(horizontal.margin, container->box.width);
    Expression width = autoresizedExpression(horizontal.length, container->box.width);

    // The vertical mask speaks of the container's own coordinates: its minimum y is the bottom margin unless
    // the container is flipped.
    AutoresizedAxis vertical = autoresizedVerticalAxis(frame, containerSize, mask);
    Expression minY = autoresizedExpression(vertical.margin, container->box.height);
    Expression height = autoresizedExpression(vertical.length, container->box.height);
    // Boxes are measured downwards from the top, so in an unflipped container the minimum y is the
    // distance from the item's bottom edge to the container's. frameOf makes the same conversion
    // when it reads a frame back.
    Expression minYMargin = view.superview()->isFlipped()
                                ? Expression(box.top) - container->box.top
                                : Expression(container->box.top) + container->box.height - box.top - box.height;

    std::string name = view.layoutDescription();
    std::string origin = " (autoresizing mask " + std::to_string(mask) + ")";
    const std::pair<Constraint, std::string> constraints[] = {
        {required(Expression(box.left) - container->box.left, left), name + ".minX" + origin},
        {required(box.width, width), name + ".width" + origin},
        {required(minYMargin, minY), name + ".minY" + origin},
        {required(box.height, height), name + ".height" + origin},
    };
    // The four are entered one by one, so a refused one does not keep the others out. Only
    // accepted ones are stored, and flushReports reads fewer than four as a frame that still does
    // not hold.
    for (const auto& [constraint, description] : constraints) {
        if (tryAddGenerated(constraint, description, &state)) state.frameConstraints.push_back(constraint);
    }
}

void LayoutEngine::removeFrameConstraints(ItemState& state) {
    for (const Constraint& constraint : state.frameConstraints) solver_.removeConstraint(constraint);
    state.frameConstraints.clear();
    changed();
}

void LayoutEngine::deferContentSize(ItemState& state) {
    // The flag keeps a view from being queued twice, so several updates between two passes cost
    // one measurement.
    if (!state.view || state.contentSizePending) return;
    state.contentSizePending = true;
    pendingContentSize_.push_back(&state);
}

// Enters up to two inequalities per axis around the view's natural size. A width of 80 gives width
// >= 80 at the compression resistance priority and width <= 80 at the hugging priority, so the
// view can be stretched or squeezed independently. The slots in contentSize must be empty
// beforehand, as removeContentSize leaves them; an overwritten one could no longer be taken out of
// the solver.
void LayoutEngine::addContentSize(ItemState& state) {
    if (!state.view) return;
    LayoutView& view = *state.view;
    CGSize size = view.intrinsicContentSize();
    // A width measured by remeasureAtSolvedWidths wins over the plain size, unless the view gives
    // no size for that width.
    if (state.measuredWidth)
        if (std::optional<CGSize> sized = view.intrinsicContentSizeForWidth(*state.measuredWidth)) size = *sized;
    for (Orientation orientation : {Orientation::horizontal, Orientation::vertical}) {
        // Used as an index into contentSize, so horizontal has to be 0 and vertical 1.
        int axis = static_cast<int>(orientation);
        double metric = axis == 0 ? size.width : size.height;
        // A negative metric means that the view has no natural size on this axis, which then gets
        // no constraint.
        if (metric < 0) continue;
        const Variable& dimension = axis == 0 ? state.box.width : state.box.height;
        std::string name = view.layoutDescription() + (axis == 0 ? ".width" : ".height");
        Strength compression = strengthOf(view.contentCompressionResistancePriorityForOrientation(orientation));
        Strength hugging = strengthOf(view.contentHuggingPriorityForOrientation(orientation));
        Constraint resisting = Constraint::relating(dimension, Relation::greaterThanOrEqual, metric, compression);
        Constraint hugs = Constraint::relating(dimension, Relation::lessThanOrEqual, metric, hugging);
        if (tryAddGenerated(resisting, name + " >= " + number(metric) + " (compression resistance)", &state, axis, 0))
            state.contentSize[axis][0] = resisting;
        if (tryAddGenerated(hugs, name + " <= " + number(metric) + " (content hugging)", &state, axis, 1))
            state.contentSize[axis][1] = hugs;
    }
}

// A fitting size is solved with each view measured at its current width. A view whose height follows its
// width (wrapping text) is measured again at the width the solution gives it, which may change that width in
// turn; a few rounds settle it.
void LayoutEngine::remeasureAtSolvedWidths() {
    // The limit ends the loop even when a width and its measured size keep changing each other.
    for (int round = 0; round < 3; ++round) {
        ensureValues();
        std::vector<ItemState*> remeasured;
        for (ItemState* state : order_) {
            if (!state->view || state->view == &root_) continue;
            CGFloat width = std::max<CGFloat>(snapped(state->box.width.value()), 0);
            // Before the first measurement here, the view's present width stands for the one it
            // was measured at.
            CGFloat measured = state->measuredWidth.value_or(state->view->frame().size.width);
            // A view that gives no size for a width does not depend on it, and measuring it again
            // would change nothing.
            if (width == measured || !state->view->intrinsicContentSizeForWidth(width)) continue;
            state->measuredWidth = width;
            remeasured.push_back(state);
        }
        if (remeasured.empty()) return;
        // Changes wait until the widths have all been read, so that each comes from the same
        // solution.
        for (ItemState* state : remeasured) {
            removeContentSize(*state);
            addContentSize(*state);
        }
    }
    // The last round may have changed content sizes after its values were computed.
    ensureValues();
}

void LayoutEngine::removeContentSize(ItemState& state) {
    for (auto& axis : state.contentSize) {
        for (auto& constraint : axis) {
            if (constraint) solver_.removeConstraint(*constraint);
            constraint.reset();
        }
    }
    changed();
}

// Moves everything to one side: first - constant - multiplier * second, related to zero. A right
// edge equal to half of another item's width plus 8 becomes left + width - 8 - 0.5 * otherWidth ==
// 0. The result is empty when an item it names is not registered here, and tryAdd then counts that
// as a failure without a report.
std::optional<Constraint> LayoutEngine::solverConstraintFor(const NSLayoutConstraint& constraint) {
    auto expressionOf = [](const ItemState& state, Attribute attribute) -> Expression {
        const Box& box = state.box;
        switch (attribute) {
        case Attribute::left:
        // Leading is always the left edge and trailing the right one; no writing direction is
        // consulted.
        case Attribute::leading: return box.left;
        case Attribute::right:
        case Attribute::trailing: return Expression(box.left) + box.width;
        case Attribute::top: return box.top;
        case Attribute::bottom: return Expression(box.top) + box.height;
        case Attribute::width: return box.width;
        case Attribute::height: return box.height;
        case Attribute::centerX: return Expression(box.left) + 0.5 * box.width;
        case Attribute::centerY: return Expression(box.top) + 0.5 * box.height;
        case Attribute::firstBaseline:
            return Expression(box.top) + (state.view ? state.view->firstBaselineOffsetFromTop() : 0);
        case Attribute::lastBaseline:
            return Expression(box.top) + box.height - (state.view ? state.view->lastBaselineOffsetFromBottom() : 0);
        case Attribute::notAnAttribute: break;
        }
        // With no attribute on the second side, only the constant is left to compare with.
        return 0;
    };

    const ItemState* first = state(constraint.firstItem());
    if (!first) return std::nullopt;
    Expression expression = expressionOf(*first, constraint.firstAttribute()) - constraint.constant();
    // No second item means a comparison with the constant alone. One that is set but not
    // registered must not be taken for that, hence the separate test.
    if (constraint.second_.item) {
        const ItemState* second = state(constraint.secondItem());
        if (!second) return std::nullopt;
        expression -= expressionOf(*second, constraint.secondAttribute()) * constraint.multiplier();
    }
    return Constraint(expression, solverRelation(constraint.relation()), strengthOf(constraint.priority()));
}

// Enters one layout constraint and leaves brokenCount_ to the caller: add counts a failure,
// retryBroken a success. Only an unsatisfiable constraint is an expected outcome; other solver
// errors go on to the caller.
bool LayoutEngine::tryAdd(Entry& entry) {
    std::optional<Constraint> constraint = solverConstraintFor(*entry.constraint);
    if (!constraint) return false;
    try {
        solver_.addConstraint(*constraint);
    } catch (const SolverError& error) {
        if (error.kind() != SolverError::Kind::unsatisfiableConstraint) throw;
        report(*entry.constraint);
        return false;
    }
    entry.solverConstraint = constraint;
    // Once it holds again, a later break is worth a new log line. A fitting engine leaves the flag
    // alone, since it belongs to the layout pass.
    if (mode_ == Mode::layout) entry.constraint->reportedUnsatisfiable_ = false;
    changed();
    return true;
}

// Enters a constraint that no NSLayoutConstraint stands for. A refusal is noted with the item and,
// for a content size, its axis and slot, so that flushReports can see whether it has been made
// good since.
bool LayoutEngine::tryAddGenerated(const Constraint& constraint, const std::string& description,
                                   const ItemState* state, int axis, int slot) {
    try {
        solver_.addConstraint(constraint);
    } catch (const SolverError& error) {
        if (error.kind() != SolverError::Kind::unsatisfiableConstraint) throw;
        if (mode_ == Mode::layout) pendingGenerated_.push_back({state ? state->item : nullptr, description, axis, slot});
        return false;
    }
    changed();
    return true;
}

void LayoutEngine::report(NSLayoutConstraint& constraint) {
    if (mode_ != Mode::layout || constraint.reportedUnsatisfiable_) return;
    // Only queued, because the constraint may still find a place before the reports are flushed.
    pendingReports_.push_back(constraint.self_);
}

// Logs what is still broken now, not what failed at some moment in between. The queues are swapped
// out first, so each failure is considered once.
void LayoutEngine::flushReports() {
    auto log = [](const std::string& description) {
        layoutLog("Unable to simultaneously satisfy constraints; breaking " + description);
    };
    std::vector<std::weak_ptr<NSLayoutConstraint>> reports;
    reports.swap(pendingReports_);
    for (const auto& weak : reports) {
        std::shared_ptr<NSLayoutConstraint> constraint = weak.lock();
        // The same constraint can be queued more than once, and the flag set below lets only the
        // first one through.
        if (!constraint || constraint->reportedUnsatisfiable_) continue;
        auto it = entries_.find(constraint.get());
        if (it == entries_.end() || it->second.solverConstraint) continue;
        constraint->reportedUnsatisfiable_ = true;
        log(constraint->description());
    }
    std::vector<PendingGenerated> generated;
    generated.swap(pendingGenerated_);
    for (const PendingGenerated& pending : generated) {
        // The item serves only as a lookup key here. One that has left the engine gives no state,
        // and its description is still logged.
        const ItemState* state = pending.item ? this->state(pending.item) : nullptr;
        // The item's frame or content size was taken in again since, and holds now.
        if (state && state->view && state->view != &root_ && pending.axis < 0 && state->frameConstraints.size() == 4)
            continue;
        if (state && pending.axis >= 0 && state->contentSize[pending.axis][pending.slot]) continue;
        log(pending.description);
    }
}

// Gives refused constraints another chance, the earliest activated first, since entries_ is not
// kept in that order. One pass is enough because adding a constraint never makes room for another.
// Call it after whatever may have made room, with brokenCount_ up to date: at zero it returns at
// once.
void LayoutEngine::retryBroken() {
    if (brokenCount_ == 0) return;
    std::vector<Entry*> broken;
    for (auto& [key, entry] : entries_)
        if (!entry.solverConstraint) broken.push_back(&entry);
    std::sort(broken.begin(), broken.end(), [](const Entry* a, const Entry* b) {
        return a->constraint->activationOrder_ < b->constraint->activationOrder_;
    });
    for (Entry* entry : broken)
        if (tryAdd(*entry)) --brokenCount_;
}

void LayoutEngine::add(NSLayoutConstraint& constraint) {
    if (entries_.count(&constraint)) return;
    Entry& entry = entries_[&constraint];
    // The entry shares ownership, so the constraint outlives its use as a key in entries_.
    entry.constraint = constraint.self_.lock();
    if (!tryAdd(entry)) ++brokenCount_;
}

void LayoutEngine::remove(NSLayoutConstraint& constraint) {
    auto it = entries_.find(&constraint);
    if (it == entries_.end()) return;
    if (it->second.solverConstraint)
        solver_.removeConstraint(*it->second.solverConstraint);
    else
        --brokenCount_;
    // Has to happen before retryBroken, which could otherwise enter this constraint again. The
    // entry may hold the last reference, so the constraint must not be touched afterwards.
    entries_.erase(it);
    changed();
    retryBroken();
}

// Changes the constant in place where the solver allows it. If the new value cannot be met, the
// constraint is taken out and counted as broken, and the final retry may find it a place again, in
// which case the queued report is dropped.
void LayoutEngine::updateConstant(NSLayoutConstraint& constraint) {
    auto it = entries_.find(&constraint);
    if (it == entries_.end()) return;
    Entry& entry = it->second;
    if (!entry.solverConstraint) {
        // A broken constraint has nothing to change in the solver; the retry builds it with the
        // new constant.
        retryBroken();
        return;
    }
    std::optional<Constraint> fresh = solverConstraintFor(constraint);
    try {
        solver_.setConstant(*entry.solverConstraint, fresh->expression().constant());
        changed();
    } catch (const SolverError& error) {
        if (error.kind() != SolverError::Kind::unsatisfiableConstraint) throw;
        solver_.removeConstraint(*entry.solverConstraint);
        entry.solverConstraint.reset();
        ++brokenCount_;
        changed();
        report(constraint);
    }
    retryBroken();
}

void LayoutEngine::updatePriority(NSLayoutConstraint& constraint) {
    auto it = entries_.find(&constraint);
    if (it == entries_.end()) return;
    Entry& entry = it->second;
    if (entry.solverConstraint) {
        // The strength is fixed when a solver constraint is built, so the entry is turned into a
        // broken one and retryBroken enters it with the new priority. Counting it first matters,
        // as the retry does nothing at a count of zero.
        solver_.removeConstraint(*entry.solverConstraint);
        entry.solverConstraint.reset();
        ++brokenCount_;
        changed();
    }
    retryBroken();
}

// Drops the old content size at once but leaves the new measurement to prepare().
void LayoutEngine::updateContentSize(LayoutView& view) {
    ItemState* state = this->state(&view);
    if (!state) return;
    removeContentSize(*state);
    deferContentSize(*state);
    // Baseline constraints carry the offsets in their constants: enter them anew.
    auto isBaseline = [](Attribute a) { return a == Attribute::firstBaseline || a == Attribute::lastBaseline; };
    for (auto& [key, entry] : entries_) {
        const NSLayoutConstraint& c = *entry.constraint;
        bool usesBaseline = (c.firstItem() == &view && isBaseline(c.firstAttribute())) ||
                            (c.secondItem() == &view && isBaseline(c.secondAttribute()));
        // An entry that is already broken needs no work here, since its next attempt reads the new
        // offset.
        if (usesBaseline && entry.solverConstraint) {
            solver_.removeConstraint(*entry.solverConstraint);
            entry.solverConstraint.reset();
            ++brokenCount_;
        }
    }
    retryBroken();
}

void LayoutEngine::updateTranslation(LayoutView& view) {
    ItemState* state = this->state(&view);
    // The root is placed by the engine itself and not by its mask, so it has no translation to
    // renew.
    if (!state || state->view == &root_) return;
    removeFrameConstraints(*state);
    addFrameConstraints(*state);
    retryBroken();
}

// Brings the solver up to date in a fixed order: content sizes, the root's size, frames set from
// outside, then the solution. It moves nothing itself; in layout mode it marks the containers
// whose items are out of place. It returns false when the root's new size cannot be met, and
// rootSize_ then keeps its old value, so the next call tries again.
bool LayoutEngine::prepare() {
    std::vector<ItemState*> pending;
    // Swapped out so that a view queued while others are being measured waits for the next call
    // and does not change the list under the loop.
    pending.swap(pendingContentSize_);
    for (ItemState* state : pending) {
        state->contentSizePending = false;
        addContentSize(*state);
    }
    if (mode_ == Mode::layout) {
        CGSize size = root_.frame().size;
        if (!(size == rootSize_)) {
            ItemState& root = *order_.front();
            try {
                solver_.suggestValue(root.box.width, size.width);
                solver_.suggestValue(root.box.height, size.height);
            } catch (const SolverError& error) {
                if (error.kind() != SolverError::Kind::unsatisfiableConstraint) throw;
                return false;
            }
            rootSize_ = size;
            changed();
        }
    }
    // Frames set since the last pass are taken in together: a split view places its panes one after the other,
    // and a pane's new width checked against its neighbour's old one would break the pair's equal widths.
    std::vector<ItemState*> moved;
    for (ItemState* state : order_) {
        if (!state->view || state->view == &root_ || !state->view->translatesAutoresizingMaskIntoConstraints()) continue;
        // noteApplied and addFrameConstraints keep knownFrame up to date, so a difference means
        // that the frame was set by someone else.
        if (!(state->view->frame() == state->knownFrame)) moved.push_back(state);
    }
    for (ItemState* state : moved) removeFrameConstraints(*state);
    for (ItemState* state : moved) addFrameConstraints(*state);
    if (!moved.empty()) {
        retryBroken();
        // Content sizes that gave way to the frames as they were are entered anew.
        std::vector<ItemState*> squeezed;
        for (const PendingGenerated& pending : pendingGenerated_) {
            ItemState* state = pending.axis >= 0 && pending.item ? this->state(pending.item) : nullptr;
            // A state is taken once even if several of its slots were refused, because its content
            // size is renewed as a whole.
            if (state && !state->contentSize[pending.axis][pending.slot] &&
                std::find(squeezed.begin(), squeezed.end(), state) == squeezed.end())
                squeezed.push_back(state);
        }
        for (ItemState* state : squeezed) {
            // The old notes go first: a constraint that is refused again is noted anew, and would
            // otherwise be logged twice.
            std::erase_if(pendingGenerated_, [state](const PendingGenerated& pending) {
                return pending.axis >= 0 && pending.item == state->item;
            });
            removeContentSize(*state);
            addContentSize(*state);
        }
    }
    ensureValues();
    if (mode_ == Mode::fitting) remeasureAtSolvedWidths();
    if (mode_ == Mode::layout) {
        for (ItemState* state : order_) {
            if (state->item == &root_) continue;
            // The container is marked and not the item, since placing an item is its container's
            // work.
            if (!(frameOf(*state) == state->item->frame()))
                state->item->layoutContainer()->setNeedsLayout(true);
        }
    }
    return true;
}

void LayoutEngine::ensureValues() {
    if (valuesCurrent_) return;
    solver_.updateVariables();
    valuesCurrent_ = true;
}

CGRect LayoutEngine::solvedFrame(const LayoutItem& item) {
    const ItemState* state = this->state(&item);
    // An item that is not registered here keeps the frame it has.
    return state ? frameOf(*state) : item.frame();
}

CGRect LayoutEngine::frameOf(const ItemState& state) {
    ensureValues();
    const Box& box = state.box;
    if (state.item == &root_) {
        // In layout mode the root's frame is given and not solved. In fitting mode its size is the
        // answer, reported at the origin.
        if (mode_ == Mode::layout) return state.item->frame();
        return CGRect(0, 0, snapped(box.width.value()), snapped(box.height.value()));
    }
    if (!state.container) return state.item->frame();
    const Box& outer = state.container->box;
    // Boxes share the root's coordinates, so the container's corner is subtracted. With a
    // container top of 10 and height of 100, an item at top 30 with height 20 gets y = 20 if the
    // container is flipped and y = 10 + 100 - 30 - 20 = 60 if not.
    double x = box.left.value() - outer.left.value();
    double y = state.container->view->isFlipped()
                   ? box.top.value() - outer.top.value()
                   : outer.top.value() + outer.height.value() - box.top.value() - box.height.value();
    // An item squeezed below nothing is empty at the origin it was solved to: a rectangle of negative size
    // normalised by the view would start at its other edge, and the autoresizing of its subviews would take
    // that moved edge in as their margin.
    return CGRect(snapped(x), snapped(y), std::max<CGFloat>(snapped(box.width.value()), 0),
                  std::max<CGFloat>(snapped(box.height.value()), 0));
}

// Records a frame as already known, so that prepare() does not take it for a move from outside and
// rebuild the item's frame constraints.
void LayoutEngine::noteApplied(const LayoutItem& item, const CGRect& frame) {
    if (ItemState* state = this->state(&item)) state->knownFrame = frame;
}

bool LayoutEngine::isAmbiguous(const LayoutItem& item) const {
    const ItemState* state = this->state(&item);
    // Nothing here determines an item that is not registered, so it counts as ambiguous.
    if (!state) return true;
    if (&item == &root_ && mode_ == Mode::layout) return false;
    const Box& box = state->box;
    // One undetermined variable of the four is enough, as the frame then has more than one
    // solution.
    for (const Variable& variable : {box.left, box.top, box.width, box.height})
        if (solver_.isAmbiguous(variable)) return true;
    return false;
}

// A constraint that was never added is not broken. One whose items are not registered is, since it
// has an entry but no solver constraint.
bool LayoutEngine::isBroken(const NSLayoutConstraint& constraint) const {
    auto it = entries_.find(&constraint);
    return it != entries_.end() && !it->second.solverConstraint;
}
