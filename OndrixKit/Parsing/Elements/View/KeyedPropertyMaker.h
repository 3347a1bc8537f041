#pragma once
// The keyed children that views of both toolkits share: background and tint colours, layout margins,
// layout guides and the autoresizing mask. View classes hand every keyed child they do not read
// themselves to makeKeyedProperty().

#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include <memory>
#include <string>

namespace ondrix {

class Element;
class ViewElement;

// The property for the node, or none. The layout guides and the mask replace the view's field and
// return what the field now holds.
std::shared_ptr<Property> makeKeyedProperty(const Property::NodeRef& node, const std::string& key, ViewElement& element);

// A "color" child with the key "tintColor" or "backgroundColor", or none.
std::shared_ptr<Property> tintColorProperty(const Property::NodeRef& node, const std::string& key, const Element& element);

}  // namespace ondrix
