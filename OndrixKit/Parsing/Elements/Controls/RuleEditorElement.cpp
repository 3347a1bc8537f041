/*
 * Reads rule editors and predicate editors, with tables that map attributes to properties and
 * child tags to elements. Control passes down by nesting: the predicate editor makes the row
 * templates container, the container makes each template, and a template takes its own attributes
 * and children. At each level an input without a row goes to the base class. The rule editor's
 * settings are meant for output, while the template tables exist to accept input without writing
 * it.
 */
#include "OndrixKit/Parsing/Elements/Controls/RuleEditorElement.h"

#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::array nestingModes = {Row{"single", "single"}, Row{"compound", "compound"}, Row{"list", "list"},
                                     Row{"simple", "simple"}};
constexpr EnumerationProperty::Table nestingModeTable{
    nestingModes, "OndrixKit/Parsing/Elements/Controls/RuleEditorElement", 30,
    EnumerationProperty::Miss::unableToEncodeEnumeration};

// The nesting mode uses the general enumeration type, so its row must carry the value table; the
// two empty entries before it leave the written name and the traits at their defaults.
constexpr AttributeRow attributes[] = {
    {"canRemoveAllRows", attributeOf<BoolProperty>},
    {"rowHeight", attributeOf<FloatProperty>},
    {"formattingStringsFilename", attributeOf<StringProperty>},
    {"nestingMode", attributeOf<EnumerationProperty>, {}, {}, &nestingModeTable},
};

// Listing rowType here gives it a property that is not encoded, and keeps it from reaching
// ObjectElement's handling.
constexpr AttributeRow templateAttributes[] = {
    {"rowType", attributeOf<NonEncodableAttributeProperty>},
};

using RowTemplate = PredicateEditorElement::PredicateEditorRowTemplate;

constexpr ElementMaker unread = makeElementOf<NonProcessibleElement>;

// These children get an element that is not processed further. Without a row they would fall
// through to ObjectElement::elementForNode.
constexpr ChildRow templateChildren[] = {
    {"popUpMenus", unread},
    {"array", unread},
    {"integer", unread},
    {"comparisonPredicateOptions", unread},
};

constexpr ChildRow rowTemplatesChildren[] = {
    {"predicateEditorRowTemplate", makeElementOf<RowTemplate>},
};

constexpr ChildRow predicateEditorChildren[] = {
    {"rowTemplates", makeElementOf<PredicateEditorElement::RowTemplatesElement>},
};

}  // namespace

std::shared_ptr<Property> RuleEditorElement::propertyForAttribute(const AttributeType& attribute,
                                                                  const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKControlElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> PredicateEditorElement::elementForNode(const NodeRef& node)
{
    // The predicate editor adds just this child; its attributes are still handled by the inherited
    // rule editor method, so both editors accept the same settings.
    if (auto templates = elementFromTable(predicateEditorChildren, node, context()))
        return templates;
    return RuleEditorElement::elementForNode(node);
}

std::shared_ptr<Element> PredicateEditorElement::RowTemplatesElement::elementForNode(const NodeRef& node)
{
    // Templates are recognised only inside this container; the predicate editor's own table has no
    // row for them.
    if (auto rowTemplate = elementFromTable(rowTemplatesChildren, node, context()))
        return rowTemplate;
    return NonEncodableElement::elementForNode(node);
}

std::shared_ptr<Property> RowTemplate::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(templateAttributes, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> RowTemplate::elementForNode(const NodeRef& node)
{
    // The table comes first, so a listed tag is taken as unread even if the base class could also
    // make an element for it.
    if (auto kept = elementFromTable(templateChildren, node, context()))
        return kept;
    return ObjectElement::elementForNode(node);
}

}  // namespace ondrix
