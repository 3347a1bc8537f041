#pragma once
// The "containerView" of either toolkit: a plain view that hosts an embedded controller. The embedding
// is a segue, which produces no code, so the element differs from a plain view only in its type word.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"

namespace ondrix {

class AKContainerViewElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;

    std::string defaultTypeID() const override { return "ContainerView"; }
};

class UKContainerViewElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;

    std::string defaultTypeID() const override { return "ContainerView"; }
};

}  // namespace ondrix
