#pragma once
// The base of every UIKit view controller element and its encoder.

#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"

namespace ondrix {

class UserDefinedRuntimeAttributesElement;

class UKGenericControllerElement : public GenericControllerElement {
public:
    using GenericControllerElement::GenericControllerElement;

    // A "userDefinedRuntimeAttributes" child becomes the controller's runtime-attribute list; other tags go
    // to the generic controller.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // The first runtime-attribute list; none without one.
    std::shared_ptr<UserDefinedRuntimeAttributesElement> userDefinedRuntimeAttributes() const;
    // A UKGenericControllerEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;
};

class UKGenericControllerEncoder : public GenericControllerElementEncoder {
public:
    UKGenericControllerEncoder(std::shared_ptr<UKGenericControllerElement> element, GeneratorContext& context);
};

}  // namespace ondrix
