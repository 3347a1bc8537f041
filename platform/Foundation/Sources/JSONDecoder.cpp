#include "Foundation/JSONDecoder.h"

#include "Foundation/JSONNesting.h"

#include <string_view>

namespace {

thread_local const JSONDecoder* readingDecoder = nullptr;

// nlohmann's names of kinds as a type and as a found value.
std::string typeName(std::string_view kind)
{
    if (kind == "string") return "String";
    if (kind == "number") return "Number";
    if (kind == "boolean") return "Bool";
    if (kind == "object") return "Dictionary";
    if (kind == "array") return "Array";
    return std::string(kind);
}

std::string foundValue(std::string_view kind)
{
    if (kind == "null") return "null";
    if (kind == "object") return "a dictionary";
    if (kind == "array") return "an array";
    if (kind == "boolean") return "a bool";
    return "a " + std::string(kind);
}

// The text after a prefix, up to the end or the stop text; nothing when the prefix is not there.
std::optional<std::string_view> after(std::string_view text, std::string_view prefix, std::string_view stop = {})
{
    auto start = text.find(prefix);
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start + prefix.size());
    if (!stop.empty()) text = text.substr(0, text.find(stop));
    return text;
}

DecodingError mismatch(std::string_view expected, std::string_view found)
{
    if (found == "null")
        return DecodingError(DecodingError::Kind::valueNotFound,
                             "Expected " + typeName(expected) + " value but found null instead.");
    return DecodingError(DecodingError::Kind::typeMismatch,
                         "Expected to decode " + typeName(expected) + " but found " + foundValue(found) +
                             " instead.");
}

}  // namespace

JSONDecoder::Scope::Scope(const JSONDecoder& decoder) : previous_(readingDecoder) { readingDecoder = &decoder; }

JSONDecoder::Scope::~Scope() { readingDecoder = previous_; }

JSONDecoder::DateDecodingStrategy JSONDecoder::currentDateDecodingStrategy()
{
    return readingDecoder ? readingDecoder->dateDecodingStrategy : DateDecodingStrategy::deferredToDate;
}

nlohmann::json JSONDecoder::parsed(const Data& data)
{
    // Deeper text is refused before it is parsed, as the typed conversions copy values by recursion.
    if (!isJSONNestingWithin(data.view()))
        throw DecodingError(DecodingError::Kind::dataCorrupted, "The given data was not valid JSON.");
    try {
        // Any JSON value may stand at the top, as a fragment; comments are not JSON.
        return nlohmann::json::parse(data.view());
    } catch (const nlohmann::json::parse_error&) {
        throw DecodingError(DecodingError::Kind::dataCorrupted, "The given data was not valid JSON.");
    }
}

DecodingError JSONDecoder::translated(const nlohmann::json::exception& error)
{
    std::string_view what = error.what();
    // "type must be string, but is number"
    if (auto expected = after(what, "type must be ", ", but is "))
        if (auto found = after(what, ", but is ")) return mismatch(*expected, *found);
    // "cannot use at() with array": a key looked up in what is not an object
    if (auto found = after(what, "cannot use at() with ")) return mismatch("object", *found);
    // "key 'name' not found"
    if (auto key = after(what, "key '", "' not found"))
        return DecodingError(DecodingError::Kind::keyNotFound,
                             "No value associated with key \"" + std::string(*key) + "\".", std::string(*key));
    return DecodingError(DecodingError::Kind::dataCorrupted, std::string(what));
}

void from_json(const nlohmann::json& json, Date& date)
{
    // Anything but a number throws the conversion's own error, which the decoder translates.
    double value = json.get<double>();
    switch (JSONDecoder::currentDateDecodingStrategy()) {
    case JSONDecoder::DateDecodingStrategy::deferredToDate: date = Date(value); return;
    case JSONDecoder::DateDecodingStrategy::secondsSince1970: date = Date::fromTimeIntervalSince1970(value); return;
    case JSONDecoder::DateDecodingStrategy::millisecondsSince1970:
        date = Date::fromTimeIntervalSince1970(value / 1000);
        return;
    }
}
