#pragma once
// The framework class of UIKit elements whose class depends on the document's runtime.

#include "OndrixKit/Parsing/Elements/Base/Element.h"

#include <string>

namespace ondrix {

// The class on iOS and tvOS; on the other runtimes the element's current super class.
std::string classOnUIKitRuntimes(const Element& element, std::string className);

}  // namespace ondrix
