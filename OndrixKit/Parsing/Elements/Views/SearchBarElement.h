#pragma once
// A "searchBar": a UISearchBar with its texts, styles, button switches, images and scope button titles.

#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/CatalogVariationElement.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"

namespace ondrix {

class StringProperty;
class TextInputTraitsElement;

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
    // The "textInputTraits" child, written on the search bar.
    const std::shared_ptr<TextInputTraitsElement>& textInputTraits() const { return textInputTraits_; }

    std::string defaultTypeID() const override { return "SearchBar"; }
    // "UISearchBar" on iOS and tvOS; the current super class elsewhere.
    std::string systemClassName() const override;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // The traits of a search bar that is the generated class are written without a receiver.
    void prepare(FileUnitContext& context) override;
    // A SearchBarElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> catalog_;
    std::shared_ptr<TextInputTraitsElement> textInputTraits_;
};

// Hands the search bar's variable to its text input traits, then encodes it as a view.
class SearchBarElementEncoder : public ViewElementEncoder {
public:
    SearchBarElementEncoder(std::shared_ptr<SearchBarElement> element, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix
