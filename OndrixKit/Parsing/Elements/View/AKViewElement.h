#pragma once
// The AppKit view base: names the platform class a generated AppKit view derives from.

#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

namespace ondrix {

class AKViewElement : public ViewElement {
public:
    using ViewElement::ViewElement;
    std::string systemClassName() const override { return "NSView"; }
};

}  // namespace ondrix
