/*
 * Creates the container's children as top-level objects and, after the base processing, rebuilds
 * the typed lists from them.
 */
#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

namespace ondrix {

std::shared_ptr<Element> ObjectsElement::elementForNode(const NodeRef& node)
{
    return makeTopLevelObject(node, context());
}

void ObjectsElement::didProcess()
{
    EncodableElement::didProcess();
    views_ = elementsFor<ViewElement>();
    // Start from empty lists, since the objects add themselves and a repeated call would list them
    // twice.
    lists_ = {};
    for (const auto& object : elementsFor<ObjectElement>())
        object->sortInto(lists_);
}

}  // namespace ondrix
