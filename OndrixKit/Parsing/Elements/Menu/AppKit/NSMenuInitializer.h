#pragma once
// The expression that creates an AppKit menu: "super.init(title: …)" in the menu's own class,
// "NSMenu(title: …)" or "NSMenu()" elsewhere.

#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"

namespace ondrix {

class AppKitMenuElement;
class StringProperty;

class NSMenuInitializer : public EncodingInitializer {
public:
    NSMenuInitializer(std::shared_ptr<AppKitMenuElement> element, const EncodingContext& context,
                      std::shared_ptr<StringProperty> title);

    const std::shared_ptr<StringProperty>& title() const { return title_; }

    SourceIdentityPtr id() const override;

private:
    std::shared_ptr<StringProperty> title_;
};

}  // namespace ondrix
