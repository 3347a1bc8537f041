#pragma once
// Conversions of bytes to hexadecimal and to text, as free functions taking the bytes first.
#include "Foundation/Data.h"
#include "Foundation/NSStringEncoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

// One two-digit lower-case text per byte, in order.
std::vector<std::string> hexStrings(const Data& data);
// The hex texts joined: {0x00, 0x0A, 0xFF} gives "000aff".
std::string hexString(const Data& data);
// The text of the bytes, or none when they are not valid in the encoding.
std::optional<std::string> string(const Data& data, NSStringEncoding encoding);
// The same text; throws Data::Error::unableToEncodeToStringUsingEncoding with the encoding.
std::string requiredString(const Data& data, NSStringEncoding encoding);
// Appends the text's UTF-8 bytes; appends nothing for text that is not valid UTF-8.
void append(Data& data, std::string_view text);

} // namespace qo
