#pragma once
// A segmented control: one checkable Qt tool button a segment, in a button group. A click selects by the
// tracking mode and sends the action; the distribution decides how the segments share the width. The style
// is kept as a value.

#include "AppKitQt/NSControl.h"

#include <string>
#include <vector>

class QButtonGroup;
class QToolButton;

class NSSegmentedControl : public NSControl {
public:
    enum class SwitchTracking : unsigned long { selectOne = 0, selectAny = 1, momentary = 2, momentaryAccelerator = 3 };
    enum class Style : long {
        automatic = 0,
        rounded = 1,
        texturedRounded = 2,
        roundRect = 3,
        texturedSquare = 4,
        capsule = 5,
        smallSquare = 6,
        separated = 8,
    };
    enum class Distribution : long { fit = 0, fill = 1, fillEqually = 2, fillProportionally = 3 };

    explicit NSSegmentedControl(const CGRect& frame = CGRect());

    // A control of one segment a label, sized to fit; the caller owns it until it is added to a view.
    static NSSegmentedControl* segmentedControlWithLabels(const std::vector<std::string>& labels,
                                                          SwitchTracking trackingMode, ActionTarget* target,
                                                          std::optional<Selector> action);

    long segmentCount() const { return long(segments_.size()); }
    // New segments are empty and enabled; dropped ones take their selection with them.
    void setSegmentCount(long count);

    // Segment indexes outside the count are ignored; readers answer the defaults for them.
    std::string labelForSegment(long segment) const;
    void setLabel(const std::string& label, long segment);
    // 0 sizes the segment to its label.
    CGFloat widthForSegment(long segment) const;
    void setWidth(CGFloat width, long segment);
    using NSControl::isEnabled;
    using NSControl::setEnabled;
    bool isEnabledForSegment(long segment) const;
    void setEnabled(bool enabled, long segment);
    bool isSelectedForSegment(long segment) const;
    // Selecting one segment of a select-one control deselects the others.
    void setSelected(bool selected, long segment);

    // The segment last selected, -1 for none; a momentary control selects the clicked one only while its
    // action runs.
    long selectedSegment() const { return selectedSegment_; }
    void setSelectedSegment(long segment);

    SwitchTracking trackingMode() const { return tracking_; }
    void setTrackingMode(SwitchTracking mode);
    Style segmentStyle() const { return style_; }
    void setSegmentStyle(Style style) { style_ = style; }
    Distribution segmentDistribution() const { return distribution_; }
    void setSegmentDistribution(Distribution distribution);

    CGSize intrinsicContentSize() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Segment {
        std::string label;
        CGFloat width = 0;
        bool enabled = true;
        bool selected = false;
        QToolButton* button = nullptr;
    };

    bool isSegment(long segment) const { return segment >= 0 && segment < segmentCount(); }
    bool isMomentary() const;
    CGFloat naturalWidth(const Segment& segment) const;
    void clicked(int segment);
    // Shows the model in the buttons and places them.
    void refresh();

    std::vector<Segment> segments_;
    long selectedSegment_ = -1;
    SwitchTracking tracking_ = SwitchTracking::selectOne;
    Style style_ = Style::automatic;
    Distribution distribution_ = Distribution::fill;
    QButtonGroup* group_;
};
