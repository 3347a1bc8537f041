#pragma once
// The window of UIKit documents: a UIKit view generated as a UIWindow subclass named after "Window".

#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"

namespace ondrix {

class UKWindowElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;

    // "visibleAtLaunch" and "resizesToFullScreen" are read and never written.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

protected:
    // The type word "Window" and the class "UIWindow" replace the view's.
    void didProcess() override;
};

}  // namespace ondrix
