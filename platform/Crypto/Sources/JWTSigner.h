#pragma once
// Compact JSON Web Tokens signed with HMAC-SHA256 ("HS256").
#include "Crypto/HMAC.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

class JWTSigner {
public:
  static JWTSigner hs256(SymmetricKey key) { return JWTSigner(std::move(key)); }

  // The header holds "alg" and, when given, "typ"; the payload is written as it is ordered.
  std::string sign(const nlohmann::ordered_json& payload, std::optional<std::string> type = "JWT") const;

  // The payload of a token whose header names HS256 and whose signature matches; none otherwise.
  std::optional<nlohmann::ordered_json> verify(std::string_view token) const;

private:
  explicit JWTSigner(SymmetricKey key) : key_(std::move(key)) {}
  SymmetricKey key_;
};
