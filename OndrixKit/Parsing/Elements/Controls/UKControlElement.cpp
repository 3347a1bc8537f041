#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"

#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Enumeration/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <string_view>
#include <utility>

namespace ondrix {

namespace {

constexpr std::string_view controlFile = "OndrixKit/Parsing/Elements/Controls/UKControlElement";

using Case = EnumerationProperty::Row;

constexpr Case horizontalAlignments[] = {
    {"center", "center", true}, {"left", "left"}, {"right", "right"},
    {"trailing", "trailing"},   {"fill", "fill"}, {"leading", "leading"},
};
// "top" is the default here, so a written "center" is kept.
constexpr Case verticalAlignments[] = {
    {"center", "center"}, {"bottom", "bottom"}, {"top", "top", true}, {"fill", "fill"},
};
const std::pair<std::string_view, EnumerationProperty::Table> alignments[] = {
    {"contentHorizontalAlignment", {horizontalAlignments, controlFile, __LINE__}},
    {"contentVerticalAlignment", {verticalAlignments, controlFile, __LINE__}},
};

// The state flags and their Swift names.
constexpr std::pair<std::string_view, std::string_view> stateFlags[] = {
    {"selected", "isSelected"},
    {"enabled", "isEnabled"},
    {"highlighted", "isHighlighted"},
};

AvailabilityPtr since(AvailabilitySpec version)
{
    return std::make_shared<Availability>(std::vector<AvailabilitySpec>{version});
}

}  // namespace

std::shared_ptr<Property> UKControlElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    const std::string& name = attribute.attributeName();
    if (name == "toolTip") {
        auto toolTip = std::make_shared<StringProperty>(*this, value, attribute);
        toolTip->setAvailability(since(AvailabilitySpec::iOS_15_0));
        // Tool tips do not exist on tvOS.
        if (context()->runtime() == TargetRuntime::tvOS)
            clearTrait(*toolTip, PropertyTraits::isEncodableProperty);
        return toolTip;
    }
    if (name == "showsMenuAsPrimaryAction") {
        auto showsMenu = std::make_shared<BoolProperty>(*this, value, attribute);
        showsMenu->setAvailability(since(AvailabilitySpec::iOS_14_0));
        return showsMenu;
    }
    for (const auto& [flag, member] : stateFlags) {
        if (flag == name)
            return std::make_shared<BoolProperty>(*this, value, attribute, std::string(member));
    }
    for (const auto& [alignment, table] : alignments) {
        if (alignment != name)
            continue;
        auto property = std::make_shared<EnumerationProperty>(*this, value, attribute);
        property->mapValue(table);
        return property;
    }
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<ElementEncoderType> UKControlElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<UKControlElementEncoder>(std::static_pointer_cast<UKControlElement>(shared_from_this()),
                                                     context);
}

UKControlElementEncoder::UKControlElementEncoder(std::shared_ptr<UKControlElement> element, GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

std::vector<CodeUnitPtr> UKControlElementEncoder::extraStatements()
{
    return targetActionCode(*view());
}

}  // namespace ondrix
