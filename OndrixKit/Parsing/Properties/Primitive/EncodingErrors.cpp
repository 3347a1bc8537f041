/*
 * Adds an encoding error to a property unless an equal one is there already.
 */
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"

#include <algorithm>

namespace ondrix {

void addEncodingErrorOnce(Property& property, OndrixError::Kind kind, std::string file, int line)
{
    const auto message = kind.message();
    // Kinds are compared by their message text, along with file and line.
    const bool recorded = std::ranges::any_of(property.encodingErrors(), [&](const OndrixError& error) {
        return error.line() == line && error.file() == file && error.kind().message() == message;
    });
    if (!recorded)
        property.addEncodingError(std::move(kind), std::move(file), line);
}

}  // namespace ondrix
