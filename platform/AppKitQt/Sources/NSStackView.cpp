/*
 * Places a list of views in a row or column by writing layout constraints and leaving the
 * positions to the constraint solver. The property setters store the new value and call rebuild(),
 * which drops the previous constraints and makes a full new set, so no setter has to patch single
 * constraints. A Builder collects that set, and an Axis for each direction lets the same code
 * serve rows and columns. Hiding an arranged view and changes in intrinsic size lead to rebuild()
 * too, through subviewHiddenDidChange() and layout().
 */
#include "AppKitQt/NSStackView.h"

#include "AppKit/Layout/NSLayoutGuide.h"

#include <algorithm>

namespace {

using Attribute = NSLayoutConstraint::Attribute;
using Relation = NSLayoutConstraint::Relation;
using Priority = NSLayoutConstraint::Priority;

// Weaker than any hugging or compression resistance, so that the pulls of the stack never resize its views.
constexpr Priority stackPull(2);
// Keeps a detached view determined without moving anything else.
constexpr Priority detachedPull(1);
// Stretches a view across a filling stack unless it hugs its own size at the default priority or more.
constexpr Priority crossStretch(249.5F);

// The attributes needed along one direction, so that rebuild() can speak of start, end, centre and
// size without asking whether it builds a row or a column.
struct Axis {
    Attribute start, end, centre, size;
};

constexpr Axis horizontalAxis{Attribute::leading, Attribute::trailing, Attribute::centerX, Attribute::width};
constexpr Axis verticalAxis{Attribute::top, Attribute::bottom, Attribute::centerY, Attribute::height};

// Appends the constraints of one rebuild.
class Builder {
public:
    explicit Builder(NSLayoutConstraint::List& out) : out_(out) {}

    // A null `other` with `notAnAttribute` leaves just the constant on the right-hand side, which
    // is how size() states a fixed length. Nothing takes effect here: the constraint is only
    // collected, and rebuild() activates the whole list at its end.
    void relate(LayoutItem& item, Attribute attribute, Relation relation, LayoutItem* other, Attribute otherAttribute,
                CGFloat constant, CGFloat multiplier = 1, Priority priority = Priority::required)
    {
        auto constraint =
            NSLayoutConstraint::constraintWithItem(&item, attribute, relation, other, otherAttribute, multiplier, constant);
        // A constraint starts out required, so only a weaker priority has to be set.
        if (priority.rawValue < Priority::required.rawValue) constraint->setPriority(priority);
        out_.push_back(std::move(constraint));
    }
    void equal(LayoutItem& item, Attribute attribute, LayoutItem& other, Attribute otherAttribute, CGFloat constant = 0,
               Priority priority = Priority::required)
    {
        relate(item, attribute, Relation::equal, &other, otherAttribute, constant, 1, priority);
    }
    void atLeast(LayoutItem& item, Attribute attribute, LayoutItem& other, Attribute otherAttribute, CGFloat constant = 0)
    {
        relate(item, attribute, Relation::greaterThanOrEqual, &other, otherAttribute, constant);
    }
    void atMost(LayoutItem& item, Attribute attribute, LayoutItem& other, Attribute otherAttribute, CGFloat constant = 0)
    {
        relate(item, attribute, Relation::lessThanOrEqual, &other, otherAttribute, constant);
    }
    void size(LayoutItem& item, Attribute attribute, Relation relation, CGFloat constant,
              Priority priority = Priority::required)
    {
        relate(item, attribute, relation, nullptr, Attribute::notAnAttribute, constant, 1, priority);
    }

private:
    NSLayoutConstraint::List& out_;
};

CGFloat along(const CGSize& size, NSUserInterfaceLayoutOrientation orientation)
{
    return orientation == NSUserInterfaceLayoutOrientation::horizontal ? size.width : size.height;
}

} // namespace

NSStackView::NSStackView(const CGRect& frame) : NSView(frame) {}

NSStackView::~NSStackView() = default;

// A null entry is skipped and a repeated view ends up once, at its last place: A, B, A gives B, A.
NSStackView* NSStackView::stackViewWithViews(const std::vector<NSView*>& views)
{
    auto* stack = new NSStackView;
    for (NSView* view : views) stack->addArrangedSubview(view);
    return stack;
}

void NSStackView::setOrientation(NSUserInterfaceLayoutOrientation orientation)
{
    orientation_ = orientation;
    // An alignment meant for a row, such as top, places nothing in a column, so the old one is not
    // carried over.
    alignment_ = orientation == NSUserInterfaceLayoutOrientation::horizontal ? Attribute::centerY : Attribute::centerX;
    rebuild();
}

void NSStackView::setAlignment(Attribute alignment)
{
    alignment_ = alignment;
    rebuild();
}

void NSStackView::setDistribution(NSStackViewDistribution distribution)
{
    distribution_ = distribution;
    rebuild();
}

void NSStackView::setSpacing(CGFloat spacing)
{
    spacing_ = spacing;
    rebuild();
}

void NSStackView::setEdgeInsets(const NSEdgeInsets& insets)
{
    edgeInsets_ = insets;
    rebuild();
}

void NSStackView::setCustomSpacing(CGFloat spacing, const NSView* view)
{
    if (!view) return;
    // The sentinel is never stored: setting it drops the entry, and spacingAfter() then falls back
    // to the stack's spacing.
    if (spacing == useDefaultSpacing) customSpacing_.erase(view);
    else customSpacing_[view] = spacing;
    rebuild();
}

CGFloat NSStackView::customSpacingAfterView(const NSView* view) const
{
    auto found = customSpacing_.find(view);
    return found == customSpacing_.end() ? useDefaultSpacing : found->second;
}

CGFloat NSStackView::spacingAfter(const NSView* view) const
{
    CGFloat custom = customSpacingAfterView(view);
    return custom == useDefaultSpacing ? spacing_ : custom;
}

void NSStackView::setDetachesHiddenViews(bool detaches)
{
    detachesHidden_ = detaches;
    rebuild();
}

// For a view that is already arranged this index is one too high once the view has been taken out;
// the clamp in insertArrangedSubview() brings it back to the end.
void NSStackView::addArrangedSubview(NSView* view) { insertArrangedSubview(view, long(arranged_.size())); }

void NSStackView::insertArrangedSubview(NSView* view, long index)
{
    if (!view || view == this) return;
    // The old place goes first, so a view is never listed twice and the index counts the list
    // without it. Moving A to index 2 in A, B, C leaves B, C and then gives B, C, A.
    std::erase(arranged_, view);
    index = std::clamp(index, 0L, long(arranged_.size()));
    arranged_.insert(arranged_.begin() + index, view);
    // Otherwise constraints derived from the view's frame would compete with those of the stack.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    if (view->superview() != this) addSubview(view);
    rebuild();
}

void NSStackView::removeArrangedSubview(NSView* view)
{
    // Does nothing for a view that is not arranged, so willRemoveSubview() can call it for any
    // subview, even one that removeView() has just taken out of the list.
    if (std::erase(arranged_, view) == 0) return;
    // The map is keyed by address; a leftover entry would apply to the view if it came back, or to
    // a new view at the same address.
    customSpacing_.erase(view);
    rebuild();
}

void NSStackView::removeView(NSView* view)
{
    if (!view || view->superview() != this) return;
    removeArrangedSubview(view);
    view->removeFromSuperview();
}

std::vector<NSView*> NSStackView::detachedViews() const
{
    std::vector<NSView*> detached;
    for (NSView* view : arranged_)
        if (isDetached(*view)) detached.push_back(view);
    return detached;
}

void NSStackView::willRemoveSubview(NSView* view)
{
    NSView::willRemoveSubview(view);
    removeArrangedSubview(view);
}

void NSStackView::subviewHiddenDidChange(NSView& view)
{
    if (detachesHidden_ && std::find(arranged_.begin(), arranged_.end(), &view) != arranged_.end()) rebuild();
}

std::vector<CGFloat> NSStackView::intrinsicLengths() const
{
    std::vector<CGFloat> lengths;
    for (NSView* view : arranged_)
        if (!isDetached(*view)) lengths.push_back(along(view->intrinsicContentSize(), orientation_));
    return lengths;
}

void NSStackView::layout()
{
    // Proportions are fixed multipliers worked out from intrinsic lengths, so they go stale when a
    // length changes. rebuild() records the lengths it used, which keeps the next pass from
    // rebuilding again.
    if (distribution_ == NSStackViewDistribution::fillProportionally && intrinsicLengths() != proportions_) rebuild();
    NSView::layout();
}

// Works in a fixed order: drop the old constraints, park the detached views, tie the shown ones
// together along the stack, trim spare guides, place each view across, then activate everything in
// one go.
void NSStackView::rebuild()
{
    // Must come before the clear, since the list is what tells which constraints to deactivate.
    NSLayoutConstraint::deactivateConstraints(constraints_);
    constraints_.clear();
    Builder make(constraints_);
    bool row = orientation_ == NSUserInterfaceLayoutOrientation::horizontal;
    const Axis& main = row ? horizontalAxis : verticalAxis;
    const Axis& cross = row ? verticalAxis : horizontalAxis;
    CGFloat mainStart = row ? edgeInsets_.left : edgeInsets_.top;
    CGFloat mainEnd = row ? edgeInsets_.right : edgeInsets_.bottom;
    CGFloat crossStart = row ? edgeInsets_.top : edgeInsets_.left;
    CGFloat crossEnd = row ? edgeInsets_.bottom : edgeInsets_.right;

    std::vector<NSView*> shown;
    for (NSView* view : arranged_) {
        if (!isDetached(*view)) {
            shown.push_back(view);
            continue;
        }
        // A detached view is still a subview and needs a determined frame. It sits at the stack's
        // leading top corner, ignoring the insets, and its zero size is only a weak wish, so
        // stronger size constraints of its own win without a conflict.
        make.equal(*view, Attribute::leading, *this, Attribute::leading);
        make.equal(*view, Attribute::top, *this, Attribute::top);
        make.size(*view, Attribute::width, Relation::equal, 0, detachedPull);
        make.size(*view, Attribute::height, Relation::equal, 0, detachedPull);
    }

    std::size_t gapsUsed = 0;
    // Hands out guides from the front of `gaps_` and makes one only when they run out. The guides
    // live on the heap, so a reference stays good when the vector grows.
    auto gap = [&]() -> NSLayoutGuide& {
        if (gapsUsed == gaps_.size()) {
            gaps_.push_back(std::make_shared<NSLayoutGuide>());
            gaps_.back()->setIdentifier("NSStackViewSpacing");
            addLayoutGuide(gaps_.back());
        }
        return *gaps_[gapsUsed++];
    };

    // Along the stack.
    if (!shown.empty()) {
        make.equal(*shown.front(), main.start, *this, main.start, mainStart);
        if (distribution_ == NSStackViewDistribution::gravityAreas) {
            // The views may end short of the far inset but not pass it; the weak pull closes the
            // remaining room only if nothing stronger objects. End constants are negative because
            // the view's end lies before the stack's.
            make.atMost(*shown.back(), main.end, *this, main.end, -mainEnd);
            make.equal(*shown.back(), main.end, *this, main.end, -mainEnd, stackPull);
        } else {
            make.equal(*shown.back(), main.end, *this, main.end, -mainEnd);
        }
    }
    NSLayoutGuide* firstGap = nullptr;
    // Proportions are measured against the first shown view: with intrinsic lengths 50 and 100,
    // the second gets multiplier 2. If either length is not positive, that pair gets no
    // proportion, which also avoids dividing by zero.
    CGFloat firstIntrinsic = shown.empty() ? noIntrinsicMetric : along(shown.front()->intrinsicContentSize(), orientation_);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        NSView& view = *shown[i];
        if (i > 0) {
            NSView& first = *shown.front();
            if (distribution_ == NSStackViewDistribution::fillEqually) make.equal(view, main.size, first, main.size);
            CGFloat intrinsic = along(view.intrinsicContentSize(), orientation_);
            if (distribution_ == NSStackViewDistribution::fillProportionally && intrinsic > 0 && firstIntrinsic > 0)
                make.relate(view, main.size, Relation::equal, &first, main.size, 0, intrinsic / firstIntrinsic);
        }
        if (i + 1 == shown.size()) break;
        NSView& next = *shown[i + 1];
        CGFloat space = spacingAfter(&view);
        switch (distribution_) {
        case NSStackViewDistribution::equalSpacing: {
            NSLayoutGuide& between = gap();
            make.equal(between, main.start, view, main.end);
            make.equal(between, main.end, next, main.start);
            // Each gap has its own minimum but all are tied to the first, so the largest minimum
            // rules: spacings of 8 and 20 make both gaps at least 20. Only the first needs the
            // weak pull, as the others follow it.
            make.size(between, main.size, Relation::greaterThanOrEqual, space);
            if (firstGap) make.equal(between, main.size, *firstGap, main.size);
            else make.size(between, main.size, Relation::equal, space, stackPull);
            if (!firstGap) firstGap = &between;
            break;
        }
        case NSStackViewDistribution::equalCentering: {
            NSLayoutGuide& between = gap();
            // Here the guide runs from centre to centre, and making the guides equal spaces the
            // centres evenly. The spacing is a separate minimum between the views' facing edges.
            make.equal(between, main.start, view, main.centre);
            make.equal(between, main.end, next, main.centre);
            make.atLeast(next, main.start, view, main.end, space);
            make.equal(next, main.start, view, main.end, space, stackPull);
            if (firstGap) make.equal(between, main.size, *firstGap, main.size);
            else firstGap = &between;
            break;
        }
        default: make.equal(next, main.start, view, main.end, space); break;
        }
    }
    // Guides left over from an earlier state go.
    while (gaps_.size() > gapsUsed) {
        // Guides are handed out from the front, so the spare ones are at the back. Four views with
        // equal spacing use three guides; hiding one view leaves two in use and removes the third.
        removeLayoutGuide(gaps_.back());
        gaps_.pop_back();
    }

    // Across the stack.
    bool baseline = row && (alignment_ == Attribute::firstBaseline || alignment_ == Attribute::lastBaseline);
    // The filling distributions fill the stack across too: a view without a size of its own there spans it.
    bool stretchesAcross = distribution_ != NSStackViewDistribution::gravityAreas;
    for (NSView* view : shown) {
        Attribute place = alignment_;
        if (row && (place == Attribute::top || place == Attribute::bottom || place == Attribute::centerY ||
                    place == Attribute::height))
            place = place == Attribute::top      ? Attribute::leading
                    : place == Attribute::bottom ? Attribute::trailing
                    : place == Attribute::height ? Attribute::width
                                                 : Attribute::centerX;
        // `place` now speaks of a column's attributes; the cross axis gives the real ones.
        if (place == Attribute::leading || place == Attribute::left) {
            make.equal(*view, cross.start, *this, cross.start, crossStart);
            make.atMost(*view, cross.end, *this, cross.end, -crossEnd);
        } else if (place == Attribute::trailing || place == Attribute::right) {
            make.equal(*view, cross.end, *this, cross.end, -crossEnd);
            make.atLeast(*view, cross.start, *this, cross.start, crossStart);
        } else if (place == Attribute::centerX) {
            // The insets shift the centre by half their difference: 10 at the start and 4 at the
            // end move it 3 towards the end, the middle of the inset area.
            make.equal(*view, cross.centre, *this, cross.centre, (crossStart - crossEnd) / 2);
            make.atLeast(*view, cross.start, *this, cross.start, crossStart);
            make.atMost(*view, cross.end, *this, cross.end, -crossEnd);
        } else if (place == Attribute::width) {
            make.equal(*view, cross.start, *this, cross.start, crossStart);
            make.equal(*view, cross.end, *this, cross.end, -crossEnd);
        } else {
            // The first shown view sets the baseline and the others follow it; all are merely kept
            // within the insets. An alignment that places nothing also ends up here.
            if (baseline && view != shown.front()) make.equal(*view, alignment_, *shown.front(), alignment_);
            make.atLeast(*view, cross.start, *this, cross.start, crossStart);
            make.atMost(*view, cross.end, *this, cross.end, -crossEnd);
        }
        // Asks for the stack's size less both insets, so insets of 10 and 4 give a constant of
        // -14. Skipped where both edges are already pinned, where stretching would disturb
        // baselines, and where no placement was asked for.
        if (stretchesAcross && !baseline && place != Attribute::width && place != Attribute::notAnAttribute)
            make.relate(*view, cross.size, Relation::equal, this, cross.size, -(crossStart + crossEnd), 1, crossStretch);
    }
    // The stack is as thin as its views allow, unless something else sizes it.
    if (!shown.empty()) make.size(*this, cross.size, Relation::equal, 0, stackPull);

    NSLayoutConstraint::activateConstraints(constraints_);
    // Recorded from the same views the constraints were made for, so layout() compares like with
    // like.
    proportions_ = intrinsicLengths();
    setNeedsLayout(true);
}
