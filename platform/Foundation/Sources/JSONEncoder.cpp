#include "Foundation/JSONEncoder.h"

#include <cmath>

namespace {

bool holdsOnlyFiniteNumbers(const nlohmann::ordered_json& json)
{
    if (json.is_number_float())
        return std::isfinite(json.get<double>());
    if (json.is_structured())
        for (const auto& item : json)
            if (!holdsOnlyFiniteNumbers(item))
                return false;
    return true;
}

}  // namespace

std::string JSONEncoder::written(const nlohmann::ordered_json& json)
{
    if (!holdsOnlyFiniteNumbers(json))
        throw EncodingError("Invalid value: a number that is not finite");
    // Strict: text that is not UTF-8 throws rather than being replaced.
    std::string compact = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    // A "/" can only stand inside a string here.
    std::string text;
    text.reserve(compact.size());
    for (char c : compact) {
        if (c == '/')
            text += '\\';
        text += c;
    }
    return text;
}
