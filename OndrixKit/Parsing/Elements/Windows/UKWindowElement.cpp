/*
 * Specialises a UIKit view into a window by putting a small attribute table in front of the view's
 * own parsing and by replacing the type names once the view has been processed.
 */
#include "OndrixKit/Parsing/Elements/Windows/UKWindowElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

namespace {

// Read for their errors only; the generated window is never launched from a document.
constexpr AttributeRow windowRows[] = {
    {"visibleAtLaunch", attributeOf<BoolProperty>, {}, {.clearsEncodable = true}},
    {"resizesToFullScreen", attributeOf<BoolProperty>, {}, {.clearsEncodable = true}},
};

}  // namespace

std::shared_ptr<Property> UKWindowElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(windowRows, *this, attribute, value))
        return property;
    return UKViewElement::propertyForAttribute(attribute, value);
}

void UKWindowElement::didProcess()
{
    // The base call comes first so that nothing it sets can replace the names below.
    UKViewElement::didProcess();
    setTypeID("Window");
    setSuperClass("UIWindow");
}

}  // namespace ondrix
