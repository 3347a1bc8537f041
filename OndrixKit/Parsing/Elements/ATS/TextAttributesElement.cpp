/*
 * Picks the property class for each keyed child from a table and handles the single attribute
 * "key" in a static helper. The helper takes the element as an argument instead of using this,
 * which lets unrelated element classes share it.
 */
#include "OndrixKit/Parsing/Elements/ATS/TextAttributesElement.h"

#include "OndrixKit/Parsing/Elements/ATS/Properties/FontDescriptionProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/OffsetProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

namespace {

// The two "color" rows share a tag and differ only in the key, so the key decides between text
// colour and shadow colour.
constexpr KeyedRow textAttributeRows[] = {
    {"fontDescription", "fontDescription", keyedOf<FontDescriptionProperty>},
    {"color", "textColor", keyedOf<ColorProperty>},
    {"color", "textShadowColor", keyedOf<ColorProperty>},
    {"offsetWrapper", "textShadowOffset", keyedOf<OffsetProperty>},
};

}  // namespace

std::shared_ptr<Property> TextAttributesElement::keyAttributeProperty(const Element& element,
                                                                     const AttributeType& attribute,
                                                                     const std::string& value)
{
    // A null result tells the caller that the attribute is not one handled here.
    if (attribute.attributeName() != "key")
        return nullptr;
    auto key = std::make_shared<AttributeProperty>(element, value, attribute);
    // The property starts as a plain AttributeProperty, so the trait is taken off before anyone
    // else sees it; otherwise "key" would count as something to write.
    clearTrait(*key, PropertyTraits::isEncodableProperty);
    return key;
}

std::shared_ptr<Property> TextAttributesElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    return keyAttributeProperty(*this, attribute, value);
}

std::shared_ptr<Property> TextAttributesElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    return propertyFromTable(textAttributeRows, *this, node, key);
}

}  // namespace ondrix
