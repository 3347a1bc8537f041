/*
 * Builds and checks tokens of three dot-separated base64url parts. Signing encodes header and
 * payload and appends the code of that joined text; verifying splits the text again and checks the
 * code before it parses any JSON.
 */
#include "Crypto/JWTSigner.h"

#include "Crypto/Base64.h"

namespace {

Data bytesOf(std::string_view text) { return Data(text); }

}  // namespace

std::string JWTSigner::sign(const nlohmann::ordered_json& payload, std::optional<std::string> type) const {
  nlohmann::ordered_json header = {{"alg", "HS256"}};
  if (type) header["typ"] = *type;
  std::string input = base64URLEncodedString(bytesOf(header.dump())) + "." + base64URLEncodedString(bytesOf(payload.dump()));
  return input + "." + base64URLEncodedString(HMACSHA256::authenticationCode(bytesOf(input), key_));
}

std::optional<nlohmann::ordered_json> JWTSigner::verify(std::string_view token) const {
  std::size_t first = token.find('.');
  std::size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
  // Exactly two dots are accepted: "a.b" leaves second at npos, and "a.b.c.d" has a third dot.
  if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) return std::nullopt;
  std::optional<Data> header = base64URLDecoded(token.substr(0, first));
  std::optional<Data> payload = base64URLDecoded(token.substr(first + 1, second - first - 1));
  std::optional<Data> signature = base64URLDecoded(token.substr(second + 1));
  if (!header || !payload || !signature) return std::nullopt;
  // The code is computed over the text as received, not over JSON written anew, so spacing and key
  // order cannot affect the result.
  if (!HMACSHA256::isValidAuthenticationCode(*signature, bytesOf(token.substr(0, second)), key_)) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next test.
  auto headerJSON = nlohmann::ordered_json::parse(header->view(), nullptr, false);
  if (!headerJSON.is_object() || headerJSON.value("alg", "") != "HS256") return std::nullopt;
  auto payloadJSON = nlohmann::ordered_json::parse(payload->view(), nullptr, false);
  if (payloadJSON.is_discarded()) return std::nullopt;
  return payloadJSON;
}
