/*
 * Turns a request failure into its message, using only the field that its kind fills.
 */
#include "OndrixApp/Services/RequestFailure.h"

namespace ondrix {

std::string RequestFailure::description() const
{
    switch (kind_) {
    case Kind::unableToInitializeUrlRequest: return "Unable to initialize URL Request: \"" + address_ + "\"";
    case Kind::unexpectedStatusCode: return "Unexpected HTTP status code: " + std::to_string(statusCode_);
    }
    // Reached only if kind_ holds a value outside the enumeration.
    return {};
}

}  // namespace ondrix
