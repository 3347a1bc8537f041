#pragma once
// Reading and writing property lists in the XML and the binary ("bplist00") formats.

#include "Foundation/Any.h"

#include <stdexcept>
#include <string>

class PropertyListSerialization {
public:
    enum class PropertyListFormat { xml = 100, binary = 200 };

    // Bytes that are not a property list in a format this reader knows.
    class ReadError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // A value that cannot be written as a property list (null, a boxed object, a key that is
    // not text, text that is not valid UTF-8 or that XML cannot carry).
    class WriteError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // A property list whose top level is not of the type the caller asked for.
    class Error : public std::runtime_error {
    public:
        enum class Kind { unexpectedType };

        static Error unexpectedType(std::string expected, std::string observed);

        Kind kind() const { return kind_; }
        const std::string& expected() const { return expected_; }
        const std::string& observed() const { return observed_; }

    private:
        Error(Kind kind, std::string expected, std::string observed);

        Kind kind_;
        std::string expected_;
        std::string observed_;
    };

    // Throws ReadError; `format`, when given, receives the format that was read.
    static Any propertyListFrom(const Data& data, PropertyListFormat* format = nullptr);
    // Throws WriteError.
    static Data dataFromPropertyList(const Any& propertyList, PropertyListFormat format);
};
