#pragma once
// The object element of gesture recognizers; views find theirs by identifier.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

namespace ondrix {

class GestureRecognizerElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;
};

}  // namespace ondrix
