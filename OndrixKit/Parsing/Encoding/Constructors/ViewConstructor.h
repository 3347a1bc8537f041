#pragma once
// The initializer of a generated view: "init() {" or "override init(frame: CGRect) {", both calling
// "super.init(frame: CGRect())".

#include "OndrixKit/Parsing/Encoding/Constructors/Constructor.h"

namespace ondrix {

class ViewConstructor : public Constructor {
public:
    using Constructor::Constructor;

    // True: overrides init(frame:); false: declares its own parameterless initializer.
    bool usesOverridenDesignatedInitializer() const { return usesOverridenDesignatedInitializer_; }
    void setUsesOverridenDesignatedInitializer(bool uses) { usesOverridenDesignatedInitializer_ = uses; }

    // "super.init(frame: CGRect())", two indents deep; the frame of the overriding form is not passed on.
    virtual SourceIdentityPtr superCall() const;
    std::vector<SourceIdentityPtr> encode() const override;

private:
    bool usesOverridenDesignatedInitializer_ = false;
};

}  // namespace ondrix
