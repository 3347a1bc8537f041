/*
 * Fits the generic controller to UIKit documents by accepting one more child tag and choosing the
 * encoder, which adds nothing to its base.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/UKGenericControllerElement.h"

#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"

namespace ondrix {

std::shared_ptr<Element> UKGenericControllerElement::elementForNode(const NodeRef& node)
{
    // Runtime attributes have no element of their own yet; the tag is accepted, as views accept it.
    if (node->tag().name() == "userDefinedRuntimeAttributes")
        return makeElement<NonProcessibleElement>(node, context());
    return GenericControllerElement::elementForNode(node);
}

std::shared_ptr<ElementEncoderType> UKGenericControllerElement::makeElementEncoder(GeneratorContext& context)
{
    // shared_from_this() needs the element to be held by a shared_ptr already; called on an object
    // without such an owner it throws.
    return std::make_shared<UKGenericControllerEncoder>(
        std::static_pointer_cast<UKGenericControllerElement>(shared_from_this()), context);
}

UKGenericControllerEncoder::UKGenericControllerEncoder(std::shared_ptr<UKGenericControllerElement> element,
                                                       GeneratorContext& context)
    : GenericControllerElementEncoder(std::move(element), context)
{
}

}  // namespace ondrix
