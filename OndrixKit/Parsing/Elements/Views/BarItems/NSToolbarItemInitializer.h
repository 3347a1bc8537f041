#pragma once
// "NSToolbarItem(itemIdentifier: NSToolbarItem.Identifier("…"))", with the explicit identifier, else the
// implicit one, else "". A toolbar item is always a variable, so there is no super-call form.

#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"

namespace ondrix {

class NSToolbarItemElement;

class NSToolbarItemInitializer : public EncodingInitializer {
public:
    NSToolbarItemInitializer(std::shared_ptr<NSToolbarItemElement> item, const EncodingContext& context);

    SourceIdentityPtr id() const override;
};

}  // namespace ondrix
