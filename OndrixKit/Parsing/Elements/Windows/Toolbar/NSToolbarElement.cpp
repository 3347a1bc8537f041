/*
 * Parses a toolbar node and supplies what is needed to generate a class for it. Attributes go
 * through one table, and the two identifier properties are also remembered in the element, because
 * the constructor built later takes one of them as its argument. Attribute parsing therefore has
 * to come before makeConstructors. The allowed and default item lists are child elements that
 * accept toolbar items alone, and the encoder asks the element for constructors when the toolbar
 * is the root.
 */
#include "OndrixKit/Parsing/Elements/Windows/Toolbar/NSToolbarElement.h"

#include "OndrixKit/Generation/Constructors/FixedArgumentsConstructor.h"
#include "OndrixKit/Generation/Context/GeneratorContext.h"
#include "OndrixKit/Generation/Encoders/ObjectElementEncoder.h"
#include "OndrixKit/Parsing/Elements/View/PointPropertyHook.h"
#include "OndrixKit/Parsing/Elements/Windows/Toolbar/NSToolbarItemElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Tables/PropertyTables.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

class ToolbarEncoder : public ObjectElementEncoder {
public:
    using ObjectElementEncoder::ObjectElementEncoder;

    // Without the isRoot trait the list is empty; a root toolbar gets the element's own
    // constructors, built with the settings of the generator context.
    std::vector<std::shared_ptr<ConstructorType>> constructors() override
    {
        if (!element()->traits().contains(ElementTraits::isRoot))
            return {};
        return element()->makeConstructors(context().settings());
    }
};

constexpr std::string_view toolbarFile = "OndrixKit/Parsing/Elements/Windows/Toolbar/NSToolbarElement";

constexpr std::array sizeModes = {Row{"small", "small"}, Row{"regular", "regular"}};
constexpr std::array displayModes = {Row{"iconAndLabel", "iconAndLabel"}, Row{"labelOnly", "labelOnly"},
                                     Row{"iconOnly", "iconOnly"}};
constexpr EnumerationProperty::Table sizeModeTable{sizeModes, toolbarFile, 72,
                                                   EnumerationProperty::Miss::unableToEncodeEnumeration};
constexpr EnumerationProperty::Table displayModeTable{displayModes, toolbarFile, 80,
                                                      EnumerationProperty::Miss::unableToEncodeEnumeration};

// Clears the encodable trait of the identifiers, whose text reaches the output as the
// constructor's argument instead.
constexpr TraitEdits kept{.clearsEncodable = true};

// A third entry gives the property another name, so prefersToBeShown becomes isVisible; an
// enumeration row also points to its value table.
constexpr AttributeRow attributes[] = {
    {"autosavesConfiguration", attributeOf<BoolProperty>},
    {"showsBaselineSeparator", attributeOf<BoolProperty>},
    {"allowsUserCustomization", attributeOf<BoolProperty>},
    {"prefersToBeShown", attributeOf<BoolProperty>, "isVisible"},
    {"implicitIdentifier", attributeOf<StringProperty>, {}, kept},
    {"explicitIdentifier", attributeOf<StringProperty>, {}, kept},
    {"sizeMode", attributeOf<EnumerationProperty>, {}, {}, &sizeModeTable},
    {"displayMode", attributeOf<EnumerationProperty>, {}, {}, &displayModeTable},
    {"key", attributeOf<NonEncodableAttributeProperty>},
};

// Shared by both item lists. Null for another tag, without a fallback to the base class's
// children.
std::shared_ptr<Element> toolbarItem(const Element::NodeRef& node, const Element::ContextRef& context)
{
    if (node->tag().name() != "toolbarItem")
        return nullptr;
    return makeElement<NSToolbarItemElement>(node, context);
}

}  // namespace

std::shared_ptr<Element> NSToolbarElement::AllowedToolbarItemsElement::elementForNode(const NodeRef& node)
{
    return toolbarItem(node, context());
}

std::shared_ptr<Element> NSToolbarElement::DefaultToolbarItemsElement::elementForNode(const NodeRef& node)
{
    return toolbarItem(node, context());
}

std::shared_ptr<Property> NSToolbarElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    auto property = propertyFromTable(attributes, *this, attribute, value);
    if (!property)
        return ObjectElement::propertyForAttribute(attribute, value);
    const std::string& name = attribute.attributeName();
    // The static casts rely on the StringProperty type in the two identifier rows of the table;
    // change a row's type and the cast here must change with it.
    if (name == "implicitIdentifier")
        implicitIdentifier_ = std::static_pointer_cast<StringProperty>(property);
    else if (name == "explicitIdentifier")
        explicitIdentifier_ = std::static_pointer_cast<StringProperty>(property);
    return property;
}

// Whatever pointProperty returns is final here: ObjectElement is not asked, unlike for attributes
// and child elements.
std::shared_ptr<Property> NSToolbarElement::propertyForNode(const NodeRef& node)
{
    return pointProperty(node, *this);
}

std::shared_ptr<Element> NSToolbarElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "allowedToolbarItems")
        return makeElement<AllowedToolbarItemsElement>(node, context());
    if (tag == "defaultToolbarItems")
        return makeElement<DefaultToolbarItemsElement>(node, context());
    return ObjectElement::elementForNode(node);
}

std::vector<std::shared_ptr<ConstructorType>> NSToolbarElement::makeConstructors(const EncodingContext& context)
{
    // The explicit identifier wins: with explicit "Main" and implicit "A1" the argument is
    // NSToolbar.Identifier("Main"). With neither, a constructor is still returned, but it carries
    // no attribute ID.
    const auto& identifier = explicitIdentifier_ ? explicitIdentifier_ : implicitIdentifier_;
    const auto value = SourceCode::expand("[*].[*]([*])", {SourceCode::systemClassName("NSToolbar"),
                                                          SourceCode::systemClassName("Identifier"),
                                                          SourceCode::stringValue(identifier ? identifier->value() : "")});
    return {std::make_shared<FixedArgumentsConstructor>(context, std::vector<SuperArgument>{{"identifier", value}},
                                                        nodeID(), identifier ? identifier->attributeID() : std::optional<std::string>())};
}

std::shared_ptr<ElementEncoderType> NSToolbarElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<ToolbarEncoder>(std::static_pointer_cast<ObjectElement>(shared_from_this()), context);
}

void NSToolbarElement::didProcess()
{
    // The base class runs first, and the trait is added with | so that those already set stay.
    ObjectElement::didProcess();
    setTraits(traits() | ElementTraits::definesFileUnit);
}

}  // namespace ondrix
