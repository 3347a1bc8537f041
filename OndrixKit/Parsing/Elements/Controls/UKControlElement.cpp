/*
 * Reads the attributes common to UIKit controls and adds the target-action code to what a control
 * writes. Attributes are looked up in one table and then passed to the view base. When code is
 * generated, the control supplies its own encoder, whose extra statements come from the control's
 * connections. Actions that lack an event type are reported as errors on the control.
 */
#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"

#include "OndrixKit/Parsing/Elements/Connections/ActionProperty.h"
#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <string_view>

namespace ondrix {

namespace {

constexpr std::string_view controlFile = "OndrixKit/Parsing/Elements/Controls/UKControlElement";

using Case = EnumerationProperty::Row;

// A true in the third field marks the default, which needs no line: horizontally that is "center".
constexpr Case horizontalAlignments[] = {
    {"center", "center", true}, {"left", "left"}, {"right", "right"},
    {"trailing", "trailing"},   {"fill", "fill"}, {"leading", "leading"},
};
// "top" is the default here, so a written "center" is kept.
constexpr Case verticalAlignments[] = {
    {"center", "center"}, {"bottom", "bottom"}, {"top", "top", true}, {"fill", "fill"},
};
constexpr EnumerationProperty::Table horizontalAlignmentTable{horizontalAlignments, controlFile, __LINE__};
constexpr EnumerationProperty::Table verticalAlignmentTable{verticalAlignments, controlFile, __LINE__};

// Tool tips do not exist on tvOS.
bool isAppleTV(const Element& element, const std::string&)
{
    return element.context()->runtime() == TargetRuntime::tvOS;
}

// "toolTip" loses its encodable trait only when isAppleTV returns true, so on tvOS it is read
// without being written. The first two rows also carry the iOS version from which their API
// exists. The flags are renamed, as in "enabled" to isEnabled.
constexpr AttributeRow controlRows[] = {
    {"toolTip", attributeOf<StringProperty>, {}, {.clearsEncodableWhen = isAppleTV}, nullptr, std::nullopt,
     AvailabilitySpec::iOS_15_0},
    {"showsMenuAsPrimaryAction", attributeOf<BoolProperty>, {}, {}, nullptr, std::nullopt, AvailabilitySpec::iOS_14_0},
    {"selected", attributeOf<BoolProperty>, "isSelected"},
    {"enabled", attributeOf<BoolProperty>, "isEnabled"},
    {"highlighted", attributeOf<BoolProperty>, "isHighlighted"},
    {"contentHorizontalAlignment", attributeOf<EnumerationProperty>, {}, {}, &horizontalAlignmentTable},
    {"contentVerticalAlignment", attributeOf<EnumerationProperty>, {}, {}, &verticalAlignmentTable},
};

}  // namespace

std::shared_ptr<Property> UKControlElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(controlRows, *this, attribute, value))
        return property;
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<ElementEncoderType> UKControlElement::makeElementEncoder(GeneratorContext& context)
{
    // shared_from_this requires that the control is already owned by a shared_ptr.
    return std::make_shared<UKControlElementEncoder>(std::static_pointer_cast<UKControlElement>(shared_from_this()),
                                                     context);
}

UKControlElementEncoder::UKControlElementEncoder(std::shared_ptr<UKControlElement> element, GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

std::vector<CodeUnitPtr> UKControlElementEncoder::extraStatements()
{
    // An action of the document without an event type has no line; the control reports it.
    if (const auto& connections = view()->connections()) {
        for (const auto& action : connections->actions()) {
            // The raw node is checked, and the loop carries on after an error, so each action
            // without an event type is reported.
            if (!action->node()->attributes().find(ActionProperty::Key::eventType)) {
                view()->addEncodingError(OndrixError::Kind::MissedKey{"ActionProperty", "eventType"},
                                         std::string(controlFile), __LINE__);
            }
        }
    }
    // Called even if there are no connections or errors were recorded; the check above only
    // reports and filters nothing.
    return targetActionCode(*view(), context());
}

}  // namespace ondrix
