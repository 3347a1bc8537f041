#pragma once
// "init() {" of a generated window controller: "super.init(window: nil)", then the statements after
// the super call, the assignment of the controller's window first.

#include "OndrixKit/Parsing/Encoding/Constructors/Constructor.h"

namespace ondrix {

class AKWindowElement;

class WindowControllerConstructor : public Constructor {
public:
    WindowControllerConstructor(const EncodingContext& context, std::shared_ptr<AKWindowElement> window);

    const std::shared_ptr<AKWindowElement>& window() const { return window_; }

    std::vector<SourceIdentityPtr> encode() const override;

private:
    std::shared_ptr<AKWindowElement> window_;
};

}  // namespace ondrix
