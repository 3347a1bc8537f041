#pragma once
// The flow layout of a collection view of either toolkit: spacings, item and reference sizes, the
// section inset, pinned headers and footers, the scroll direction and the inset reference, each written
// on the layout's variable.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class CollectionViewFlowLayoutElement : public ObjectElement {
public:
    // "scrollDirection": only "horizontal" differs from the framework's default.
    class ScrollDirectionProperty : public EnumerationProperty {
    public:
        ScrollDirectionProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // "sectionInsetReference": ".fromLayoutMargins" or ".fromSafeArea".
    class SectionInsetReferenceProperty : public EnumerationProperty {
    public:
        SectionInsetReferenceProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using ObjectElement::ObjectElement;

    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "CollectionViewFlowLayout"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // The section inset and the four sizes; nothing else, and no fallback.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
};

}  // namespace ondrix
