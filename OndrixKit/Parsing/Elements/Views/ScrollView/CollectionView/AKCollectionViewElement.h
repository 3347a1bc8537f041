#pragma once
// The "collectionView" of AppKit documents: an NSCollectionView with its selection flags, its layout
// object and its two background colours, written together as one "backgroundColors" list.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewElementEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

namespace ondrix {

class ColorProperty;

// "backgroundColors = [<primary>, <secondary>]": the colours that are set, the primary first.
class BackgroundColorsProperty : public EncodableProperty {
public:
    BackgroundColorsProperty(const Element& element, std::vector<std::shared_ptr<ColorProperty>> colors);

    const std::vector<std::shared_ptr<ColorProperty>>& colors() const { return colors_; }

    SourceCode value(const EncodingContext& context) override;

private:
    std::vector<std::shared_ptr<ColorProperty>> colors_;
};

class AKCollectionViewElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;

    // The last layout child; none without one.
    const std::shared_ptr<ObjectElement>& layout() const { return layout_; }
    void setLayout(std::shared_ptr<ObjectElement> layout) { layout_ = std::move(layout); }
    // The colours keyed "primaryBackgroundColor" and "secondaryBackgroundColor"; never written themselves.
    const std::shared_ptr<ColorProperty>& primaryBackgroundColor() const { return primaryBackgroundColor_; }
    void setPrimaryBackgroundColor(std::shared_ptr<ColorProperty> color) { primaryBackgroundColor_ = std::move(color); }
    const std::shared_ptr<ColorProperty>& secondaryBackgroundColor() const { return secondaryBackgroundColor_; }
    void setSecondaryBackgroundColor(std::shared_ptr<ColorProperty> color) { secondaryBackgroundColor_ = std::move(color); }

    std::string systemClassName() const override { return "NSCollectionView"; }
    std::string defaultTypeID() const override { return "CollectionView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // "collectionViewLayout = <layout>", sorted with the view's own statements; none without a layout.
    std::vector<CodeUnitPtr> additionalCodeUnits() override;
    // An AKCollectionViewElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // Leaves the layout to the encoder's naming and gathers the background colours.
    void didProcess() override;

private:
    std::shared_ptr<ObjectElement> layout_;
    std::shared_ptr<ColorProperty> primaryBackgroundColor_;
    std::shared_ptr<ColorProperty> secondaryBackgroundColor_;
};

using AKCollectionViewElementEncoder = CollectionViewElementEncoder<AKCollectionViewElement>;

}  // namespace ondrix
