/*
 * Tries a small table of attributes before the UIKit controller's own, and registers the GLKit
 * module when the node has been processed.
 */
#include "OndrixKit/Parsing/Elements/Views/GLViewControllerElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"

namespace ondrix {

namespace {

constexpr AttributeRow glControllerRows[] = {
    {"preferredFramesPerSecond", attributeOf<IntProperty>},
    {"pauseOnWillResignActive", attributeOf<BoolProperty>},
    {"resumeOnDidBecomeActive", attributeOf<BoolProperty>},
};

}  // namespace

std::shared_ptr<Property> GLViewControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                        const std::string& value)
{
    // The table wins over the base for a name both know; null from it means the name is not
    // listed.
    if (auto property = propertyFromTable(glControllerRows, *this, attribute, value))
        return property;
    return UKViewControllerElement::propertyForAttribute(attribute, value);
}

void GLViewControllerElement::didProcess()
{
    // The base step runs first, and the module is then appended to its list.
    UKViewControllerElement::didProcess();
    modules().push_back(Module::GLKit);
}

}  // namespace ondrix
