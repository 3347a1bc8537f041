/*
 * Describes a flow layout through lookup tables: one for its attributes, one for its keyed
 * children and two for enumeration values. A lookup tries the table first; unmatched attributes
 * then go on to the object element, while keyed children have no second step. The enumeration
 * properties translate their document value while they are constructed. The class name depends on
 * the document's runtime, so the same tables serve both toolkits.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewFlowLayoutElement.h"

#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewLayoutElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKAutomaticSizeProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/EdgeInsetsProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

#include <array>
#include <string_view>

namespace ondrix {

namespace {

constexpr std::string_view flowLayoutFile = "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewFlowLayoutElement";

using Row = EnumerationProperty::Row;

// Each row pairs the document's value with the case name to write. A vertical direction has no row
// because it is the framework's default.
constexpr std::array scrollDirections = {Row{"horizontal", "horizontal"}};
// The names differ here, unlike the scroll direction: "safeArea" in the document becomes
// "fromSafeArea" in the code.
constexpr std::array sectionInsetReferences = {Row{"layoutMargins", "fromLayoutMargins"},
                                               Row{"safeArea", "fromSafeArea"}};

using Layout = CollectionViewFlowLayoutElement;

// Rows give the attribute name and the maker of its property. The automatic size row has a third
// entry because its document name differs from the layout's property: "automaticEstimatedItemSize"
// concerns "estimatedItemSize", which a "size" child can also supply. The "key" row claims that
// attribute here, so it becomes a non-encodable property and does not reach the fallback.
constexpr AttributeRow attributes[] = {
    {"minimumLineSpacing", attributeOf<FloatProperty>},
    {"sectionHeadersPinToVisibleBounds", attributeOf<BoolProperty>},
    {"sectionFootersPinToVisibleBounds", attributeOf<BoolProperty>},
    {"automaticEstimatedItemSize", attributeOf<UK::AutomaticSizeProperty>, "estimatedItemSize"},
    {"minimumInteritemSpacing", attributeOf<FloatProperty>},
    {"scrollDirection", attributeOf<Layout::ScrollDirectionProperty>},
    {"sectionInsetReference", attributeOf<Layout::SectionInsetReferenceProperty>},
    {"key", attributeOf<NonEncodableAttributeProperty>},
};

// Rows are tag, key and maker. "sectionInset" appears twice because the document may hold it as an
// "inset" or an "edgeInsets" node, and each tag needs its own property type; matching on the key
// alone would confuse them.
constexpr KeyedRow keyedChildren[] = {
    {"inset", "sectionInset", keyedOf<InsetProperty>},
    {"size", "footerReferenceSize", keyedOf<SizeProperty>},
    {"size", "headerReferenceSize", keyedOf<SizeProperty>},
    {"size", "itemSize", keyedOf<SizeProperty>},
    {"size", "estimatedItemSize", keyedOf<SizeProperty>},
    {"edgeInsets", "sectionInset", keyedOf<EdgeInsetsProperty>},
};

}  // namespace

CollectionViewFlowLayoutElement::ScrollDirectionProperty::ScrollDirectionProperty(const Element& element,
                                                                                  std::string value,
                                                                                  const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // Runs in the body, after the base has received the value it has to translate. The table has
    // static storage, so it outlives the property.
    mapValue({scrollDirections, flowLayoutFile, 79});
}

CollectionViewFlowLayoutElement::SectionInsetReferenceProperty::SectionInsetReferenceProperty(
    const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({sectionInsetReferences, flowLayoutFile, 93});
}

// AppKit and UIKit use different prefixes for the same layout, so the name is picked at call time
// from the runtime in the element's context.
std::string CollectionViewFlowLayoutElement::systemClassName() const
{
    return layoutClassName(*this, "NSCollectionViewFlowLayout", "UICollectionViewFlowLayout");
}

std::shared_ptr<Property> CollectionViewFlowLayoutElement::propertyForAttribute(const AttributeType& attribute,
                                                                                const std::string& value)
{
    // An empty pointer means that no row matched, and the attribute is then offered to the object
    // element.
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> CollectionViewFlowLayoutElement::propertyForKeyedNode(const NodeRef& node,
                                                                                const std::string& key)
{
    // The table's answer is final: a new keyed child of the layout has to be added as a row, since
    // no base class is asked.
    return propertyFromTable(keyedChildren, *this, node, key);
}

}  // namespace ondrix
