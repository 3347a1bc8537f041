#pragma once
// The view bases of the two toolkits, which name the platform class a generated view derives from.
// The toolkit families add their own members on top of these.

#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

namespace ondrix {

class AKViewElement : public ViewElement {
public:
    using ViewElement::ViewElement;
    std::string systemClassName() const override { return "NSView"; }
};

class UKViewElement : public ViewElement {
public:
    using ViewElement::ViewElement;
    std::string systemClassName() const override { return "UIView"; }
};

}  // namespace ondrix
