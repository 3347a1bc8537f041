#pragma once
// A scroller of an AppKit scroll view: its attributes are read and checked; it writes no code, since
// its scroll view makes it unencodable.

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"

namespace ondrix {

class BoolProperty;

class ScrollerElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSScroller"; }
    std::string defaultTypeID() const override { return "Scroller"; }

    const std::shared_ptr<BoolProperty>& horizontal() const { return horizontal_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

protected:
    // The frame is not written.
    void didProcess() override;

private:
    std::shared_ptr<BoolProperty> horizontal_;
};

}  // namespace ondrix
