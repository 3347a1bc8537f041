#pragma once
// The variations whose images come from a catalog of their own: the "catalog" attribute is kept
// unwritten and handed to every image of the variation after the passes.

#include "OndrixKit/Parsing/Elements/Variations/ViewVariationElement.h"

namespace ondrix {

class StringProperty;

class CatalogVariationElement : public ViewVariationElement {
public:
    using ViewVariationElement::ViewVariationElement;

    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }

    // "catalog", then the view variation's attributes.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

protected:
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> catalog_;
};

}  // namespace ondrix
