#pragma once
// The encoder of AppKit windows: the object encoding with the window's runtime attributes and
// accessibility addressed to the window, then "contentView = view"; the window's own constructor when
// it is the generated class.

#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"

namespace ondrix {

class AKWindowElement;

class WindowElementEncoder : public ObjectElementEncoder {
public:
    WindowElementEncoder(std::shared_ptr<AKWindowElement> window, GeneratorContext& context);

    void encode() override;
    // The window's constructors when it is the generated class; none otherwise.
    std::vector<std::shared_ptr<ConstructorType>> constructors() override;
};

}  // namespace ondrix
