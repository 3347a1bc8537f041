/*
 * Reads a navigation bar and its variations, and encodes the bar once its items have their names.
 * The bar tries its own tables and tags first and leaves the rest to the general view handling. It
 * keeps the "items" child so that its encoder can rename the navigation items before any view code
 * is produced. The image and bar tint tables are shared with the variation element, while image
 * references choose their member through imageMember().
 */
#include "OndrixKit/Parsing/Elements/Views/BarItems/NavigationBarElement.h"

#include "OndrixKit/Parsing/Elements/ATS/TextAttributesElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/BarItemElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NavigationItemElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

namespace {

// Read by the bar and by its variations, so a row added here takes effect in both. An image that
// can also arrive as an image reference must be listed in imageMember() as well.
constexpr AttributeRow imageRows[] = {
    {"shadowImage", attributeOf<ImageProperty>},
    {"backIndicatorImage", attributeOf<ImageProperty>},
    {"backIndicatorTransitionMaskImage", attributeOf<ImageProperty>},
};

// Read by the bar alone; a variation leaves these attributes to CatalogVariationElement.
constexpr AttributeRow barRows[] = {
    {"translucent", attributeOf<BoolProperty>, "isTranslucent", {}, nullptr, 1.0},
    {"largeTitles", attributeOf<BoolProperty>, "prefersLargeTitles"},
    {"barStyle", attributeOf<BarStyleProperty>},
};

// Shared by the bar and its variations, and tried before the more general keyed properties of
// each.
constexpr KeyedRow barTintRows[] = {
    {"color", "barTintColor", keyedOf<ColorProperty>},
};

// The accepted keys are already the member names, so "shadowImage" comes back unchanged; for any
// other key there is no member.
std::optional<std::string> imageMember(const std::string& key)
{
    if (key == "backIndicatorImage" || key == "backIndicatorTransitionMaskImage" || key == "shadowImage")
        return key;
    return std::nullopt;
}

}  // namespace

std::vector<std::shared_ptr<NavigationItemElement>> NavigationBarElement::ItemsElement::items() const
{
    return elementsFor<NavigationItemElement>();
}

std::shared_ptr<Element> NavigationBarElement::ItemsElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "navigationItem")
        return makeElement<NavigationItemElement>(node, context());
    // A child with another tag gives null, without asking the base class.
    return nullptr;
}

std::string NavigationBarElement::systemClassName() const
{
    // Only the two UIKit runtimes tested here get the fixed name; for any other runtime the answer
    // follows superClass().
    const auto runtime = context()->runtime();
    return runtime == TargetRuntime::iOS || runtime == TargetRuntime::tvOS ? "UINavigationBar" : superClass();
}

std::shared_ptr<Property> NavigationBarElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    if (auto property = propertyFromTable(imageRows, *this, attribute, value))
        return property;
    if (auto property = propertyFromTable(barRows, *this, attribute, value))
        return property;
    // Reached only when neither table has given a property, so the rows above take precedence over
    // the general view attributes.
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> NavigationBarElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(barTintRows, *this, node, key))
        return property;
    // Keys other than the bar tint go to the keyed property maker and not to UKViewElement.
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> NavigationBarElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    if (tag == "items") {
        // The list is both stored and returned: the encoder needs it later through items(). A
        // second "items" node would replace the stored list.
        items_ = makeElement<ItemsElement>(node, context());
        return items_;
    }
    // These three tags get element types suited to a bar, so they are tested before the base class
    // is asked.
    if (tag == "variation")
        return makeElement<NavigationBarVariationElement>(node, context());
    if (tag == "imageReference")
        return makeElement<NavigationBarImageReferenceElement>(node, context());
    if (tag == "textAttributes")
        return makeElement<TextAttributesElement>(node, context());
    return UKViewElement::elementForNode(node);
}

std::shared_ptr<ElementEncoderType> NavigationBarElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<NavigationBarElementEncoder>(
        std::static_pointer_cast<NavigationBarElement>(shared_from_this()), context);
}

NavigationBarElementEncoder::NavigationBarElementEncoder(std::shared_ptr<NavigationBarElement> element,
                                                         GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

void NavigationBarElementEncoder::encode()
{
    const auto bar = elementAs<NavigationBarElement>();
    // A bar without an "items" child has nothing to name and goes straight to the view encoding.
    // Otherwise the naming must come first, since code produced earlier would still use the items'
    // old variables.
    if (const auto& list = bar->items())
        nameItemsAfterBar(list->items(), bar->variable());
    ViewElementEncoder::encode();
}

std::shared_ptr<PropertyEncoderType> NavigationBarImageReferenceElement::makeEncoder(const EncodingContext& context)
{
    // The lambda holds the context by reference, so the context has to outlive the returned
    // encoder. The element is passed in as an argument and is not captured.
    return std::make_shared<BlockPropertyEncoder<NavigationBarImageReferenceElement>>(
        context, std::static_pointer_cast<NavigationBarImageReferenceElement>(shared_from_this()),
        [&context](const std::shared_ptr<NavigationBarImageReferenceElement>& element) {
            return imageReferenceUnits(*element, context, imageMember);
        });
}

std::shared_ptr<Property> NavigationBarVariationElement::propertyForAttribute(const AttributeType& attribute,
                                                                              const std::string& value)
{
    // The same rows as the bar's, but made with the variation as their element, so the properties
    // belong to the variation.
    if (auto property = propertyFromTable(imageRows, *this, attribute, value))
        return property;
    return CatalogVariationElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> NavigationBarVariationElement::propertyForKeyedNode(const NodeRef& node,
                                                                              const std::string& key)
{
    if (auto property = propertyFromTable(barTintRows, *this, node, key))
        return property;
    // Here the variation differs from the bar: after the bar tint it tries only the tint colour,
    // not the whole range of keyed properties.
    return tintColorProperty(node, key, *this);
}

}  // namespace ondrix
