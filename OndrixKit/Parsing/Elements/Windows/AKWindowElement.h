#pragma once
// The window of AppKit documents.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

namespace ondrix {

class AKWindowElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;
};

}  // namespace ondrix
