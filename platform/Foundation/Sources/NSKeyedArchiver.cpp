/*
 * Turns typed values stored by key into a JSON document and back. On the writing side the encode
 * calls gather values in a map, and finishEncoding wraps them in a header and serialises them
 * once. On the reading side the constructor checks the whole document and fills a map of the same
 * kind, so the decode calls only look up and check types. The base coder raises for the calls a
 * subclass does not override. Both directions take their type names from one table, which must
 * stay in step with the order of the variant.
 */
#include "Foundation/NSKeyedArchiver.h"

#include "Foundation/JSONNesting.h"
#include "Foundation/NSException.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

using Json = nlohmann::json;

constexpr const char* kArchiverKey = "$archiver";
constexpr const char* kVersionKey = "$version";
constexpr const char* kTopKey = "$top";
constexpr const char* kArchiverName = "OndrixKeyedArchive";
constexpr std::int64_t kVersion = 1;

// JSON has no non-finite numbers; they are written as these texts.
constexpr const char* kNaN = "nan";
constexpr const char* kInfinity = "inf";
constexpr const char* kMinusInfinity = "-inf";

// The first letter of the selector picks the wording: "encodeBool:forKey:" gives "encodes", while
// "decodeBoolForKey:" and "containsValueForKey:" give "decodes".
[[noreturn]] void raiseAbstract(const char* selector) {
    NSException::raise(NSInvalidArgumentException, std::string(selector) + " only defined for a coder that " +
                                                       (selector[0] == 'e' ? "encodes" : "decodes"));
}

// The index is that of the alternative in NSCoder::Value, so the two orders must match. The names
// are written into archives; renaming one makes existing archives unreadable.
const char* typeName(std::size_t index) {
    static constexpr const char* names[] = {"bool", "int", "double", "string"};
    return names[index];
}

// Gives an object with a single member named after the type: the integer 42 becomes {"int": 42},
// and minus infinity becomes {"double": "-inf"}. The non-finite case comes first because the JSON
// library would write such a number as null.
Json toJson(const NSCoder::Value& value) {
    Json entry = Json::object();
    const char* name = typeName(value.index());
    if (auto* real = std::get_if<double>(&value); real && !std::isfinite(*real)) {
        entry[name] = std::isnan(*real) ? kNaN : *real > 0 ? kInfinity : kMinusInfinity;
        return entry;
    }
    std::visit([&](const auto& v) { entry[name] = v; }, value);
    return entry;
}

// None for anything but the three exact texts, so {"double": "abc"} is refused by the unarchiver.
std::optional<double> nonFinite(const Json& json) {
    if (!json.is_string()) return std::nullopt;
    const auto& text = json.get_ref<const std::string&>();
    if (text == kNaN) return std::numeric_limits<double>::quiet_NaN();
    if (text == kInfinity) return std::numeric_limits<double>::infinity();
    if (text == kMinusInfinity) return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

}  // namespace

// NSCoder

void NSCoder::encodeBool(bool, const std::string&) { raiseAbstract("encodeBool:forKey:"); }
void NSCoder::encodeInt64(std::int64_t, const std::string&) { raiseAbstract("encodeInt64:forKey:"); }
void NSCoder::encodeDouble(double, const std::string&) { raiseAbstract("encodeDouble:forKey:"); }
// The messages name selectors instead of C++ methods, which is why texts are reported as
// encodeObject:forKey:.
void NSCoder::encodeString(std::string_view, const std::string&) { raiseAbstract("encodeObject:forKey:"); }
bool NSCoder::containsValueForKey(const std::string&) const { raiseAbstract("containsValueForKey:"); }
bool NSCoder::decodeBoolForKey(const std::string&) const { raiseAbstract("decodeBoolForKey:"); }
std::int64_t NSCoder::decodeInt64ForKey(const std::string&) const { raiseAbstract("decodeInt64ForKey:"); }
double NSCoder::decodeDoubleForKey(const std::string&) const { raiseAbstract("decodeDoubleForKey:"); }
std::optional<std::string> NSCoder::decodeStringForKey(const std::string&) const {
    raiseAbstract("decodeObjectOfClass:forKey:");
}

// The description is a general text; the precise reason goes only into the debug entry.
NSError NSCoder::readCorruptError(std::string_view reason) {
    return NSError(NSCocoaErrorDomain, NSCoderReadCorruptError,
                   {{NSLocalizedDescriptionKey, "The data couldn\u2019t be read because it isn\u2019t in the correct format."},
                    {"NSDebugDescription", std::string(reason)}});
}

// NSKeyedArchiver

void NSKeyedArchiver::encode(Value value, const std::string& key) {
    if (mFinished) NSException::raise(NSInvalidArgumentException, "The archive is finished; cannot encode \"" + key + "\"");
    mValues.insert_or_assign(key, std::move(value));
}

void NSKeyedArchiver::encodeBool(bool value, const std::string& key) { encode(value, key); }
void NSKeyedArchiver::encodeInt64(std::int64_t value, const std::string& key) { encode(value, key); }
void NSKeyedArchiver::encodeDouble(double value, const std::string& key) { encode(value, key); }

void NSKeyedArchiver::encodeString(std::string_view value, const std::string& key) {
    // The JSON library throws its own error when it serialises text that is not UTF-8. Checking
    // here reports the problem at the call that caused it, with its key.
    if (!isValidUTF8(value)) NSException::raise(NSInvalidArgumentException, "The text for \"" + key + "\" is not UTF-8");
    encode(std::string(value), key);
}

// Only the first call does any work. The flag also closes the archive to further encoding, so the
// values can be dropped once the document is built.
void NSKeyedArchiver::finishEncoding() {
    if (mFinished) return;
    mFinished = true;
    Json top = Json::object();
    for (const auto& [key, value] : mValues) top[key] = toJson(value);
    Json archive = {{kArchiverKey, kArchiverName}, {kVersionKey, kVersion}, {kTopKey, std::move(top)}};
    mData = Data(std::string_view(archive.dump()));
    mValues.clear();
}

// The reference points into the archiver, so it must not outlive it. Calling this closes the
// archive.
const Data& NSKeyedArchiver::encodedData() {
    finishEncoding();
    return mData;
}

// NSKeyedUnarchiver

NSKeyedUnarchiver::NSKeyedUnarchiver(const Data& data) {
    if (data.isEmpty()) throw readCorruptError("The archive is empty");
    // Depth is checked on the raw bytes, before the parser builds a tree from them.
    if (!isJSONNestingWithin(data.view())) throw readCorruptError("The archive nests too deep");
    // The last argument turns parser exceptions off; malformed text yields a discarded value,
    // which the next line turns into the coder's own error.
    Json archive = Json::parse(data.begin(), data.end(), nullptr, false);
    if (archive.is_discarded()) throw readCorruptError("The archive is not JSON");
    if (!archive.is_object()) throw readCorruptError("The archive is not an object");
    auto archiver = archive.find(kArchiverKey);
    if (archiver == archive.end() || *archiver != kArchiverName) throw readCorruptError("Not a keyed archive");
    auto version = archive.find(kVersionKey);
    // The integer test matters because the library compares numbers by value: a version of 1.0
    // would otherwise equal 1.
    if (version == archive.end() || !version->is_number_integer() || *version != kVersion) {
        throw readCorruptError("Unknown archive version");
    }
    auto top = archive.find(kTopKey);
    if (top == archive.end() || !top->is_object()) throw readCorruptError("The archive has no top-level values");

    for (const auto& [key, entry] : top->items()) {
        auto invalid = [&key = key] { return readCorruptError("The value for \"" + key + "\" is not a typed value"); };
        // Exactly one member is required, as the member's name is the type; {"int": 1, "bool":
        // true} would be ambiguous.
        if (!entry.is_object() || entry.size() != 1) throw invalid();
        auto member = entry.begin();
        const std::string& type = member.key();
        const Json& json = member.value();
        if (type == typeName(0) && json.is_boolean()) {
            mValues.emplace(key, json.get<bool>());
        } else if (type == typeName(1) && json.is_number_integer()) {
            // Unsigned values above the signed range are not integers this archive writes.
            if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::uint64_t(INT64_MAX)) throw invalid();
            // The largest accepted value is 9223372036854775807; one more is refused above, where
            // the conversion would otherwise turn it negative.
            mValues.emplace(key, json.get<std::int64_t>());
        } else if (type == typeName(2) && json.is_number()) {
            // Whole numbers are accepted too, so {"double": 2} reads as 2.0.
            mValues.emplace(key, json.get<double>());
        } else if (type == typeName(2) && nonFinite(json)) {
            mValues.emplace(key, *nonFinite(json));
        } else if (type == typeName(3) && json.is_string()) {
            mValues.emplace(key, json.get<std::string>());
        } else {
            throw invalid();
        }
    }
}

// Null when the key is absent. The pointer goes into mValues, which no method changes after
// construction.
const NSCoder::Value* NSKeyedUnarchiver::find(const std::string& key) const {
    auto found = mValues.find(key);
    return found == mValues.end() ? nullptr : &found->second;
}

bool NSKeyedUnarchiver::containsValueForKey(const std::string& key) const { return find(key) != nullptr; }

namespace {

// A missing value gives the default and a value of type T is returned as it is. The one conversion
// is from integer to real: a stored 3 decodes as 3.0, but asking for it as a Boolean throws.
// Integers beyond 2^53 may be rounded by it.
template <class T>
T decoded(const NSCoder::Value* value, const std::string& key, T absent) {
    if (!value) return absent;
    if (auto* typed = std::get_if<T>(value)) return *typed;
    if constexpr (std::is_same_v<T, double>) {
        if (auto* integer = std::get_if<std::int64_t>(value)) return double(*integer);
    }
    throw NSCoder::readCorruptError("The value for \"" + key + "\" is a " + typeName(value->index()) + ", not a " +
                                    typeName(NSCoder::Value(T()).index()));
}

}  // namespace

bool NSKeyedUnarchiver::decodeBoolForKey(const std::string& key) const { return decoded(find(key), key, false); }

// A stored 0 and a missing key look the same here; containsValueForKey tells them apart.
std::int64_t NSKeyedUnarchiver::decodeInt64ForKey(const std::string& key) const {
    return decoded(find(key), key, std::int64_t(0));
}

double NSKeyedUnarchiver::decodeDoubleForKey(const std::string& key) const { return decoded(find(key), key, 0.0); }

std::optional<std::string> NSKeyedUnarchiver::decodeStringForKey(const std::string& key) const {
    auto* value = find(key);
    // Tested before decoded() so that a missing key gives none while a stored empty text gives an
    // empty string.
    if (!value) return std::nullopt;
    return decoded(value, key, std::string());
}
