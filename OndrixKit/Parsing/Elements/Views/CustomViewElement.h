#pragma once
// The "customView" of either toolkit: a plain view whose class usually comes from its custom class.
// Everything it reads and writes is the plain view's.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"

namespace ondrix {

class AKCustomViewElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;
};

class UKCustomViewElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;
};

}  // namespace ondrix
