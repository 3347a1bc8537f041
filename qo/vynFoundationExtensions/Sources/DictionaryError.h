#pragma once
// The errors of typed dictionary access: a value of an unexpected type, a dictionary file that
// cannot be read or written, and a required key that is missing or holds another type.

#include "Foundation/URL.h"

#include <stdexcept>
#include <string>

namespace qo::DictionaryError {

class Value : public std::runtime_error {
public:
    enum class Kind { unexpectedType };

    static Value unexpectedType(std::string expected, std::string observed);

    Kind kind() const { return kind_; }
    const std::string& expected() const { return expected_; }
    const std::string& observed() const { return observed_; }

private:
    Value(std::string expected, std::string observed);

    Kind kind_ = Kind::unexpectedType;
    std::string expected_;
    std::string observed_;
};

class IO : public std::runtime_error {
public:
    enum class Kind { unableToWriteToFile, unableToReadFromURL };

    static IO unableToWriteToFile(std::string path);
    static IO unableToReadFromURL(URL url);

    Kind kind() const { return kind_; }
    // The file path for unableToWriteToFile; the URL's text for unableToReadFromURL.
    const std::string& path() const { return path_; }
    const std::optional<URL>& url() const { return url_; }

private:
    IO(Kind kind, std::string message, std::string path, std::optional<URL> url);

    Kind kind_;
    std::string path_;
    std::optional<URL> url_;
};

class Key : public std::runtime_error {
public:
    enum class Kind { requiredKeyIsMissed, requiredKeyHasWrongType };

    // "Missed key: key=<key>".
    static Key requiredKeyIsMissed(std::string key);
    // "Wrong type: key=<key>; type=<type>".
    static Key requiredKeyHasWrongType(std::string key, std::string type);

    Kind kind() const { return kind_; }
    const std::string& key() const { return key_; }
    const std::string& type() const { return type_; }
    std::string description() const { return what(); }
    std::string localizedDescription() const { return what(); }

private:
    Key(Kind kind, std::string message, std::string key, std::string type);

    Kind kind_;
    std::string key_;
    std::string type_;
};

}  // namespace qo::DictionaryError
