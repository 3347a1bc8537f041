#pragma once
// The AppKit level of every view controller element. Everything it does comes from the generic
// controller: the storyboard and presentation attributes, the items and metrics children, the
// constructors and the encoder.

#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"

namespace ondrix {

class AKGenericControllerElement : public GenericControllerElement {
public:
    using GenericControllerElement::GenericControllerElement;
};

}  // namespace ondrix
