#include "OndrixKit/Parsing/Elements/Document/ExitElement.h"

#include "OndrixKit/Parsing/Elements/Document/KeptNames.h"

namespace ondrix {

namespace {

constexpr AttributeRow exitAttributes[] = {
    nonEncodableRow("userLabel"), nonEncodableRow("sceneMemberID"), nonEncodableRow("id")};

}  // namespace

std::shared_ptr<Property> ExitElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    return propertyFromTable(exitAttributes, *this, attribute, value);
}

}  // namespace ondrix
