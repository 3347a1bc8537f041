/*
 * Answers the attributes of an exit from a table of three rows, each kept as a non-encodable
 * property; an attribute outside the table gives null.
 */
#include "OndrixKit/Parsing/Elements/Document/ExitElement.h"

#include "OndrixKit/Parsing/Elements/Document/KeptNames.h"

namespace ondrix {

namespace {

constexpr KeptAttributeRow exitAttributes[] = {
    {"userLabel", KeptForm::nonEncodable}, {"sceneMemberID", KeptForm::nonEncodable}, {"id", KeptForm::nonEncodable}};

}  // namespace

std::shared_ptr<Property> ExitElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    return keptAttributeProperty(exitAttributes, *this, attribute, value);
}

}  // namespace ondrix
