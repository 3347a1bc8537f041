/*
 * Reads a path control and its cell, sending most of what the cell holds to the control. The
 * control's elementForNode builds the cell and adopts it; the cell then looks up attributes and
 * keyed children in tables whose rows carry the control trait. The editable setting comes from the
 * base cell, so its trait is set later, in didProcess. The allowed types are gathered child by
 * child and become one array assignment when the encoder runs.
 */
#include "OndrixKit/Parsing/Elements/Controls/PathControlElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"
#include "OndrixKit/Parsing/Properties/Primitive/URLProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// The document's word and the written case can differ: "navigationBar" becomes "standard", while
// "popUp" stays as it is.
constexpr std::array pathStyles = {Row{"popUp", "popUp"}, Row{"navigationBar", "standard"}};
constexpr EnumerationProperty::Table pathStyleTable{pathStyles,
                                                    "OndrixKit/Parsing/Elements/Controls/PathCellElement",
                                                    40, EnumerationProperty::Miss::unableToEncodeEnumeration};

// Shared by the rows of both tables below; a row without it would leave its property on the cell
// instead of the control.
constexpr TraitEdits control{.setsControl = true};

constexpr AttributeRow cellAttributes[] = {
    {"pathStyle", attributeOf<EnumerationProperty>, {}, control, &pathStyleTable},
    {"placeholderString", attributeOf<StringProperty>, {}, control},
};

constexpr KeyedRow cellKeyedChildren[] = {
    {"color", "backgroundColor", keyedOf<ColorProperty>, {}, control},
    {"url", "url", keyedOf<URLProperty>, {}, control},
};

}  // namespace

std::shared_ptr<Element> PathControlElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "pathCell")
        return adopt(makeElement<PathCellElement>(node, context()));
    return AKControlElement::elementForNode(node);
}

std::shared_ptr<Property> PathCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                const std::string& value)
{
    if (auto property = propertyFromTable(cellAttributes, *this, attribute, value))
        return property;
    return CellElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> PathCellElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(cellKeyedChildren, *this, node, key))
        return property;
    return CellElement::propertyForKeyedNode(node, key);
}

std::shared_ptr<Element> PathCellElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "allowedTypes")
        return makeElement<AllowedTypesElement>(node, context());
    return CellElement::elementForNode(node);
}

void PathCellElement::didProcess()
{
    // The base class goes first, so that its processing is done before the trait is changed. The
    // property is null when the cell has no editable setting, and then there is nothing to mark.
    CellElement::didProcess();
    if (const auto& editable = this->editable())
        setTrait(*editable, PropertyTraits::isControlProperty, true);
}

std::shared_ptr<Element> PathCellElement::AllowedTypesElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "string")
        return TransientPropertyElement::elementForNode(node);
    // The same element is kept in the list and returned to the caller, so makeEncoder can later
    // read its text from the node.
    types_.push_back(makeElement<NonEncodableElement>(node, context()));
    return types_.back();
}

std::shared_ptr<PropertyEncoderType> PathCellElement::AllowedTypesElement::makeEncoder(const EncodingContext& context)
{
    // The encoder holds a shared pointer to this element, and the types are read when the block
    // runs, not when the encoder is made.
    return std::make_shared<BlockPropertyEncoder<AllowedTypesElement>>(
        context, std::static_pointer_cast<AllowedTypesElement>(shared_from_this()),
        [](const std::shared_ptr<AllowedTypesElement>& element) {
            std::vector<SourceCode> literals;
            // A type whose node has no text adds no literal, so it leaves no empty place between
            // commas.
            for (const auto& type : element->types()) {
                if (const auto& text = type->node()->text())
                    literals.push_back(SourceCode::stringValue(*text));
            }
            // Each [*] is a slot filled in order, and the outer brackets around the second are the
            // array's own. Types a and b give allowedTypes = [a, b], each as a string literal;
            // with no literals the statement is still written, as allowedTypes = [].
            const auto statement = SourceCode::expand(
                "[*] = [[*]]", {SourceCode::propertyName("allowedTypes"),
                                joined(literals, SourceCode::comma() + SourceCode::space())});
            return std::vector<CodeUnitPtr>{std::make_shared<CodeUnit>(SourceIdentity::make(element->nodeID(), statement))};
        });
}

}  // namespace ondrix
