/*
 * Maps a prototype cell's nodes to elements and properties. A view child becomes a content view
 * element, which drops its own variable during prepare and takes the name of the cell's property.
 * Attributes and sizes that serve the document alone still become properties, but with their
 * encodable trait cleared. Once the cell is processed, it is marked as defining a file.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewCellElement.h"

#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/ElementTraitEditing.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

void CollectionViewCellElement::CollectionViewCellContentViewElement::prepare(FileUnitContext& context)
{
    // Unregistered as well: a later registration of a view would otherwise rename it.
    clearTraits(*this, ElementTraits::definesVariable);
    UKViewElement::prepare(context);
    // Set after the base prepare, so this is the name that stands when the step ends, whatever the
    // base did with the variable.
    setVariable(Variable::value("contentView"));
}

// Joins two sources in a fixed order: with a direct view child A and a "subviews" child holding B
// and C, the result is A, B, C. Nothing removes duplicates, so a view found by both lookups would
// appear twice.
std::vector<std::shared_ptr<ViewElement>> CollectionViewCellElement::subviews() const
{
    auto views = elementsFor<ViewElement>();
    const auto listed = ViewElement::subviews();
    views.insert(views.end(), listed.begin(), listed.end());
    return views;
}

std::shared_ptr<Property> CollectionViewCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                          const std::string& value)
{
    if (attribute.attributeName() == "reuseIdentifier") {
        auto identifier = std::make_shared<StringProperty>(*this, value, attribute);
        // The property is still returned and so stays readable on the element; without its
        // encodable trait it is not written as a statement.
        clearTrait(*identifier, PropertyTraits::isEncodableProperty);
        return identifier;
    }
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> CollectionViewCellElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // Tag and key must both match: a "size" node under another key takes the general route below.
    if (node->tag().name() == "size" && key == "customSize") {
        auto size = makeProperty<SizeProperty>(*this, node, key);
        clearTrait(*size, PropertyTraits::isEncodableProperty);
        return size;
    }
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> CollectionViewCellElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    // Both tags give the same class, so either spelling ends up named `contentView`. Other tags go
    // straight to the general view lookup.
    if (tag == "view" || tag == "collectionViewCellContentView")
        return makeElement<CollectionViewCellContentViewElement>(node, context());
    return ViewElement::elementForNode(node);
}

void CollectionViewCellElement::didProcess()
{
    CollectionReusableViewElement::didProcess();
    // Adds to the traits left by the base step instead of replacing them, so it has to run after
    // that step.
    setTraits(traits() | ElementTraits::definesFileUnit);
}

}  // namespace ondrix
