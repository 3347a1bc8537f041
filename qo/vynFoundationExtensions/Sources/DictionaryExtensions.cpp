/*
 * Holds the non-template side of dictionary access: key texts, key-path reads and whole-file
 * reading and writing. The key-path reads answer an absent or mistyped value with an empty
 * optional, while the file functions turn a failure result of NSDictionary into a thrown
 * DictionaryError::IO.
 */
#include "vynFoundationExtensions/DictionaryExtensions.h"

namespace qo {

std::string dictionary_detail::keyText(const Any& key) {
    if (const std::string* text = key.stringValue()) return *text;
    switch (key.kind()) {
        case Any::Kind::boolean: return *key.boolValue() ? "true" : "false";
        case Any::Kind::integer: return std::to_string(*key.intValue());
        case Any::Kind::real: return describingDouble(*key.doubleValue());
        // A key of any other kind is shown by its type's name, so different keys of that type
        // share one text.
        default: return key.typeName();
    }
}

std::optional<std::string> stringForKeyPath(const NSDictionary& dictionary, const std::string& keyPath) {
    auto value = dictionary.valueForKeyPath(keyPath);
    if (!value) return std::nullopt;
    return value->as<std::string>();
}

std::optional<std::int64_t> intForKeyPath(const NSDictionary& dictionary, const std::string& keyPath) {
    auto value = dictionary.valueForKeyPath(keyPath);
    if (!value) return std::nullopt;
    // Absent and mistyped values both come back empty, so a caller cannot tell them apart.
    return value->as<std::int64_t>();
}

AnyDictionary dictionaryContentsOf(const URL& url) {
    auto dictionary = NSDictionary::dictionaryWithContentsOfURL(url);
    if (!dictionary) throw DictionaryError::IO::unableToReadFromURL(url);
    return dictionary->dictionary();
}

void writeThrowingToFile(const NSDictionary& dictionary, const std::string& path, bool atomically) {
    if (!dictionary.writeToFile(path, atomically)) throw DictionaryError::IO::unableToWriteToFile(path);
}

}  // namespace qo
