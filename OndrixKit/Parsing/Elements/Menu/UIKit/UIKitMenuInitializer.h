#pragma once
// "UIMenu(title: …, identifier: …, options: …, children: […])", each argument only when its source
// exists; the menu needs iOS 15.0.

#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"

namespace ondrix {

class UIKitMenuElement;

class UIKitMenuInitializer : public EncodingInitializer {
public:
    UIKitMenuInitializer(std::shared_ptr<UIKitMenuElement> menu, const EncodingContext& context);

    SourceIdentityPtr id() const override;
    AvailabilityPtr availability() const override;
};

}  // namespace ondrix
