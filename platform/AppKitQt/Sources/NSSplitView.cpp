/*
 * Lays panes out one after another along the split and lets the user move the dividers between
 * them. The frames of the open panes are themselves the record of their sizes: an operation reads
 * them with `paneLengths`, changes the list and writes it back through `placePanes`, while
 * `panes_` adds the collapse state. A drag runs from `mouseDown` through `setPosition`, which also
 * saves. Adding or removing a pane only marks the view, and the next `layout` spreads the panes.
 * Since `placePanes` hides panes by their collapse state, that state must be set before it is
 * called.
 */
#include "AppKitQt/NSSplitView.h"

#include "AppKitQt/NSGraphicsContext.h"
#include "Foundation/NSUserDefaults.h"

#include <QCursor>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

namespace {

std::string defaultsKey(const std::string& name) { return "NSSplitView Subview Frames " + name; }

} // namespace

void NSSplitViewDelegate::splitViewResizeSubviewsWithOldSize(NSSplitView& splitView, CGSize)
{
    splitView.adjustSubviews();
}

NSSplitViewAnimator::NSSplitViewAnimator(NSSplitView& view) : NSViewAnimator(view), split_(view) {}

NSSplitView::NSSplitView(const CGRect& frame) : NSView(frame)
{
    using Priority = NSLayoutConstraint::Priority;
    for (auto orientation : {NSLayoutConstraint::Orientation::horizontal, NSLayoutConstraint::Orientation::vertical}) {
        setContentCompressionResistancePriority(Priority::required, orientation);
        // The lowest hugging lets nearly any other constraint stretch the split view, while the
        // required resistance above holds its minimum.
        setContentHuggingPriority(Priority(1), orientation);
    }
}

NSSplitView::~NSSplitView() = default;

void NSSplitView::setVertical(bool vertical)
{
    if (vertical == vertical_) return;
    vertical_ = vertical;
    // Lengths are now read along the other axis. Panes that lay side by side all had the full
    // height, so they come out as equal shares, as far as their minimums allow.
    adjustSubviews();
}

void NSSplitView::setDividerStyle(NSSplitViewDividerStyle style)
{
    dividerStyle_ = style;
    // Another thickness leaves more or less room for the panes, so they are spread again.
    adjustSubviews();
}

CGFloat NSSplitView::dividerThickness() const { return dividerStyle_ == NSSplitViewDividerStyle::thin ? 1 : 9; }

NSColor::Ptr NSSplitView::dividerColor() const { return NSColor::gridColor(); }

void NSSplitView::drawDividerInRect(const CGRect& rect)
{
    auto* context = NSGraphicsContext::currentContext();
    NSColor::Ptr color = dividerColor();
    if (!context || !color) return;
    color->setFill();
    context->cgContext().fillRect(rect);
}

void NSSplitView::drawRect(const CGRect&)
{
    std::size_t count = subviews().size();
    for (std::size_t i = 0; i + 1 < count; ++i) drawDividerInRect(dividerRect(i));
}

// Adds a default entry for a pane that has none. The reference points into a vector, so it holds
// only until an entry is added or erased.
NSSplitView::Pane& NSSplitView::paneState(const NSView& pane)
{
    for (auto& [view, state] : panes_)
        if (view == &pane) return state;
    return panes_.emplace_back(&pane, Pane()).second;
}

// Read-only lookup: null for a pane without an entry, which then counts as open.
const NSSplitView::Pane* NSSplitView::paneState(const NSView* pane) const
{
    for (const auto& [view, state] : panes_)
        if (view == pane) return &state;
    return nullptr;
}

bool NSSplitView::isSubviewCollapsed(const NSView* pane) const
{
    const Pane* state = paneState(pane);
    // An entry alone is not enough; the view must also be a pane of this split view now.
    return state && state->collapsed && pane && pane->superview() == this;
}

CGFloat NSSplitView::minimumLength(NSView& pane) const
{
    // Zero lets a collapsed pane stay at no length and keeps its content's constraints from
    // reopening it in `adjustSubviews`.
    if (isSubviewCollapsed(&pane)) return 0;
    return std::max<CGFloat>(length(pane.fittingSize()), 0);
}

std::vector<CGFloat> NSSplitView::paneLengths() const
{
    std::vector<CGFloat> lengths;
    for (NSView* pane : subviews()) lengths.push_back(isSubviewCollapsed(pane) ? 0 : length(*pane));
    return lengths;
}

// Each pane fills the whole extent across the split. With 9-point dividers, lengths 100 and 191
// put side-by-side panes at 0 and 109. A collapsed pane still has its divider, so the user can
// pull it open again.
void NSSplitView::placePanes(const std::vector<CGFloat>& lengths)
{
    std::vector<NSView*> panes = subviews();
    CGFloat offset = 0, across = vertical_ ? bounds().size.height : bounds().size.width;
    for (std::size_t i = 0; i < panes.size() && i < lengths.size(); ++i) {
        CGFloat along = std::max<CGFloat>(lengths[i], 0);
        panes[i]->setFrame(vertical_ ? CGRect(offset, 0, along, across) : CGRect(0, offset, across, along));
        panes[i]->setHidden(isSubviewCollapsed(panes[i]));
        offset += along + dividerThickness();
    }
    placeDividerHandles();
    update();
}

CGFloat NSSplitView::positionOfDividerAtIndex(long index) const
{
    std::vector<CGFloat> lengths = paneLengths();
    CGFloat position = 0;
    // The divider before each later pane is added along with it: lengths 100 and 80 with thickness
    // 9 put divider 0 at 100 and divider 1 at 189.
    for (long i = 0; i <= index && i < long(lengths.size()); ++i) position += lengths[std::size_t(i)] + (i > 0 ? dividerThickness() : 0);
    return position;
}

CGRect NSSplitView::dividerRect(std::size_t index) const
{
    CGFloat position = positionOfDividerAtIndex(long(index));
    CGFloat thickness = dividerThickness();
    return vertical_ ? CGRect(position, 0, thickness, bounds().size.height)
                     : CGRect(0, position, bounds().size.width, thickness);
}

long NSSplitView::dividerAt(CGPoint point) const
{
    std::size_t count = subviews().size();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // A thin divider is hard to hit; the grip reaches a little beyond it.
        CGRect grip = dividerRect(i);
        // At thickness 1 the slack is 2 on each side, a grip of 5; at thickness 9 it is 0.
        CGFloat slack = std::max<CGFloat>(0, (5 - dividerThickness()) / 2);
        grip = vertical_ ? grip.insetBy(-slack, 0) : grip.insetBy(0, -slack);
        if (grip.contains(point)) return long(i);
    }
    return -1;
}

CGFloat NSSplitView::minPossiblePositionOfDividerAtIndex(long index) const
{
    std::vector<NSView*> panes = subviews();
    if (index < 0 || std::size_t(index) + 1 >= panes.size()) return 0;
    // The pane before the divider starts right after the previous divider, or at 0 for the first
    // one.
    CGFloat start = index > 0 ? positionOfDividerAtIndex(index - 1) + dividerThickness() : 0;
    return start + minimumLength(*panes[std::size_t(index)]);
}

CGFloat NSSplitView::maxPossiblePositionOfDividerAtIndex(long index) const
{
    std::vector<NSView*> panes = subviews();
    if (index < 0 || std::size_t(index) + 1 >= panes.size()) return 0;
    CGFloat end = std::size_t(index) + 2 < panes.size() ? positionOfDividerAtIndex(index + 1) : extent();
    // With an extent of 300, thickness 9 and a last pane of at least 50, the last divider can go
    // to 300 - 9 - 50 = 241.
    return end - dividerThickness() - minimumLength(*panes[std::size_t(index) + 1]);
}

// Resizes just the two panes beside the divider, so the other dividers stay where they are. In an
// extent of 300 with thickness 9, position 120 gives lengths 120 and 171. An index without a
// divider is ignored.
void NSSplitView::setPosition(CGFloat position, long dividerIndex)
{
    std::vector<NSView*> panes = subviews();
    if (dividerIndex < 0 || std::size_t(dividerIndex) + 1 >= panes.size()) return;
    std::size_t i = std::size_t(dividerIndex);
    CGFloat low = minPossiblePositionOfDividerAtIndex(dividerIndex);
    CGFloat high = maxPossiblePositionOfDividerAtIndex(dividerIndex);
    // When both minimums cannot be met, the leading pane keeps its own.
    position = std::max(std::min(position, high), low);
    std::vector<CGFloat> lengths = paneLengths();
    CGFloat start = i > 0 ? positionOfDividerAtIndex(dividerIndex - 1) + dividerThickness() : 0;
    CGFloat end = i + 2 < panes.size() ? positionOfDividerAtIndex(dividerIndex + 1) : extent();
    lengths[i] = position - start;
    lengths[i + 1] = end - dividerThickness() - position;
    // A collapsed pane has a minimum of 0, so dragging its divider gives it some length; it must
    // count as open before `placePanes`, which would otherwise keep it hidden.
    for (std::size_t k : {i, i + 1})
        if (lengths[k] > 0) paneState(*panes[k]).collapsed = false;
    placePanes(lengths);
    save();
}

CGSize NSSplitView::intrinsicContentSize() const
{
    std::vector<NSView*> panes = subviews();
    if (panes.empty()) return NSView::intrinsicContentSize();
    // Collapsed panes add no length of their own, but their dividers still count: open minimums of
    // 50 and 70 with one 9-point divider make 129.
    CGFloat along = dividerThickness() * CGFloat(panes.size() - 1), across = 0;
    for (NSView* pane : panes) {
        if (isSubviewCollapsed(pane)) continue;
        CGSize fitting = pane->fittingSize();
        along += std::max<CGFloat>(length(fitting), 0);
        across = std::max(across, vertical_ ? fitting.height : fitting.width);
    }
    return vertical_ ? CGSize(along, across) : CGSize(across, along);
}

// Scales the open panes to the room left beside the dividers, then repairs those that fell below
// their minimum. With 300 points, a 9-point divider and lengths 100 and 200, 291 are available and
// the panes get 97 and 194. If the first needs 120, it takes the missing 23 from the second,
// leaving 171.
void NSSplitView::adjustSubviews()
{
    // Answers the request that adding or removing a pane left for `layout`.
    needsAdjust_ = false;
    std::vector<NSView*> panes = subviews();
    if (panes.empty()) return;
    CGFloat available = std::max<CGFloat>(extent() - dividerThickness() * CGFloat(panes.size() - 1), 0);
    std::vector<CGFloat> lengths = paneLengths();
    std::size_t open = 0;
    for (NSView* pane : panes) open += isSubviewCollapsed(pane) ? 0 : 1;
    CGFloat total = std::accumulate(lengths.begin(), lengths.end(), CGFloat(0));
    for (std::size_t i = 0; i < panes.size(); ++i) {
        if (isSubviewCollapsed(panes[i])) continue;
        // Without any length to scale, the open panes share the room equally.
        lengths[i] = total > 0 ? lengths[i] * available / total : (open ? available / CGFloat(open) : 0);
    }
    // A pane scaled below its minimum takes the shortfall from the panes after it, then from those before.
    for (std::size_t i = 0; i < panes.size(); ++i) {
        CGFloat shortfall = minimumLength(*panes[i]) - lengths[i];
        for (std::size_t step = 1; shortfall > 0 && step < panes.size(); ++step) {
            // The modulo wraps past the last pane to those in front, so the later panes are asked
            // first.
            std::size_t k = (i + step) % panes.size();
            // A pane gives no more than it has above its own minimum. If all of them run out, the
            // shortfall remains and the panes together are longer than the split view.
            CGFloat spare = std::min(shortfall, lengths[k] - minimumLength(*panes[k]));
            if (spare <= 0) continue;
            lengths[k] -= spare;
            lengths[i] += spare;
            shortfall -= spare;
        }
    }
    placePanes(lengths);
}

void NSSplitView::didAddSubview(NSView*)
{
    invalidateIntrinsicContentSize();
    // The new pane gets its share in the next layout pass, so several panes added in a row are
    // spread once.
    needsAdjust_ = true;
    setNeedsLayout(true);
    placeDividerHandles();
}

void NSSplitView::willRemoveSubview(NSView* view)
{
    // Entries are keyed by address; a stale one would pass its collapse state to a view that is
    // added again or created at the same address.
    std::erase_if(panes_, [view](const auto& entry) { return entry.first == view; });
    needsAdjust_ = true;
    setNeedsLayout(true);
}

void NSSplitView::layout()
{
    // The split view places its panes itself: when its own size came from the engine in this pass, the
    // engine has not taken in the panes' new frames yet and would put them back.
    std::vector<std::pair<NSView*, CGRect>> placed;
    for (NSView* pane : subviews()) placed.emplace_back(pane, pane->frame());
    NSView::layout();
    // After a change of panes the remembered frames no longer fit together, so new ones are worked
    // out instead of putting the old ones back.
    if (needsAdjust_) {
        adjustSubviews();
        return;
    }
    for (const auto& [pane, frame] : placed)
        if (pane->superview() == this) pane->setFrame(frame);
}

void NSSplitView::setFrameSize(const CGSize& size)
{
    CGSize old = frame().size;
    NSView::setFrameSize(size);
    // The sizes are compared after the base call, so the panes are left alone when the frame did
    // not really change.
    if (frame().size == old) return;
    if (delegate_) delegate_->splitViewResizeSubviewsWithOldSize(*this, old);
    else adjustSubviews();
    // Comes after the spreading above, so that saved sizes replace it once there is an extent to
    // fit them into.
    if (restorePending_ && extent() > 0) restore();
}

namespace {

// The lengths of the panes once `pane` has collapsed into, or expanded out of, its neighbour.
std::vector<CGFloat> collapsedLengths(std::vector<CGFloat> lengths, std::size_t pane, bool collapse, CGFloat expanded)
{
    // The next pane is the partner, and for the last pane the one before it. Callers make sure
    // there are at least two panes, or the index would wrap below zero.
    std::size_t neighbour = pane + 1 < lengths.size() ? pane + 1 : pane - 1;
    if (collapse) {
        lengths[neighbour] += lengths[pane];
        lengths[pane] = 0;
    } else {
        // Expanding takes at most what the neighbour has: a pane that was 100 long beside a
        // neighbour of 60 gets 60.
        CGFloat given = std::min(expanded, lengths[neighbour]);
        lengths[neighbour] -= given;
        lengths[pane] = given;
    }
    return lengths;
}

} // namespace

// Ignores a view that is not a pane here, a lone pane, and a pane already in the wanted state.
void NSSplitView::setSubviewCollapsed(NSView& pane, bool collapsed)
{
    std::vector<NSView*> panes = subviews();
    auto found = std::find(panes.begin(), panes.end(), &pane);
    if (panes.size() < 2 || found == panes.end() || isSubviewCollapsed(&pane) == collapsed) return;
    std::size_t index = std::size_t(found - panes.begin());
    Pane& state = paneState(pane);
    // During an animated collapse the pane is already partly squeezed, so the length noted when
    // that began is kept.
    if (collapsed && !state.collapsing) state.expandedLength = length(pane);
    std::vector<CGFloat> target = collapsedLengths(paneLengths(), index, collapsed, state.expandedLength);
    state.collapsed = collapsed;
    state.collapsing = false;
    placePanes(target);
    invalidateIntrinsicContentSize();
    save();
}

void NSSplitViewAnimator::setSubviewCollapsed(NSView& pane, bool collapsed)
{
    if (auto step = split_.collapseStep({}, pane, collapsed)) animateProgress("collapse", std::move(step));
}

// Works out the start and end lengths now and returns a function that places the panes between
// them. From 200 to 0, progress 0.25 gives 150. The split view must outlive that function, which
// holds its address.
std::function<void(CGFloat)> NSSplitView::collapseStep(Badge<NSSplitViewAnimator>, NSView& pane, bool collapsed)
{
    std::vector<NSView*> panes = subviews();
    auto found = std::find(panes.begin(), panes.end(), &pane);
    if (panes.size() < 2 || found == panes.end() || isSubviewCollapsed(&pane) == collapsed) return nullptr;
    std::size_t index = std::size_t(found - panes.begin());
    Pane& state = paneState(pane);
    // A collapse asked for again while one runs keeps the size the pane had before the first.
    if (collapsed && !state.collapsing) state.expandedLength = length(pane);
    state.collapsing = collapsed;
    // Read before an expanding pane is marked open below, so that it starts from 0.
    std::vector<CGFloat> from = paneLengths();
    std::vector<CGFloat> to = collapsedLengths(from, index, collapsed, state.expandedLength);
    // An expanding pane shows from the start; a collapsing one hides at the end.
    if (!collapsed) {
        state.collapsed = false;
        invalidateIntrinsicContentSize();
    }
    const NSView* paneKey = &pane;
    return [this, from, to, paneKey, collapsed](CGFloat progress) {
        std::vector<CGFloat> lengths(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) lengths[i] = from[i] + (to[i] - from[i]) * progress;
        if (progress >= 1 && collapsed) {
            // The state is looked up again because entries added or erased since may have moved
            // it.
            Pane& done = paneState(*paneKey);
            done.collapsed = true;
            done.collapsing = false;
            invalidateIntrinsicContentSize();
        }
        placePanes(lengths);
        // A step runs from the animation's timer, outside any layout pass: what the panes hold follows them now.
        // A pane on its way to collapsing is squeezed below what its content needs: it is laid out once it is
        // hidden, at the end, and the others at every step.
        if (progress >= 1 || !collapsed) {
            layoutSubtreeIfNeeded();
        } else {
            for (NSView* shown : subviews())
                if (shown != paneKey) shown->layoutSubtreeIfNeeded();
        }
        // Sizes on the way are not saved, just the final ones.
        if (progress >= 1) save();
    };
}

// Matches the number of handles to the dividers and moves each over its grip, the same area that
// `dividerAt` accepts. A plain QWidget ignores mouse presses, so Qt passes them on to the split
// view.
void NSSplitView::placeDividerHandles()
{
    // Subtracting from an unsigned 0 would wrap, hence the test for no panes.
    std::size_t count = subviews().size() > 0 ? subviews().size() - 1 : 0;
    while (handles_.size() > count) {
        delete handles_.back();
        handles_.pop_back();
    }
    while (handles_.size() < count) {
        auto* handle = new QWidget(this);
        handle->setAttribute(Qt::WA_NoSystemBackground);
        handle->show();
        handles_.push_back(handle);
    }
    for (std::size_t i = 0; i < count; ++i) {
        CGRect grip = dividerRect(i);
        CGFloat slack = std::max<CGFloat>(0, (5 - dividerThickness()) / 2);
        grip = vertical_ ? grip.insetBy(-slack, 0) : grip.insetBy(0, -slack);
        handles_[i]->setGeometry(widgetGeometryForFrame(grip));
        handles_[i]->setCursor(vertical_ ? Qt::SplitHCursor : Qt::SplitVCursor);
        // Panes added after a handle would lie above it and hide its cursor.
        handles_[i]->raise();
    }
}

void NSSplitView::mouseDown(const NSEvent& event)
{
    CGPoint point = convertPointFromView(event.locationInWindow(), nullptr);
    dragged_ = dividerAt(point);
    if (dragged_ < 0) return NSView::mouseDown(event);
    // Remembers where on the divider the press landed, so it does not jump to the pointer: pressed
    // at 104 with the divider at 100, a drag to 154 moves it to 150.
    dragOffset_ = (vertical_ ? point.x : point.y) - positionOfDividerAtIndex(dragged_);
}

void NSSplitView::mouseDragged(const NSEvent& event)
{
    if (dragged_ < 0) return NSView::mouseDragged(event);
    CGPoint point = convertPointFromView(event.locationInWindow(), nullptr);
    setPosition((vertical_ ? point.x : point.y) - dragOffset_, dragged_);
}

void NSSplitView::mouseUp(const NSEvent& event)
{
    if (dragged_ < 0) return NSView::mouseUp(event);
    dragged_ = -1;
}

void NSSplitView::setAutosaveName(std::string name)
{
    autosaveName_ = std::move(name);
    // `restore` can return early, with an empty name or nothing saved, and would leave the wait
    // for an earlier name standing.
    restorePending_ = false;
    restore();
}

void NSSplitView::save() const
{
    if (autosaveName_.empty() || restoring_) return;
    AnyArray frames;
    for (NSView* pane : subviews()) {
        CGRect f = pane->frame();
        std::ostringstream text;
        // One string for each pane, in order, such as "0, 0, 100, 200, NO", the last field telling
        // whether it is collapsed.
        text << f.origin.x << ", " << f.origin.y << ", " << f.size.width << ", " << f.size.height << ", "
             << (isSubviewCollapsed(pane) ? "YES" : "NO");
        frames.push_back(Any::string(text.str()));
    }
    NSUserDefaults::standard()->setObject(Any::array(std::move(frames)), defaultsKey(autosaveName_));
}

// Reads and checks every saved entry before it touches a pane, so a malformed one leaves the
// layout as it was. A different number of panes also drops the saved sizes.
void NSSplitView::restore()
{
    if (autosaveName_.empty()) return;
    auto saved = NSUserDefaults::standard()->arrayForKey(defaultsKey(autosaveName_));
    std::vector<NSView*> panes = subviews();
    if (!saved || saved->size() != panes.size()) return;
    std::vector<CGFloat> lengths;
    std::vector<bool> collapsed;
    for (const Any& entry : *saved) {
        const std::string* text = entry.stringValue();
        if (!text) return;
        std::istringstream fields(*text);
        CGFloat x = 0, y = 0, width = 0, height = 0;
        char comma = 0;
        std::string flag;
        if (!(fields >> x >> comma >> y >> comma >> width >> comma >> height >> comma >> flag)) return;
        if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0) return;
        lengths.push_back(vertical_ ? width : height);
        collapsed.push_back(flag == "YES");
    }
    // Sizes given to a split view of no size would all shrink to nothing.
    restorePending_ = extent() <= 0;
    if (restorePending_) return;
    for (std::size_t i = 0; i < panes.size(); ++i) {
        Pane& state = paneState(*panes[i]);
        // A collapsed pane was saved without a useful length, so its present one is kept for when
        // it is expanded.
        if (collapsed[i] && !state.collapsed) state.expandedLength = length(*panes[i]);
        state.collapsed = collapsed[i];
        if (collapsed[i]) lengths[i] = 0;
    }
    restoring_ = true;
    placePanes(lengths);
    // The sizes may come from a split view of another extent; they are placed first because
    // `adjustSubviews` scales the frames it finds.
    adjustSubviews();
    invalidateIntrinsicContentSize();
    restoring_ = false;
    restoredFromDefaults_ = true;
}
