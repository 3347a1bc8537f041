#pragma once
// The element factory: one table from object tags to element classes, with the AppKit or UIKit class
// chosen by the document's runtime where both toolkits use a tag.

#include "OndrixKit/Parsing/Elements/Base/Element.h"

#include <memory>

namespace ondrix {

// Builds an element of one class from a node; the rows of tag tables hold these.
using ElementMaker = std::shared_ptr<Element> (*)(const Element::NodeRef&, const Element::ContextRef&);

template <class T>
std::shared_ptr<Element> makeElementOf(const Element::NodeRef& node, const Element::ContextRef& context)
{
    return makeElement<T>(node, context);
}

// A new element of the tag's class, with its whole subtree built; none for a tag outside the table.
std::shared_ptr<Element> makeElement(const Element::NodeRef& node, const Element::ContextRef& context);

}  // namespace ondrix
