#pragma once
// The trait variations of UIKit controls and views that carry colours of their own: the view variation
// with a few keyed colours first; the catalog-carrying kind also reads images and hands them its catalog.

#include "OndrixKit/Parsing/Elements/Variations/ViewVariationElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"

#include <span>

namespace ondrix {

class StringProperty;

class UKColorVariationElement : public ViewVariationElement {
public:
    // The rows are the variation's own keyed colours; the rest goes to the tint and background colours.
    UKColorVariationElement(NodeRef node, ContextRef context, std::span<const KeyedRow> colorRows)
        : ViewVariationElement(std::move(node), std::move(context)), colorRows_(colorRows) {}

    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;

private:
    std::span<const KeyedRow> colorRows_;
};

// A variation with images: its own attribute rows, then "catalog" (never written), then the view
// variation's attributes; after the passes its images get its catalog.
class UKCatalogVariationElement : public UKColorVariationElement {
public:
    UKCatalogVariationElement(NodeRef node, ContextRef context, std::span<const KeyedRow> colorRows,
                              std::span<const AttributeRow> imageRows)
        : UKColorVariationElement(std::move(node), std::move(context), colorRows), imageRows_(imageRows) {}

    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

protected:
    void didProcess() override;

private:
    std::span<const AttributeRow> imageRows_;
    std::shared_ptr<StringProperty> catalog_;
};

}  // namespace ondrix
