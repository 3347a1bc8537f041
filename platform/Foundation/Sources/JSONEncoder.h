#pragma once
// Typed JSON writing: a value that nlohmann::json can be made from (through a `to_json` of its type)
// becomes compact JSON bytes, keys in the order the value gives them and "/" written as "\/".
#include "Foundation/Data.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JSONEncoder {
public:
    // Throws EncodingError for a value JSON cannot hold: text that is not UTF-8, a number that is
    // not finite.
    template <class T>
    Data encode(const T& value) const
    {
        std::string text;
        try {
            text = written(nlohmann::ordered_json(value));
        } catch (const nlohmann::json::exception& error) {
            throw EncodingError(std::string("Invalid value: ") + error.what());
        }
        return Data(std::string_view(text));
    }

private:
    static std::string written(const nlohmann::ordered_json& json);
};
