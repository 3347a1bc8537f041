#pragma once
// The AppKit level indicator: its values, tick marks and style sit on its "levelIndicatorCell" and are
// written on the indicator; its fill colours are keyed children of the indicator itself.

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"

namespace ondrix {

class LevelIndicatorElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSLevelIndicator"; }
    std::string defaultTypeID() const override { return "LevelIndicator"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // The fill, warning and critical colours; other keyed children are those of every view.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // Adopts a "levelIndicatorCell" child as the indicator's cell.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

class LevelIndicatorCellElement : public CellElement {
public:
    using CellElement::CellElement;

    std::string systemClassName() const override { return "NSLevelIndicatorCell"; }
    std::string defaultTypeID() const override { return "LevelIndicatorCell"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

protected:
    // An "editable" setting is written on the indicator.
    void didProcess() override;
};

}  // namespace ondrix
