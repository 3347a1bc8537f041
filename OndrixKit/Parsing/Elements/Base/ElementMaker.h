#pragma once
// The maker interface: how a layer beneath the element families makes an element without knowing its
// class. Tag tables hold makers of one class; makeElement() and makeTopLevelObject() make the class of a
// node's tag, makeConnections() an owner's "connections", makeViewPart() the children only a view takes.
// The element factory (Elements/Factory) defines
// them, so that the property tables, the generic elements and the families make their children without
// including the factory.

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

// A new element of the tag's class, with its whole subtree built; none for a tag outside the factory's
// table.
std::shared_ptr<Element> makeElement(const Element::NodeRef& node, const Element::ContextRef& context);
// A top-level object of a document or scene ("objects"): the tags that have a class of their own only
// there, then makeElement().
std::shared_ptr<Element> makeTopLevelObject(const Element::NodeRef& node, const Element::ContextRef& context);
// The "connections" child of an object or placeholder, with its whole subtree built, handed to its owner:
// it becomes the connections' parent and, for an object, the object's connections(). Not in the tag table,
// since elements that make any child by its tag take no connections.
std::shared_ptr<Element> makeConnections(const Element::NodeRef& node, Element& owner);
// A child of a view that an element family stands for ("variation", "gestureRecognizers", "accessibility",
// "constraints"), with its whole subtree built and filed into the view's own slot for it; none for another
// tag. Not in the tag table, since elements that make any child by its tag take none of these.
std::shared_ptr<Element> makeViewPart(const Element::NodeRef& node, Element& view);

}  // namespace ondrix
