/*
 * Converts bytes to and from Base64, in the standard alphabet and in the unpadded URL form. The
 * URL functions translate characters and padding and leave the coding to the standard pair.
 * Malformed text decodes to nullopt.
 */
#include "Crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <vector>

std::string base64EncodedString(const Data& data) {
  // The extra byte is for the terminator EVP_EncodeBlock writes: 4 bytes need 9, and the returned
  // length is 8.
  std::string out(4 * ((data.count() + 2) / 3) + 1, '\0');
  int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.bytes(), static_cast<int>(data.count()));
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::optional<Data> base64Decoded(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return Data();
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (c == '=') {
      // Padding may fill only the last two places.
      if (i + 2 < text.size()) return std::nullopt;
      ++padding;
    } else if (!alphabet || padding > 0) {
      return std::nullopt;
    }
  }
  std::vector<std::uint8_t> out(text.size() / 4 * 3);
  int length = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "TQ==" yields 3, less 2 leaves 1.
  out.resize(static_cast<std::size_t>(length) - padding);
  return Data(std::move(out));
}

std::string base64URLEncodedString(const Data& data) {
  std::string text = base64EncodedString(data);
  while (!text.empty() && text.back() == '=') text.pop_back();
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  return text;
}

std::optional<Data> base64URLDecoded(std::string_view text) {
  // One leftover character holds 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string standard(text);
  for (char& c : standard) {
    if (c == '+' || c == '/' || c == '=') return std::nullopt;
    if (c == '-') c = '+';
    else if (c == '_') c = '/';
  }
  // Six characters gain two "="; a multiple of four gains none.
  standard.append((4 - standard.size() % 4) % 4, '=');
  return base64Decoded(standard);
}
