/*
 * Keeps a model of segments (label, width, enabled and selected flags), each paired with a Qt
 * button, and copies it one way into the buttons. Setters change the model and then call
 * `refresh`, which updates and places the buttons. A click comes back through the button group as
 * a segment index, changes the model and sends the action. Segments are added and dropped only at
 * the end, so a button's group id stays equal to its index.
 */
#include "AppKitQt/NSSegmentedControl.h"

#include "AppKitGui/QtConversions.h"

#include <QButtonGroup>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The widths of segments of these natural widths in a control `width` wide.
std::vector<CGFloat> distributedWidths(const std::vector<CGFloat>& natural, CGFloat width,
                                       NSSegmentedControl::Distribution distribution)
{
    using Distribution = NSSegmentedControl::Distribution;
    std::vector<CGFloat> widths = natural;
    // Leaves early because the equal shares below divide by the count.
    if (natural.empty()) return widths;
    CGFloat total = std::accumulate(natural.begin(), natural.end(), CGFloat(0));
    auto count = CGFloat(natural.size());
    switch (distribution) {
    case Distribution::fit: break;
    case Distribution::fill:
        // Shares spare room equally but never shrinks: 40 and 60 in 140 become 60 and 80, while in
        // 80 they stay 40 and 60 and run past the edge.
        if (width > total)
            for (CGFloat& w : widths) w += (width - total) / count;
        break;
    case Distribution::fillEqually:
        // Ignores the natural widths: 40 and 60 in 140 become 70 and 70.
        for (CGFloat& w : widths) w = width / count;
        break;
    case Distribution::fillProportionally:
        // Scales both up and down: 40 and 60 in 150 become 60 and 90, in 50 they become 20 and 30.
        // The check avoids dividing by a zero total.
        if (total > 0)
            for (CGFloat& w : widths) w *= width / total;
        break;
    }
    return widths;
}

} // namespace

NSSegmentedControl::NSSegmentedControl(const CGRect& frame) : NSControl(frame), group_(new QButtonGroup(this))
{
    // `idClicked` comes from clicks and not from `setChecked`, so `refresh` can set the buttons
    // without sending actions.
    QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) { clicked(id); });
}

NSSegmentedControl* NSSegmentedControl::segmentedControlWithLabels(const std::vector<std::string>& labels,
                                                                   SwitchTracking trackingMode,
                                                                   ActionTarget* target,
                                                                   std::optional<Selector> action)
{
    auto* control = new NSSegmentedControl;
    // The count comes first, since `setLabel` ignores indexes that have no segment yet.
    control->setSegmentCount(long(labels.size()));
    for (std::size_t i = 0; i < labels.size(); ++i) control->setLabel(labels[i], long(i));
    control->setTrackingMode(trackingMode);
    control->setTarget(target);
    control->setAction(std::move(action));
    // Sized last, when the buttons hold their labels and can be measured.
    control->setFrameSize(control->intrinsicContentSize());
    return control;
}

void NSSegmentedControl::setSegmentCount(long count)
{
    // A negative count empties the control.
    count = std::max(0L, count);
    while (segmentCount() > count) {
        // A deleted button leaves its parent and its group by itself.
        delete segments_.back().button;
        segments_.pop_back();
    }
    while (segmentCount() < count) {
        Segment segment;
        segment.button = new QToolButton(this);
        segment.button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Qt keeps a child added to an already visible parent hidden until it is shown.
        segment.button->show();
        group_->addButton(segment.button, int(segments_.size()));
        segments_.push_back(segment);
    }
    // With segment 4 selected, a cut to 3 segments leaves no selection.
    if (selectedSegment_ >= count) selectedSegment_ = -1;
    invalidateIntrinsicContentSize();
    refresh();
}

std::string NSSegmentedControl::labelForSegment(long segment) const
{
    return isSegment(segment) ? segments_[std::size_t(segment)].label : std::string();
}

void NSSegmentedControl::setLabel(const std::string& label, long segment)
{
    if (!isSegment(segment)) return;
    segments_[std::size_t(segment)].label = label;
    invalidateIntrinsicContentSize();
    refresh();
}

CGFloat NSSegmentedControl::widthForSegment(long segment) const
{
    return isSegment(segment) ? segments_[std::size_t(segment)].width : 0;
}

void NSSegmentedControl::setWidth(CGFloat width, long segment)
{
    if (!isSegment(segment)) return;
    // A negative width becomes 0, which sizes the segment to its label.
    segments_[std::size_t(segment)].width = std::max<CGFloat>(0, width);
    invalidateIntrinsicContentSize();
    refresh();
}

bool NSSegmentedControl::isEnabledForSegment(long segment) const
{
    return isSegment(segment) && segments_[std::size_t(segment)].enabled;
}

void NSSegmentedControl::setEnabled(bool enabled, long segment)
{
    if (!isSegment(segment)) return;
    // Separate from the enabled state of the whole control, which `clicked` checks as well.
    segments_[std::size_t(segment)].enabled = enabled;
    refresh();
}

bool NSSegmentedControl::isSelectedForSegment(long segment) const
{
    return isSegment(segment) && segments_[std::size_t(segment)].selected;
}

void NSSegmentedControl::setSelected(bool selected, long segment)
{
    if (!isSegment(segment)) return;
    // The others are cleared only when a segment is being selected; deselecting one leaves their
    // flags alone.
    if (selected && tracking_ == SwitchTracking::selectOne)
        for (Segment& other : segments_) other.selected = false;
    segments_[std::size_t(segment)].selected = selected;
    if (selected) selectedSegment_ = segment;
    else if (selectedSegment_ == segment) selectedSegment_ = -1;
    refresh();
}

void NSSegmentedControl::setSelectedSegment(long segment)
{
    // Every index outside the count, not just -1, falls through to clearing the selection.
    if (isSegment(segment)) {
        setSelected(true, segment);
        return;
    }
    if (tracking_ == SwitchTracking::selectOne)
        for (Segment& other : segments_) other.selected = false;
    selectedSegment_ = -1;
    refresh();
}

void NSSegmentedControl::setTrackingMode(SwitchTracking mode)
{
    tracking_ = mode;
    if (isMomentary()) {
        for (Segment& segment : segments_) segment.selected = false;
        selectedSegment_ = -1;
    } else if (mode == SwitchTracking::selectOne) {
        // Of several segments selected under select-any, only the last selected survives: with 0
        // and 2 on and 2 the latest, 2 stays. The index is the element's offset in the vector's
        // contiguous storage.
        for (Segment& segment : segments_) segment.selected = long(&segment - segments_.data()) == selectedSegment_;
    }
    refresh();
}

void NSSegmentedControl::setSegmentDistribution(Distribution distribution)
{
    distribution_ = distribution;
    refresh();
}

bool NSSegmentedControl::isMomentary() const
{
    return tracking_ == SwitchTracking::momentary || tracking_ == SwitchTracking::momentaryAccelerator;
}

CGFloat NSSegmentedControl::naturalWidth(const Segment& segment) const
{
    if (segment.width > 0) return segment.width;
    // The hint follows the text now in the button, so a new label counts only once `refresh` has
    // copied it there.
    return CGFloat(segment.button->sizeHint().width());
}

CGSize NSSegmentedControl::intrinsicContentSize() const
{
    CGFloat width = 0, height = 0;
    for (const Segment& segment : segments_) {
        width += naturalWidth(segment);
        height = std::max(height, CGFloat(segment.button->sizeHint().height()));
    }
    // Without segments a temporary button supplies the height, so an empty control is as tall as
    // one with an unlabelled button.
    if (segments_.empty()) height = CGFloat(QToolButton().sizeHint().height());
    return {width, height};
}

void NSSegmentedControl::clicked(int segment)
{
    if (!isSegment(segment) || !isEnabled()) return;
    Segment& clickedSegment = segments_[std::size_t(segment)];
    switch (tracking_) {
    case SwitchTracking::selectOne:
        for (Segment& other : segments_) other.selected = false;
        clickedSegment.selected = true;
        break;
    // Qt toggles a checkable button before it reports the click, so the button already holds the
    // new state.
    case SwitchTracking::selectAny: clickedSegment.selected = clickedSegment.button->isChecked(); break;
    case SwitchTracking::momentary:
    case SwitchTracking::momentaryAccelerator: break;
    }
    // Set before the action is sent, so that its handler can read which segment was clicked, even
    // in a momentary control.
    selectedSegment_ = segment;
    // The action may delete the control; the guarded pointer then turns null and the member access
    // after the call is skipped.
    QPointer<NSSegmentedControl> self(this);
    sendAction(action(), target());
    if (self && isMomentary()) selectedSegment_ = -1;
}

void NSSegmentedControl::refresh()
{
    bool checkable = !isMomentary();
    // An exclusive group keeps one button checked: open it while the model is copied in.
    group_->setExclusive(false);
    std::vector<CGFloat> natural;
    for (Segment& segment : segments_) {
        segment.button->setText(toQString(segment.label));
        segment.button->setCheckable(checkable);
        // A momentary control shows no segment as checked, whatever its flag says.
        segment.button->setChecked(checkable && segment.selected);
        segment.button->setEnabled(segment.enabled);
        // Measured after `setText`, because the natural width depends on the button's text.
        natural.push_back(naturalWidth(segment));
    }
    // Exclusivity returns only after all buttons are set; before that, checking one could uncheck
    // another.
    group_->setExclusive(tracking_ == SwitchTracking::selectOne);

    std::vector<CGFloat> widths = distributedWidths(natural, frame().size.width, distribution_);
    CGFloat x = 0;
    int height = int(std::lround(frame().size.height));
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        // Rounds the running edges and not each width, so neighbours meet without gaps or
        // overlaps. Three widths of 33.4 put the edges at 0, 33, 67 and 100, giving buttons of 33,
        // 34 and 33.
        int left = int(std::lround(x));
        x += widths[i];
        segments_[i].button->setGeometry(left, 0, int(std::lround(x)) - left, height);
    }
}

void NSSegmentedControl::resizeEvent(QResizeEvent* event)
{
    NSControl::resizeEvent(event);
    // The distribution depends on the frame's width, so the buttons are placed again at each
    // resize.
    refresh();
}
