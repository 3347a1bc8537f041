#pragma once
// The UIKit bar items: the base shared by bar button items and tab bar items (title, images, the
// enabled and spring-loaded switches, the image insets, the runtime attributes), their image references,
// and the bar style that navigation bars, search bars, tab bars and toolbars share.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"

namespace ondrix {

class StringProperty;
class UserDefinedRuntimeAttributesElement;

class BarItemElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    // The "catalog" attribute, handed to the item's images.
    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }
    // The "userDefinedRuntimeAttributes" child, written on the item.
    std::shared_ptr<UserDefinedRuntimeAttributesElement> userDefinedRuntimeAttributes() const;

    std::string defaultTypeID() const override { return "BarItem"; }
    // "UIBarItem" on iOS and tvOS; the current super class elsewhere.
    std::string systemClassName() const override;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // The image insets of barItemInsetProperty.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> catalog_;
};

// An "inset" child keyed "imageInsets", "largeContentSizeImageInsets" or "landscapeImageInsets" (written
// as "landscapeImagePhoneInsets"); none for other children.
std::shared_ptr<Property> barItemInsetProperty(const Property::NodeRef& node, const std::string& key,
                                               const Element& element);

// An "imageReference" of a bar item: "landscapeImage" is written as "landscapeImagePhone".
class BarItemElementImageReferenceElement : public ImageReferenceElement {
public:
    using ImageReferenceElement::ImageReferenceElement;

    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;
};

// The units of a reference's image, its catalog, rendering mode and symbol scale copied onto it first,
// and its member taken from memberForKey when that names one for the key; none without an image.
std::vector<CodeUnitPtr> imageReferenceUnits(const ImageReferenceElement& reference, const EncodingContext& context,
                                             std::optional<std::string> (*memberForKey)(const std::string& key));

// Names a bar's items after it: "<bar>Item", or "<bar>Item1"… when there are several or when
// isNumbered is set.
template <class Item>
void nameItemsAfterBar(const std::vector<std::shared_ptr<Item>>& items, const Variable& bar, bool isNumbered = false)
{
    const std::string stem = bar.text() + "Item";
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->setVariable(Variable::value(items.size() == 1 && !isNumbered ? stem : stem + std::to_string(i + 1)));
}

// "barStyle": "black" or "blackTranslucent".
class BarStyleProperty : public EnumerationProperty {
public:
    BarStyleProperty(const Element& element, std::string value, const AttributeType& attribute);
};

}  // namespace ondrix
