#include "OndrixKit/Parsing/Elements/Windows/UKWindowElement.h"

#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

std::shared_ptr<Property> UKWindowElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    const std::string& name = attribute.attributeName();
    if (name == "visibleAtLaunch" || name == "resizesToFullScreen") {
        auto property = std::make_shared<BoolProperty>(*this, value, attribute);
        clearTrait(*property, PropertyTraits::isEncodableProperty);
        return property;
    }
    return UKViewElement::propertyForAttribute(attribute, value);
}

void UKWindowElement::didProcess()
{
    UKViewElement::didProcess();
    setTypeID("Window");
    setSuperClass("UIWindow");
}

}  // namespace ondrix
