#pragma once
// A "searchBar": a UISearchBar with its texts, styles, button switches, images and scope button titles.

#include "OndrixKit/Parsing/Elements/Bars/CatalogVariationElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"

namespace ondrix {

class StringProperty;

class SearchBarElement : public UKViewElement {
public:
    // "scopeButtonTitles": its strings written as one list, "scopeButtonTitles = ["One", "Two"]".
    class ScopeButtonTitlesElement : public TransientPropertyElement {
    public:
        using TransientPropertyElement::TransientPropertyElement;

        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
        std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;
    };
    class SearchBarVariationElement : public CatalogVariationElement {
    public:
        using CatalogVariationElement::CatalogVariationElement;

        std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
        std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    };

    using UKViewElement::UKViewElement;

    // The "catalog" attribute, handed to the bar's images.
    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }

    std::string defaultTypeID() const override { return "SearchBar"; }
    // "UISearchBar" on iOS and tvOS; the current super class elsewhere.
    std::string systemClassName() const override;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> catalog_;
};

}  // namespace ondrix
