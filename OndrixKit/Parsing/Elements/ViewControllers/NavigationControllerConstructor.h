#pragma once
// "override init(rootViewController: UIViewController)" of a generated navigation controller, passing
// the root view controller on to the framework; it receives the set-up calls.

#include "OndrixKit/Parsing/Encoding/Constructors/Constructor.h"

namespace ondrix {

class NavigationControllerConstructor : public Constructor {
public:
    // Always the overriding form: no creator asks for another.
    explicit NavigationControllerConstructor(const EncodingContext& context);

    std::vector<SourceIdentityPtr> encode() const override;
};

}  // namespace ondrix
