#pragma once
// "touchBar": accepted and not read; it produces no code and no errors.

#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"

namespace ondrix {

class NSTouchBarElement : public NonProcessibleElement {
public:
    using NonProcessibleElement::NonProcessibleElement;
};

}  // namespace ondrix
