#pragma once
// The element factory: one table from object tags to element classes, with the AppKit or UIKit class
// chosen by the document's runtime where both toolkits use a tag.

#include "OndrixKit/Parsing/Elements/Base/Element.h"

#include <memory>

namespace ondrix {

// A new element of the tag's class, with its whole subtree built; none for a tag outside the table.
std::shared_ptr<Element> makeElement(const Element::NodeRef& node, const Element::ContextRef& context);

}  // namespace ondrix
