#pragma once
// The initializer of a generated SCNView subclass: "init() {" calling
// "super.init(frame: CGRect(), options: <options or nil>)"; the super line is the options' line.

#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"

namespace ondrix {

class SceneViewConstructor : public FixedArgumentsConstructor {
public:
    // No options pass nil.
    SceneViewConstructor(const EncodingContext& context, SourceIdentityPtr options);

    const SourceIdentityPtr& options() const { return options_; }

    // The super line is marked when the options are.
    std::vector<SourceIdentityPtr> encode() const override;

private:
    SourceIdentityPtr options_;
};

}  // namespace ondrix
