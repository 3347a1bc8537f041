#pragma once
// The child hook that views, menus, controllers, toolbars and scenes share for "point" children.

#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include <memory>

namespace ondrix {

class Element;

// A "point" child becomes a PointProperty that is kept and never written; other tags give none.
std::shared_ptr<Property> pointProperty(const Property::NodeRef& node, const Element& element);

}  // namespace ondrix
