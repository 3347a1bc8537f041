/*
 * Reads a combo box, its cell and the cell's item list, and writes the list as a single call. The
 * box adopts its cell, the cell makes the list element, and the list collects its string children
 * while the document is read. The list's encoder is given itemsCall, which turns the collected
 * children into source code. Cell settings carry the control trait, so they are written on the
 * box.
 */
#include "OndrixKit/Parsing/Elements/Controls/ComboBoxElement.h"

#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"

namespace ondrix {

namespace {

constexpr TraitEdits control{.setsControl = true};

constexpr AttributeRow cellAttributes[] = {
    {"completes", attributeOf<BoolProperty>, {}, control},
    {"usesDataSource", attributeOf<BoolProperty>, {}, control},
    {"buttonBordered", attributeOf<BoolProperty>, "isButtonBordered", control},
    {"numberOfVisibleItems", attributeOf<IntProperty>, {}, control},
};

using ObjectValuesElement = ComboBoxCellElement::ObjectValuesElement;

std::vector<CodeUnitPtr> itemsCall(const std::shared_ptr<ObjectValuesElement>& list)
{
    std::vector<SourceCode> items;
    for (const auto& value : list->values()) {
        // An item without text is left out and leaves no gap in the array, so later items move up
        // by one position.
        if (const auto& text = value->node()->text())
            items.push_back(SourceCode::stringValue(*text));
    }
    // The outer brackets of the last placeholder are literal and form the array. Items Red and
    // Blue give addItems(withObjectValues: ["Red", "Blue"]), and an empty list gives empty
    // brackets.
    auto code = SourceCode::expand("[*]([*]: [[*]])", {SourceCode::methodName("addItems"),
                                                       SourceCode::argumentLabel("withObjectValues"),
                                                       joined(items, SourceCode::comma() + SourceCode::space())});
    return {std::make_shared<CodeUnit>(SourceIdentity::make(list->nodeID(), std::nullopt, std::move(code)))};
}

}  // namespace

std::shared_ptr<Element> ComboBoxElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "comboBoxCell")
        return adopt(makeElement<ComboBoxCellElement>(node, context()));
    return AK::TextFieldElement::elementForNode(node);
}

std::shared_ptr<Property> ComboBoxCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                    const std::string& value)
{
    if (auto property = propertyFromTable(cellAttributes, *this, attribute, value))
        return property;
    return TextFieldCellElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> ComboBoxCellElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "objectValues")
        return makeElement<ObjectValuesElement>(node, context());
    return TextFieldCellElement::elementForNode(node);
}

std::shared_ptr<Element> ComboBoxCellElement::ObjectValuesElement::elementForNode(const NodeRef& node)
{
    // Children with another tag give null here and are not offered to the base class.
    if (node->tag().name() != "string")
        return nullptr;
    auto value = makeElement<NonEncodableElement>(node, context());
    // The child is stored whether or not it has text; itemsCall makes that choice when it builds
    // the array.
    values_.push_back(value);
    return value;
}

std::shared_ptr<PropertyEncoderType> ComboBoxCellElement::ObjectValuesElement::makeEncoder(
    const EncodingContext& context)
{
    return std::make_shared<BlockPropertyEncoder<ObjectValuesElement>>(
        context, std::static_pointer_cast<ObjectValuesElement>(shared_from_this()), itemsCall);
}

}  // namespace ondrix
