/*
 * Reads an AppKit cell into properties whose traits later decide where each assignment is written.
 * The attribute table picks the property class and its trait edits, and the enumeration properties
 * map their words while they are constructed. Unlisted attributes and child nodes go to the object
 * base, but unlisted keyed nodes yield nothing. The finished cell is handed to CellEncoder, which
 * reads the traits set here, so a changed trait can move or remove a line of generated code.
 */
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"

#include "OndrixKit/Parsing/Elements/ATS/Properties/FontProperty.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextEnumerationProperties.h"
#include "OndrixKit/Parsing/Elements/Accessibility/AccessibilityElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellEncoder.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"
#include "OndrixKit/Parsing/Properties/Primitive/UserInterfaceItemIdentifierProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;
using Miss = EnumerationProperty::Miss;

constexpr std::string_view cellFile = "OndrixKit/Parsing/Elements/Controls/Cells/CellElement";

// "large" is listed for the lookup; its availability is added when it matches.
constexpr std::array controlSizes = {Row{"small", "small"}, Row{"mini", "mini"}, Row{"large", "large"}};
constexpr EnumerationProperty::Table controlSizeTable{controlSizes, cellFile, 60};

constexpr std::array layoutDirections = {Row{"rightToLeft", "rightToLeft"}};
// An unlisted word, leftToRight for instance, counts as a different kind of miss than in the other
// two tables, which keep the default.
constexpr EnumerationProperty::Table layoutDirectionTable{layoutDirections, cellFile, 70, Miss::unableToInitialize};

constexpr std::array states = {Row{"on", "on"}, Row{"mixed", "mixed"}};
constexpr EnumerationProperty::Table stateTable{states, "OndrixKit/Parsing/Elements/Controls/Cells/StateProperty", 20};

constexpr TraitEdits control{.setsControl = true};
// The property is still created and can be found on the element, but it yields no assignment.
constexpr TraitEdits kept{.clearsEncodable = true};

// controlSize has no trait edits here because its constructor sets the control trait itself.
constexpr AttributeRow attributes[] = {
    {"tag", attributeOf<IntProperty>},
    {"identifier", attributeOf<UserInterfaceItemIdentifierProperty>},
    {"scrollable", attributeOf<BoolProperty>, "isScrollable"},
    {"selectable", attributeOf<BoolProperty>, "isSelectable"},
    {"allowsEditingTextAttributes", attributeOf<BoolProperty>},
    {"allowsUndo", attributeOf<BoolProperty>},
    {"editable", attributeOf<BoolProperty>, "isEditable"},
    {"enabled", attributeOf<BoolProperty>, "isEnabled"},
    {"sendsActionOnEndEditing", attributeOf<BoolProperty>},
    {"usesSingleLineMode", attributeOf<BoolProperty>},
    {"refusesFirstResponder", attributeOf<BoolProperty>},
    {"continuous", attributeOf<BoolProperty>, "isContinuous"},
    {"truncatesLastVisibleLine", attributeOf<BoolProperty>},
    {"controlSize", attributeOf<CellElement::ControlSizeProperty>},
    {"state", attributeOf<StateProperty>},
    {"doubleValue", attributeOf<FloatProperty>, {}, control},
    {"userInterfaceLayoutDirection", attributeOf<CellElement::UserInterfaceLayoutDirectionProperty>},
    {"borderStyle", attributeOf<CellElement::BorderStyleProperty>},
    {"alignment", attributeOf<TextAlignmentProperty>, {}, control},
    {"toolTip", attributeOf<StringProperty>, {}, kept},
    {"key", attributeOf<AttributeProperty>, {}, kept},
    {"lineBreakMode", attributeOf<LineBreakModeProperty>, {}, control},
    {"baseWritingDirection", attributeOf<BaseWritingDirectionProperty>},
};

constexpr KeyedRow keyedChildren[] = {
    {"font", "font", keyedOf<FontProperty>, {}, control},
};

}  // namespace

CellElement::BorderStyleProperty::BorderStyleProperty(const Element& element, std::string value,
                                                      const AttributeType& attribute, std::optional<std::string> name)
    : AttributeProperty(element, std::move(value), attribute, std::move(name))
{
    // The word chooses the left side of the assignment, since value(context) gives true whatever
    // it was: border leads to isBordered = true, line to isBezeled = true. It is read through the
    // base because the parameter has already been moved from.
    setExpression(Expression::property(AttributeProperty::value() == "border" ? "isBordered" : "isBezeled"));
}

SourceCode CellElement::BorderStyleProperty::value(const EncodingContext&)
{
    return SourceCode::booleanValue(true);
}

CellElement::ControlSizeProperty::ControlSizeProperty(const Element& element, std::string value,
                                                      const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    setTrait(*this, PropertyTraits::isControlProperty, true);
    // Has to come before the test below, which looks at the mapped case. Only large gets the macOS
    // 11.0 check; small and mini are given none.
    mapValue(controlSizeTable);
    if (enumerationValue() == "large")
        setAvailability(std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::macOS_11_0}));
}

CellElement::UserInterfaceLayoutDirectionProperty::UserInterfaceLayoutDirectionProperty(const Element& element,
                                                                                        std::string value,
                                                                                        const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(layoutDirectionTable);
}

StateProperty::StateProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(stateTable);
}

void CellElement::prepareAsColumnCell(bool) {}

std::shared_ptr<Property> CellElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    auto property = propertyFromTable(attributes, *this, attribute, value);
    if (!property)
        return ObjectElement::propertyForAttribute(attribute, value);
    const std::string& name = attribute.attributeName();
    // The casts are unchecked and rely on the table rows: tag makes an IntProperty, the other two
    // a BoolProperty. Changing a row's class without its cast here would be undefined behaviour.
    if (name == "tag")
        tag_ = std::static_pointer_cast<IntProperty>(property);
    else if (name == "selectable")
        selectable_ = std::static_pointer_cast<BoolProperty>(property);
    else if (name == "editable")
        editable_ = std::static_pointer_cast<BoolProperty>(property);
    return property;
}

std::shared_ptr<Property> CellElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    return propertyFromTable(keyedChildren, *this, node, key);
}

std::shared_ptr<Element> CellElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "accessibility") {
        // Kept for accessibility() and returned as well, so the kept pointer and the child are one
        // object.
        accessibility_ = makeElement<AccessibilityElement>(node, context());
        return accessibility_;
    }
    return ObjectElement::elementForNode(node);
}

std::shared_ptr<PropertyEncoderType> CellElement::makeEncoder(const EncodingContext& context)
{
    // The cell must already be held by a shared_ptr, as shared_from_this fails otherwise.
    return std::make_shared<CellEncoder>(context, shared_from_this());
}

void CellElement::didProcess()
{
    ObjectElement::didProcess();
    // This is a copy, so the removal takes effect only through setTraits. The base runs first so
    // that a definesVariable trait it may set is removed too.
    auto traits = this->traits();
    traits.remove(ElementTraits::definesVariable);
    setTraits(traits);
}

void CellElement::sortInto(TopLevelObjectLists& lists)
{
    // Adds an entry without looking for an existing one, so a second call with the same lists
    // would enter the cell twice.
    lists.cells.push_back(std::static_pointer_cast<CellElement>(shared_from_this()));
}

}  // namespace ondrix
