#pragma once
// The two property-list formats behind PropertyListSerialization (private to Foundation).

#include "Foundation/Any.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace propertylist {

// Each reader throws PropertyListSerialization::ReadError, each writer WriteError.
Any readXML(const Data& data);
Data writeXML(const Any& value);
Any readBinary(const Data& data);
Data writeBinary(const Any& value);

// Dates in the XML form "2001-01-01T00:00:00Z" (UTC, whole seconds, years 0 to 9999).
std::optional<std::string> dateText(const Date& date);
std::optional<Date> dateFromText(std::string_view text);

// Standard base64; decoding skips white space and fails on other foreign characters.
std::string base64Encode(const Data& bytes);
std::optional<Data> base64Decode(std::string_view text);

}  // namespace propertylist
