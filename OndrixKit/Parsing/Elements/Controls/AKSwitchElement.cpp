/*
 * Reads the state and size from the switch's own tag and keeps its variable from being the bare
 * Swift keyword. The check runs after the base class has prepared the variable, because it
 * compares the finished name.
 */
#include "OndrixKit/Parsing/Elements/Controls/AKSwitchElement.h"

#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"

#include "vynFoundationExtensions/StringExtensions.h"

namespace ondrix {

namespace {

constexpr AttributeRow attributes[] = {
    {"state", attributeOf<StateProperty>},
    {"controlSize", attributeOf<CellElement::ControlSizeProperty>},
};

}  // namespace

void avoidSwitchKeyword(ObjectElement& object)
{
    if (!(object.variable() == Variable::switchKeyword()))
        return;
    auto name = object.customizedVariableID();
    // The default name is set from the string first, since the next line moves it away.
    object.setDefaultVariableName(name);
    object.setVariable(Variable::value(std::move(name)));
}

}  // namespace ondrix

namespace ondrix::AK {

std::string SwitchElement::customizedVariableID() const
{
    // The type ID "Switch" gives switchControl; a type ID of "Dimmer" would give dimmerControl.
    return qo::lowercasingFirstLetter(typeID()) + "Control";
}

std::shared_ptr<Property> SwitchElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKControlElement::propertyForAttribute(attribute, value);
}

void SwitchElement::prepareVariable()
{
    AKControlElement::prepareVariable();
    avoidSwitchKeyword(*this);
}

}  // namespace ondrix::AK
