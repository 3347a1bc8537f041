#pragma once
// Typed JSON reading: JSON bytes become a value of a type that nlohmann::json can convert to (through a
// `from_json` of its type). Dates read by the decoder's date strategy.
#include "Foundation/Data.h"
#include "Foundation/Date.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

// Why a value could not be read. The description says what was expected and what was found.
class DecodingError : public std::runtime_error {
public:
    enum class Kind {
        // A value of another kind than the one asked for.
        typeMismatch,
        // Null where a value was asked for.
        valueNotFound,
        // An object without a key that was asked for.
        keyNotFound,
        // Bytes that are not JSON, or a value out of range.
        dataCorrupted,
    };

    DecodingError(Kind kind, std::string debugDescription, std::string key = {})
        : std::runtime_error(debugDescription), kind_(kind), debugDescription_(std::move(debugDescription)),
          key_(std::move(key))
    {
    }

    Kind kind() const { return kind_; }
    const std::string& debugDescription() const { return debugDescription_; }
    // The missing key of keyNotFound; empty otherwise.
    const std::string& key() const { return key_; }

private:
    Kind kind_;
    std::string debugDescription_;
    std::string key_;
};

class JSONDecoder {
public:
    enum class DateDecodingStrategy {
        // A number of seconds since 2001-01-01 00:00:00 UTC, as a date writes itself.
        deferredToDate,
        secondsSince1970,
        millisecondsSince1970,
    };

    DateDecodingStrategy dateDecodingStrategy = DateDecodingStrategy::deferredToDate;

    // Throws DecodingError: dataCorrupted for bytes that are not JSON (empty bytes among them, and arrays
    // and objects nested deeper than maximumJSONNesting), the other kinds for JSON of another shape than
    // T's. Errors that T's own conversion throws otherwise pass on.
    template <class T>
    T decode(const Data& data) const
    {
        nlohmann::json json = parsed(data);
        Scope scope(*this);
        try {
            return json.get<T>();
        } catch (const nlohmann::json::exception& error) {
            throw translated(error);
        }
    }

    // The strategy of the decoder that is reading on this thread; the default while none is.
    static DateDecodingStrategy currentDateDecodingStrategy();

private:
    // Makes the decoder the one reading on this thread while it lives.
    class Scope {
    public:
        explicit Scope(const JSONDecoder& decoder);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const JSONDecoder* previous_;
    };

    static nlohmann::json parsed(const Data& data);
    static DecodingError translated(const nlohmann::json::exception& error);
};

// A date is a number, read by the strategy of the decoder at work.
void from_json(const nlohmann::json& json, Date& date);
