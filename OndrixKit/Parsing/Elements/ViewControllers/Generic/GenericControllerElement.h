#pragma once
// The base of the view controller elements of both toolkits; each controller is a file of its own.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

namespace ondrix {

class GenericControllerElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

protected:
    // Adds definesFileUnit.
    void didProcess() override;
};

}  // namespace ondrix
