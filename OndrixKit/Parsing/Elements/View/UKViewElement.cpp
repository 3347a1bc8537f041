/*
 * Builds the content mode and user interaction properties that only UIKit views claim, leaving all
 * other attributes to ViewElement.
 */
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"

#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

std::shared_ptr<Property> UKViewElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    const std::string& name = attribute.attributeName();
    if (name == "contentMode")
        return std::make_shared<ContentModeProperty>(*this, value, attribute);
    if (name == "userInteractionEnabled") {
        // Stored as well as returned, so the accessor and the caller share one object; contentMode
        // is only returned.
        userInteractionEnabled_ = std::make_shared<BoolProperty>(*this, value, attribute, "isUserInteractionEnabled");
        return userInteractionEnabled_;
    }
    return ViewElement::propertyForAttribute(attribute, value);
}

}  // namespace ondrix
