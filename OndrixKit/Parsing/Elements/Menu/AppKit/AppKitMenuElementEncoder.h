#pragma once
// The encoder of AppKit menus: names the items after the menu, encodes them, declares the menu or hands
// over its constructors, then adds the items to the menu in one group.

#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"

namespace ondrix {

class AppKitMenuElement;

class AppKitMenuElementEncoder : public ObjectElementEncoder {
public:
    AppKitMenuElementEncoder(std::shared_ptr<AppKitMenuElement> element, GeneratorContext& context);

    void encode() override;
    // The menu's own constructors when it is the generated class; none otherwise.
    std::vector<std::shared_ptr<ConstructorType>> constructors() override;

private:
    void nameItems() const;
};

}  // namespace ondrix
