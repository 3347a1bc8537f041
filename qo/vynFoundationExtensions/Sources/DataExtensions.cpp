/*
 * Turns bytes into hexadecimal or decoded text, and appends text to bytes as UTF-8. hexString
 * joins the pieces that hexStrings makes, while the two decoding functions share makeString and
 * differ only in how they report failure: an empty optional or a throw.
 */
#include "vynFoundationExtensions/DataExtensions.h"

namespace qo {

std::vector<std::string> hexStrings(const Data& data) {
  static const char digits[] = "0123456789abcdef";
  std::vector<std::string> out;
  out.reserve(data.count());
  // The high nibble comes first: 0x2F splits into 2 and 15, giving "2f".
  for (std::uint8_t byte : data)
    out.push_back({digits[byte >> 4], digits[byte & 0x0F]});
  return out;
}

std::string hexString(const Data& data) {
  std::string out;
  out.reserve(data.count() * 2);
  for (const std::string& hex : hexStrings(data))
    out += hex;
  return out;
}

std::optional<std::string> string(const Data& data, NSStringEncoding encoding) {
  return makeString(data, encoding);
}

std::string requiredString(const Data& data, NSStringEncoding encoding) {
  std::optional<std::string> text = makeString(data, encoding);
  if (!text)
    throw Data::Error::unableToEncodeToStringUsingEncoding(encoding);
  return std::move(*text);
}

void append(Data& data, std::string_view text) {
  if (std::optional<Data> bytes = makeData(text, NSStringEncoding::utf8))
    data.append(*bytes);
}

} // namespace qo
