#pragma once
// The AppKit date picker and its cell; the cell's settings are all written on the picker.

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

namespace ondrix {

class DateProperty;

namespace AK {

class DatePickerElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSDatePicker"; }
    std::string defaultTypeID() const override { return "DatePicker"; }

    // Adopts a "datePickerCell" child as the picker's cell.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

}  // namespace AK

class DatePickerCellElement : public CellElement {
public:
    // The "datePickerElements" child: which date and time parts the picker shows, as
    // "[.yearMonthDay, .hourMinute]" and the like.
    class DatePickerElementsProperty : public KeyedElementProperty {
    public:
        using KeyedElementProperty::KeyedElementProperty;

        bool processAttribute(const AttributeType& attribute, const std::string& value) override;
        SourceCode value(const EncodingContext& context) override;

    private:
        std::optional<bool> day_;
        std::optional<bool> month_;
        std::optional<bool> year_;
        std::optional<bool> second_;
        std::optional<bool> minute_;
        std::optional<bool> hour_;
    };

    using CellElement::CellElement;

    std::string systemClassName() const override { return "NSDatePickerCell"; }
    std::string defaultTypeID() const override { return "DatePickerCell"; }

    const std::shared_ptr<BoolProperty>& useCurrentDate() const { return useCurrentDate_; }
    const std::shared_ptr<DateProperty>& date() const { return date_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;

protected:
    // With useCurrentDate the date is the current one, whichever of the two the document gives first.
    void didProcess() override;

private:
    std::shared_ptr<BoolProperty> useCurrentDate_;
    std::shared_ptr<DateProperty> date_;
};

}  // namespace ondrix
