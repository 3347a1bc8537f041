/*
 * Builds the exceptions of typed dictionary access. Public factories are the way in to private
 * constructors, which give the full text to std::runtime_error for what() and keep its parts as
 * separate fields.
 */
#include "vynFoundationExtensions/DictionaryError.h"

namespace qo::DictionaryError {

// The base class is initialised first, so the message has copied both texts before the members
// take them by move.
Value::Value(std::string expected, std::string observed)
    : std::runtime_error("Unexpected type: expected=" + expected + "; observed=" + observed),
      expected_(std::move(expected)),
      observed_(std::move(observed)) {}

Value Value::unexpectedType(std::string expected, std::string observed) {
    return Value(std::move(expected), std::move(observed));
}

IO::IO(Kind kind, std::string message, std::string path, std::optional<URL> url)
    : std::runtime_error(std::move(message)), kind_(kind), path_(std::move(path)), url_(std::move(url)) {}

IO IO::unableToWriteToFile(std::string path) {
    return IO(Kind::unableToWriteToFile, "Unable to write to file: " + path, path, std::nullopt);
}

IO IO::unableToReadFromURL(URL url) {
    // Read before the URL is moved into the exception, then used for both the message and the
    // path.
    std::string text = url.absoluteString();
    return IO(Kind::unableToReadFromURL, "Unable to read from URL: " + text, text, std::move(url));
}

Key::Key(Kind kind, std::string message, std::string key, std::string type)
    : std::runtime_error(std::move(message)), kind_(kind), key_(std::move(key)), type_(std::move(type)) {}

Key Key::requiredKeyIsMissed(std::string key) {
    // The type stays empty because there is no value whose type could be named.
    return Key(Kind::requiredKeyIsMissed, "Missed key: key=" + key, key, "");
}

Key Key::requiredKeyHasWrongType(std::string key, std::string type) {
    return Key(Kind::requiredKeyHasWrongType, "Wrong type: key=" + key + "; type=" + type, key, type);
}

}  // namespace qo::DictionaryError
