#pragma once
// The cell of AppKit sliders and of table columns: every slider setting is a control property.

#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"

namespace ondrix {

class SliderCellElement : public CellElement {
public:
    // "tickMarkPosition" of slider and level-indicator cells: above, below, leading ("left"), trailing ("right").
    class TickMarkPositionProperty : public EnumerationProperty {
    public:
        TickMarkPositionProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // "sliderType": linear or circular.
    class SliderTypeProperty : public EnumerationProperty {
    public:
        SliderTypeProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using CellElement::CellElement;

    std::string systemClassName() const override { return "NSSliderCell"; }
    std::string defaultTypeID() const override { return "SliderCell"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

protected:
    // Marks the first tick-mark position and slider type as control properties.
    void didProcess() override;
};

}  // namespace ondrix
