#pragma once
// The parameterless initializer of a generated web view: "super.init(frame: CGRect(), configuration:
// WKWebViewConfiguration())", always with an empty frame and a new default configuration.

#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"

namespace ondrix {

class WebKitViewConstructor : public FixedArgumentsConstructor {
public:
    explicit WebKitViewConstructor(const EncodingContext& context);
};

}  // namespace ondrix
