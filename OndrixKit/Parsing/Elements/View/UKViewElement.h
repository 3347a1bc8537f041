#pragma once
// The UIKit view base: names the platform class a generated UIKit view derives from.

#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

namespace ondrix {

class UKViewElement : public ViewElement {
public:
    using ViewElement::ViewElement;
    std::string systemClassName() const override { return "UIView"; }
};

}  // namespace ondrix
