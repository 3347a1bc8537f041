#pragma once
// What code builders read of a generation run's settings.

#include "OndrixKit/Parsing/Encoding/SwiftVersion.h"

#include <string>

namespace ondrix {

class EncodingContext {
public:
    virtual ~EncodingContext() = default;
    virtual SwiftVersion swiftVersion() const = 0;
    // The text of one level of indentation.
    virtual const std::string& indent() const = 0;
};

}  // namespace ondrix
