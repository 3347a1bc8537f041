/*
 * Renders floating-point numbers and caught errors as text for logs.
 */
#include "vynRuntime/Describing.h"

#include <charconv>
#include <cmath>

namespace qo {

std::string describingDouble(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[64];
    double magnitude = std::fabs(value);
    // Zero is excluded because it would otherwise count as tiny and print in scientific form. 1e15
    // stays fixed, while 1e16 gives "1e+16".
    bool exponent = magnitude != 0 && (magnitude < 1e-4 || magnitude >= 1e16);
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                exponent ? std::chars_format::scientific : std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    // Keeps whole numbers recognisable as floating point: 2 prints as "2" and becomes "2.0".
    if (!exponent && text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

std::string describingError(const std::exception_ptr& error)
{
    try {
        // Rethrowing a null pointer is undefined, so null skips to the final return, where errors
        // of other types also end up.
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
    }
    return "Unknown error";
}

} // namespace qo
