#pragma once
// One initializer of a generated class as the file's constructor list holds it.

#include "OndrixKit/Parsing/Encoding/SourceIdentity.h"

#include <memory>
#include <vector>

namespace ondrix {

class ConstructorType {
public:
    virtual ~ConstructorType() = default;

    // The lines, indented for the class body.
    virtual std::vector<SourceIdentityPtr> encode() const = 0;
    // Appends a statement before or after the super call.
    virtual void addStatement(SourceIdentityPtr statement, bool isBeforeSuperCall) = 0;
    // Whether the generator adds the calls of the file's set-up methods.
    virtual bool shouldIncludeSetupMethods() const = 0;
};

using ConstructorTypePtr = std::shared_ptr<ConstructorType>;

}  // namespace ondrix
