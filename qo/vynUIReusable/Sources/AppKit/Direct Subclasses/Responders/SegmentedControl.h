#pragma once
// The library's segmented control, with factories of one setting and a way to append a segment; and the
// descriptions of the control's enumerations for logs.

#include "AppKitQt/NSSegmentedControl.h"

#include <array>
#include <memory>
#include <string>

namespace qo {

class SegmentedControl : public NSSegmentedControl {
public:
    using NSSegmentedControl::NSSegmentedControl;

    // A control of the class named, with a zero frame and the one setting.
    template <class S = SegmentedControl>
    static std::unique_ptr<S> make(SwitchTracking trackingMode)
    {
        auto control = std::make_unique<S>();
        control->setTrackingMode(trackingMode);
        return control;
    }
    template <class S = SegmentedControl>
    static std::unique_ptr<S> make(Style segmentStyle)
    {
        auto control = std::make_unique<S>();
        control->setSegmentStyle(segmentStyle);
        return control;
    }
    template <class S = SegmentedControl>
    static std::unique_ptr<S> make(Distribution segmentDistribution)
    {
        auto control = std::make_unique<S>();
        control->setSegmentDistribution(segmentDistribution);
        return control;
    }

    // One more segment at the end, labelled.
    void appendSegment(const std::string& label);
};

// Every case, in listing order.
inline constexpr std::array<NSSegmentedControl::SwitchTracking, 4> allSegmentTrackingModes{
    NSSegmentedControl::SwitchTracking::selectOne, NSSegmentedControl::SwitchTracking::selectAny,
    NSSegmentedControl::SwitchTracking::momentary, NSSegmentedControl::SwitchTracking::momentaryAccelerator};
inline constexpr std::array<NSSegmentedControl::Distribution, 4> allSegmentDistributions{
    NSSegmentedControl::Distribution::fill, NSSegmentedControl::Distribution::fillEqually,
    NSSegmentedControl::Distribution::fillProportionally, NSSegmentedControl::Distribution::fit};
inline constexpr std::array<NSSegmentedControl::Style, 8> allSegmentStyles{
    NSSegmentedControl::Style::automatic,      NSSegmentedControl::Style::rounded,
    NSSegmentedControl::Style::roundRect,      NSSegmentedControl::Style::texturedSquare,
    NSSegmentedControl::Style::smallSquare,    NSSegmentedControl::Style::separated,
    NSSegmentedControl::Style::texturedRounded, NSSegmentedControl::Style::capsule};

// The case name; a value without a case reads "Unknown".
std::string description(NSSegmentedControl::SwitchTracking mode);
std::string description(NSSegmentedControl::Distribution distribution);
std::string description(NSSegmentedControl::Style style);

}  // namespace qo
