#pragma once
// The base of AppKit cell elements and the element of a top-level "customCell".

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

namespace ondrix {

class CellElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;
};

}  // namespace ondrix
