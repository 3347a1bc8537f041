#pragma once
// The "datePicker" of UIKit documents: a UIDatePicker with its mode, intervals, dates and locale.

#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"
#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix::UK {

class DatePickerElement : public UKControlElement {
public:
    // "datePickerMode": time, date, dateAndTime or countDownTimer.
    class DatePickerModeProperty : public EnumerationProperty {
    public:
        DatePickerModeProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // A "locale" child: Locale(identifier: "…"); without "localeIdentifier" the identifier is empty and
    // missedAttribute is recorded.
    class LocaleProperty : public KeyedElementProperty {
    public:
        using KeyedElementProperty::KeyedElementProperty;

        const std::string& localeIdentifier() const { return localeIdentifier_; }

        std::vector<AttributeType> acceptedKeys() const override;
        SourceCode value(const EncodingContext& context) override;
        using KeyedElementProperty::value;
        // With an identifier the line is written even when the node holds other attributes.
        std::vector<CodeUnitPtr> codeUnits(const EncodingContext& context) override;

    protected:
        void didValidate() override;

    private:
        std::string localeIdentifier_;
    };

    using UKControlElement::UKControlElement;

    std::string systemClassName() const override { return "UIDatePicker"; }
    std::string defaultTypeID() const override { return "DatePicker"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
};

}  // namespace ondrix::UK
