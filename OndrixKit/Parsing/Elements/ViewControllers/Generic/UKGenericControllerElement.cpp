/*
 * Adds runtime attributes to the generic controller. The list is built when its child node is read
 * and is looked up again by type when asked for, so no field has to be kept in step with it.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/UKGenericControllerElement.h"

#include "OndrixKit/Parsing/Elements/View/RuntimeAttributes/UserDefinedRuntimeAttributesElement.h"

namespace ondrix {

std::shared_ptr<Element> UKGenericControllerElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "userDefinedRuntimeAttributes")
        return UserDefinedRuntimeAttributesElement::make(node, *this);
    return GenericControllerElement::elementForNode(node);
}

std::shared_ptr<UserDefinedRuntimeAttributesElement> UKGenericControllerElement::userDefinedRuntimeAttributes() const
{
    return elementFor<UserDefinedRuntimeAttributesElement>();
}

std::shared_ptr<ElementEncoderType> UKGenericControllerElement::makeElementEncoder(GeneratorContext& context)
{
    // Overridden to hand the encoder the element under its UIKit type. Subclasses with an encoder
    // of their own override this again.
    return std::make_shared<UKGenericControllerEncoder>(
        std::static_pointer_cast<UKGenericControllerElement>(shared_from_this()), context);
}

UKGenericControllerEncoder::UKGenericControllerEncoder(std::shared_ptr<UKGenericControllerElement> element,
                                                       GeneratorContext& context)
    : GenericControllerElementEncoder(std::move(element), context)
{
}

}  // namespace ondrix
