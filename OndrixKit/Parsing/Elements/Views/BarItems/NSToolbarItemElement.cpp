/*
 * Turns a toolbar item's node into properties, child elements and the names its code needs.
 * Attributes and keyed sizes are looked up in two tables, and the catalog and both item
 * identifiers are also held in fields, because the initializer and didProcess() read them after
 * parsing. Child nodes give image references, nil elements and the custom view. The encoder calls
 * prepareVariable() before it writes the view's assignment, so that the assignment uses the view's
 * final name.
 */
#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarItemElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarItemEncoder.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarItemInitializer.h"
#include "OndrixKit/Parsing/Properties/Base/NilElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include "vynFoundationExtensions/StringExtensions.h"

namespace ondrix {

namespace {

// A row with these edits still gives a property, so propertyForAttribute() can store it, but the
// property is not encoded as a setting of the item.
constexpr TraitEdits kept{.clearsEncodable = true};

// A row without a member name is written under the attribute's own name; "bordered" and
// "selectable" show the other case and become isBordered and isEnabled.
constexpr AttributeRow attributes[] = {
    {"label", attributeOf<StringProperty>},
    {"paletteLabel", attributeOf<StringProperty>},
    {"title", attributeOf<StringProperty>},
    {"tag", attributeOf<IntProperty>},
    {"reference", attributeOf<StringProperty>},
    {"implicitItemIdentifier", attributeOf<StringProperty>, {}, kept},
    {"explicitItemIdentifier", attributeOf<StringProperty>, {}, kept},
    {"bordered", attributeOf<BoolProperty>, "isBordered"},
    {"selectable", attributeOf<BoolProperty>, "isEnabled"},
    {"navigational", attributeOf<BoolProperty>, "isNavigational", {}, nullptr, {}, AvailabilitySpec::macOS_11_0},
    {"autovalidates", attributeOf<BoolProperty>},
    {"catalog", attributeOf<StringProperty>, {}, kept},
    {"image", attributeOf<ImageProperty>},
    {"visibilityPriority", attributeOf<NSToolbarItemElement::VisibilityPriorityPropety>},
    {"sizingBehavior", attributeOf<NonEncodableAttributeProperty>},
};

// Both rows share the tag "size", so the key alone decides which of the two members a node sets.
constexpr KeyedRow keyedChildren[] = {
    {"size", "minSize", keyedOf<SizeProperty>},
    {"size", "maxSize", keyedOf<SizeProperty>},
};

AvailabilityPtr macOS11()
{
    return std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::macOS_11_0});
}

}  // namespace

NSToolbarItemElement::VisibilityPriorityPropety::VisibilityPriorityPropety(const Element& element, std::string value,
                                                                           const AttributeType& attribute)
    : AttributeProperty(element, std::move(value), attribute)
{
}

// The text "5" gives NSToolbarItem.VisibilityPriority(5).
SourceCode NSToolbarItemElement::VisibilityPriorityPropety::value(const EncodingContext&)
{
    const auto number = numberCode(*this, value(), "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarItemElement", 64);
    // An empty number must end here, or the expansion would give
    // "NSToolbarItem.VisibilityPriority()" with no argument.
    if (number.isEmpty())
        return SourceCode::empty();
    return SourceCode::expand("[*].[*]([*])", {SourceCode::systemClassName("NSToolbarItem"),
                                               SourceCode::systemClassName("VisibilityPriority"), number});
}

std::shared_ptr<Property> NSToolbarItemElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    // The table comes first; the base class sees only the attributes that gave no property here.
    auto property = propertyFromTable(attributes, *this, attribute, value);
    if (!property)
        return ObjectElement::propertyForAttribute(attribute, value);
    // These three properties are also returned like the others, so the fields share ownership with
    // the caller. The static casts rely on the rows using attributeOf<StringProperty>; a row given
    // another property type needs its cast and field changed too.
    const std::string& name = attribute.attributeName();
    if (name == "catalog")
        catalog_ = std::static_pointer_cast<StringProperty>(property);
    else if (name == "implicitItemIdentifier")
        implicitItemIdentifier_ = std::static_pointer_cast<StringProperty>(property);
    else if (name == "explicitItemIdentifier")
        explicitItemIdentifier_ = std::static_pointer_cast<StringProperty>(property);
    return property;
}

std::shared_ptr<Property> NSToolbarItemElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // There is no fallback to the base class: a keyed node that matches neither size row gives no
    // property from here.
    return propertyFromTable(keyedChildren, *this, node, key);
}

std::shared_ptr<Element> NSToolbarItemElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "imageReference") {
        auto reference = makeElement<ImageReferenceElement>(node, context());
        // A reference may have no image, hence the check before its availability is narrowed to
        // macOS 11.0.
        if (reference->image())
            reference->image()->setAvailability(macOS11());
        return reference;
    }
    if (tag == "nil")
        return makeElement<NilElement>(node, context());
    // The view is recognised by its key and not by its tag, so a view of any kind is accepted. The
    // tag tests above come first, so an image reference or a nil node is not taken for the view
    // whatever its key.
    if (const std::string_view* key = node->attributes().find("key"); key && *key == "view") {
        // The general maker picks the element from the tag. If it gives null, view_ stays null and
        // the encoder treats the item as one without a custom view.
        view_ = makeElement(node, context());
        return view_;
    }
    return ObjectElement::elementForNode(node);
}

std::shared_ptr<InitializerType> NSToolbarItemElement::makeInitializer(const EncodingContext& context)
{
    return std::make_shared<NSToolbarItemInitializer>(
        std::static_pointer_cast<NSToolbarItemElement>(shared_from_this()), context);
}

std::shared_ptr<ElementEncoderType> NSToolbarItemElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<NSToolbarItemEncoder>(std::static_pointer_cast<NSToolbarItemElement>(shared_from_this()),
                                                  context);
}

void NSToolbarItemElement::prepareVariable()
{
    // Without the second test a repeated call would add the prefix again: toolbarItemSearchField
    // would become toolbarItemToolbarItemSearchField. A view renamed by other code since the last
    // call no longer matches viewVariable_ and is named anew.
    if (!view_ || (viewVariable_ && view_->variable() == *viewVariable_))
        return;
    viewVariable_ = Variable::value(variable().text() + qo::uppercasingFirstLetter(view_->variable().text()));
    view_->setVariable(*viewVariable_);
}

void NSToolbarItemElement::didProcess()
{
    ObjectElement::didProcess();
    // This waits until processing is done because the image and catalog attributes may come in
    // either order. Without a catalog the images are handed null and their availability is left
    // alone.
    for (const auto& image : propertiesFor<ImageProperty>()) {
        image->setCatalog(catalog_);
        if (catalog_)
            image->setAvailability(macOS11());
    }
}

}  // namespace ondrix
