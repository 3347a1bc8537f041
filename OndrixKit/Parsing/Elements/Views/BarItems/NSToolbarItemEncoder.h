#pragma once
// The encoder of toolbar items: the object encoding, then the assignment of the item's custom view.

#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"

namespace ondrix {

class NSToolbarItemElement;

class NSToolbarItemEncoder : public ObjectElementEncoder {
public:
    NSToolbarItemEncoder(std::shared_ptr<NSToolbarItemElement> item, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix
