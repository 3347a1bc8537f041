#pragma once
// The AppKit slider: its range, tick marks and type sit on its "sliderCell" and are written on the slider.

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"

namespace ondrix::AK {

class SliderElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSSlider"; }
    std::string defaultTypeID() const override { return "Slider"; }

    // Adopts a "sliderCell" child as the slider's cell.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

}  // namespace ondrix::AK
