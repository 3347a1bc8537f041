/*
 * Offers a stateless interface in which every operation is a static method taking the attribute
 * name and a path or URL. Values travel as raw Data or as strings that must be valid UTF-8 both
 * ways. An absent attribute is a normal result for the readers; failures arrive as the nested
 * Error, which carries the details of its kind.
 */
#pragma once
// Named extended attributes of files, read, written and removed by path.

#include "Foundation/Data.h"
#include "Foundation/URL.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace qo {

enum class XExtendedAttributeName { id };

std::string rawValue(XExtendedAttributeName name);
// The reverse of rawValue: only an exact match is recognised, and other text gives nullopt.
std::optional<XExtendedAttributeName> extendedAttributeName(std::string_view rawValue);

class SExtendedAttributeIO {
public:
    // Only the field that belongs to the kind is filled: errorNumber for unexpectedState, string
    // for unableToEncodeToUTF8, data for unableToEncodeFromUTF8. The others keep their defaults,
    // so look at kind() first.
    class Error : public std::runtime_error {
    public:
        enum class Kind { unexpectedState, unableToEncodeToUTF8, unableToEncodeFromUTF8 };

        static Error unexpectedState(std::int32_t errorNumber);
        static Error unableToEncodeToUTF8(std::string string);
        static Error unableToEncodeFromUTF8(Data data);

        Kind kind() const { return kind_; }
        std::int32_t errorNumber() const { return errorNumber_; }
        const std::string& string() const { return string_; }
        const Data& data() const { return data_; }

    private:
        // Private, so that new errors come from the factories above, which fill in the matching
        // field.
        Error(Kind kind, const std::string& description) : std::runtime_error(description), kind_(kind) {}

        Kind kind_;
        std::int32_t errorNumber_ = 0;
        std::string string_;
        Data data_;
    };

    // The system's number for a missing attribute.
    static const std::int32_t attributeNotFound;

    // Names without a namespace go to the "user." namespace.
    static std::string systemName(const std::string& name);

    static std::optional<Data> readData(const std::string& name, const std::string& path);
    static std::optional<Data> readData(const std::string& name, const URL& url);
    static std::optional<std::string> readString(const std::string& name, const std::string& path);
    static std::optional<std::string> readString(const std::string& name, const URL& url);
    static void write(const Data& value, const std::string& name, const std::string& path);
    static void write(const Data& value, const std::string& name, const URL& url);
    static void write(const std::string& value, const std::string& name, const std::string& path);
    static void write(const std::string& value, const std::string& name, const URL& url);
    static void remove(const std::string& name, const std::string& path);
};

} // namespace qo
