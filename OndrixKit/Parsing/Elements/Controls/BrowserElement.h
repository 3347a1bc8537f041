#pragma once
// The AppKit browser: a control of attributes only, without a cell.

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class BrowserElement : public AKControlElement {
public:
    // "columnResizingType": only "auto"; anything else is unableToInitialize.
    class ColumnResizingTypeProperty : public EnumerationProperty {
    public:
        ColumnResizingTypeProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSBrowser"; }
    std::string defaultTypeID() const override { return "Browser"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix
