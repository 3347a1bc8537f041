/*
 * Reads the attributes that AppKit controls share and takes in the cell made from a control's cell
 * tag. An attribute is looked up in the table first and goes to AKViewElement when no row matches.
 * Control classes call adopt from their elementForNode and return its result, so that reading goes
 * on into the cell. When code is written, the encoder made here adds the target-action code as
 * extra statements.
 */
#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"

#include "OndrixKit/Parsing/Elements/ATS/Properties/TextEnumerationProperties.h"
#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::array writingDirections = {Row{"leftToRight", "leftToRight"}};
constexpr EnumerationProperty::Table writingDirectionTable{writingDirections,
                                                           "OndrixKit/Parsing/Elements/Controls/AKControlElement", 20};

// The third column gives the property's name where it differs from the attribute: "enabled"
// becomes isEnabled.
constexpr AttributeRow attributes[] = {
    {"allowsExpansionToolTips", attributeOf<BoolProperty>},
    {"enabled", attributeOf<BoolProperty>, "isEnabled"},
    {"alignment", attributeOf<TextAlignmentProperty>},
    {"baseWritingDirection", attributeOf<EnumerationProperty>, {}, {}, &writingDirectionTable},
};

}  // namespace

std::shared_ptr<Element> AKControlElement::adopt(std::shared_ptr<CellElement> cell)
{
    // This is a copy, so the edits count only once setTraits has run; the cell's other traits are
    // kept.
    auto traits = cell->traits();
    traits.insert(ElementTraits::isTransient);
    traits.remove(ElementTraits::isEncodableElement);
    cell->setTraits(traits);
    // The parameter is empty after the move, so the traits have to be set before this and the
    // member is what gets returned.
    cell_ = std::move(cell);
    return cell_;
}

std::shared_ptr<Property> AKControlElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<ElementEncoderType> AKControlElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<AKControlElementEncoder>(std::static_pointer_cast<AKControlElement>(shared_from_this()),
                                                     context);
}

AKControlElementEncoder::AKControlElementEncoder(std::shared_ptr<AKControlElement> element, GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

std::vector<CodeUnitPtr> AKControlElementEncoder::extraStatements()
{
    return targetActionCode(*view(), context());
}

}  // namespace ondrix
