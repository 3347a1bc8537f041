#pragma once
// "convenience init()" of a generated view controller, forwarding to the nib initializer with no nib
// and no bundle. It keeps no statements and gets no set-up calls.

#include "OndrixKit/Parsing/Encoding/AccessLevel.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ConstructorType.h"

namespace ondrix {

class EncodingContext;

class ConvenienceConstructor {
public:
    // The context is the run's settings and outlives the constructor.
    ConvenienceConstructor(const EncodingContext& context, AccessLevel accessLevel)
        : accessLevel_(accessLevel), context_(context) {}
    virtual ~ConvenienceConstructor() = default;

    AccessLevel accessLevel() const { return accessLevel_; }
    const EncodingContext& context() const { return context_; }

private:
    AccessLevel accessLevel_;
    const EncodingContext& context_;
};

class ConvenienceViewControllerConstructor : public ConvenienceConstructor, public ConstructorType {
public:
    using ConvenienceConstructor::ConvenienceConstructor;

    std::vector<SourceIdentityPtr> encode() const override;
    // Statements are dropped.
    void addStatement(SourceIdentityPtr, bool) override {}
    bool shouldIncludeSetupMethods() const override { return false; }
};

}  // namespace ondrix
