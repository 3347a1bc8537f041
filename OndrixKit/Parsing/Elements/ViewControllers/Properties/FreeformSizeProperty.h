#pragma once
// The keyed hook view controllers share for their canvas size.

#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include <memory>
#include <string>

namespace ondrix {

class Element;

// A "size" child with the key "freeformSize", kept and never written; none for anything else.
std::shared_ptr<Property> freeformSizeProperty(const Property::NodeRef& node, const std::string& key,
                                               const Element& element);

}  // namespace ondrix
