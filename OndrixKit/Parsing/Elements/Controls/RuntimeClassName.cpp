/*
 * Chooses a class name by the document's runtime: the caller's name on iOS and tvOS, otherwise the
 * super class the element holds at the moment of the call.
 */
#include "OndrixKit/Parsing/Elements/Controls/RuntimeClassName.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"

namespace ondrix {

std::string classOnUIKitRuntimes(const Element& element, std::string className)
{
    const auto runtime = element.context()->runtime();
    if (runtime == TargetRuntime::iOS || runtime == TargetRuntime::tvOS)
        return className;
    return element.superClass();
}

}  // namespace ondrix
