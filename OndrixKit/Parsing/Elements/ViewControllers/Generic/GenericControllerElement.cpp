#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"

namespace ondrix {

void GenericControllerElement::didProcess()
{
    ObjectElement::didProcess();
    setTraits(traits() | ElementTraits::definesFileUnit);
}

}  // namespace ondrix
