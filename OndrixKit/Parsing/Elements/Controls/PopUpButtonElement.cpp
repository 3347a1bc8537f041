/*
 * Reads a pop-up button, its cell and the cell's menu, and writes the menu as an assignment on the
 * button. The button's elementForNode keeps the cell under its own type as well as adopting it,
 * which gives later steps access to the menu. The cell stores the menu when it meets that child.
 * After processing, the button adds the menu to its own children, and its encoder ends the extra
 * statements by assigning the menu's variable. Both steps do nothing when the cell or its menu is
 * absent.
 */
#include "OndrixKit/Parsing/Elements/Controls/PopUpButtonElement.h"

#include "OndrixKit/Parsing/Elements/Menu/AppKit/AppKitMenuElement.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::string_view cellFile = "OndrixKit/Parsing/Elements/Controls/PopUpButtonCellElement";

constexpr std::array arrowPositions = {Row{"arrowAtCenter", "arrowAtCenter"}, Row{"noArrow", "noArrow"}};
constexpr EnumerationProperty::Table arrowPositionTable{arrowPositions, cellFile, 30};
constexpr std::array preferredEdges = {Row{"minX", "minX"}, Row{"maxX", "maxX"}, Row{"maxY", "maxY"}};
constexpr EnumerationProperty::Table preferredEdgeTable{preferredEdges, cellFile, 40};

constexpr TraitEdits control{.setsControl = true};

// Rows with the control edit are set on the button, and the two without it, arrowPosition and
// altersStateOfSelectedItem, stay with the cell. The enumeration rows need no table here, because
// their property classes map the value in their constructors.
constexpr AttributeRow cellAttributes[] = {
    {"arrowPosition", attributeOf<PopUpButtonCellElement::ArrowPositionProperty>},
    {"preferredEdge", attributeOf<PopUpButtonCellElement::PreferredEdgeProperty>, {}, control},
    {"pullsDown", attributeOf<BoolProperty>, {}, control},
    {"autoenablesItems", attributeOf<BoolProperty>, {}, control},
    {"altersStateOfSelectedItem", attributeOf<BoolProperty>},
    {"selectedItem", attributeOf<PopUpButtonCellElement::SelectedItemProperty>, {}, control},
};

// The button's statements, then "menu = <its menu>".
class PopUpButtonElementEncoder : public AKControlElementEncoder {
public:
    using AKControlElementEncoder::AKControlElementEncoder;

    std::vector<CodeUnitPtr> extraStatements() override
    {
        // The inherited statements come first, so the menu assignment is always the last of the
        // list.
        auto statements = AKControlElementEncoder::extraStatements();
        const auto& cell = elementAs<PopUpButtonElement>()->popupButton();
        if (!cell || !cell->menu())
            return statements;
        const auto& menu = cell->menu();
        // The statement is identified by the menu's node, not the button's, and its right side is
        // the variable under which the menu is declared.
        statements.push_back(std::make_shared<CodeUnit>(SourceIdentity::make(
            menu->nodeID(),
            SourceCode::expand("[*] = [*]", {SourceCode::propertyName("menu"), menu->variable().code()}))));
        return statements;
    }
};

}  // namespace

std::shared_ptr<Element> PopUpButtonElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "popUpButtonCell")
        return AK::ButtonElement::elementForNode(node);
    // Kept before adopting, because popupButton() needs the derived type to reach menu(). A button
    // with another kind of cell leaves the field null.
    popupButton_ = makeElement<PopUpButtonCellElement>(node, context());
    return adopt(popupButton_);
}

std::shared_ptr<ElementEncoderType> PopUpButtonElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<PopUpButtonElementEncoder>(std::static_pointer_cast<AKControlElement>(shared_from_this()),
                                                       context);
}

void PopUpButtonElement::didProcess()
{
    AK::ButtonElement::didProcess();
    // The cell must have read its children by now, since menu() is null until its elementForNode
    // has met a "menu" node. Without this step the menu would not be among the button's own
    // elements, though the encoder refers to its variable.
    if (popupButton_ && popupButton_->menu())
        elements().push_back(popupButton_->menu());
}

PopUpButtonCellElement::ArrowPositionProperty::ArrowPositionProperty(const Element& element, std::string value,
                                                                     const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(arrowPositionTable);
}

PopUpButtonCellElement::PreferredEdgeProperty::PreferredEdgeProperty(const Element& element, std::string value,
                                                                     const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(preferredEdgeTable);
}

PopUpButtonCellElement::SelectedItemProperty::SelectedItemProperty(const Element& element, std::string value,
                                                                   const AttributeType& attribute)
    : AttributeProperty(element, std::move(value), attribute)
{
    // Clearing the trait keeps the identifier readable on the cell while no statement is written
    // for it.
    clearTrait(*this, PropertyTraits::isEncodableProperty);
}

std::shared_ptr<Property> PopUpButtonCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                       const std::string& value)
{
    if (auto property = propertyFromTable(cellAttributes, *this, attribute, value))
        return property;
    return MenuItemCellElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> PopUpButtonCellElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "menu")
        return MenuItemCellElement::elementForNode(node);
    // The field holds one menu; a further "menu" child would replace it here, and the button would
    // then use the later one.
    menu_ = makeElement<AppKitMenuElement>(node, context());
    return menu_;
}

}  // namespace ondrix
