#pragma once
// The initializer of a generated MTKView subclass: "init() {" calling
// "super.init(frame: CGRect(), device: nil)"; neither the document's frame nor a device reaches it.

#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"

namespace ondrix {

class MetalViewConstructor : public FixedArgumentsConstructor {
public:
    explicit MetalViewConstructor(const EncodingContext& context);
};

}  // namespace ondrix
