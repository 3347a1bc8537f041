/*
 * Gives key bytes a type of their own, so that a key and a message cannot change places unnoticed,
 * and declares stateless functions that make and check codes.
 */
#pragma once
// Keyed message authentication with SHA-256.
#include "Foundation/Data.h"

class SymmetricKey {
public:
  explicit SymmetricKey(Data bytes) : bytes_(std::move(bytes)) {}
  const Data& data() const { return bytes_; }

private:
  Data bytes_;
};

struct HMACSHA256 {
  static constexpr std::size_t byteCount = 32;

  static Data authenticationCode(const Data& message, const SymmetricKey& key);
  // Compares in constant time.
  static bool isValidAuthenticationCode(const Data& code, const Data& message, const SymmetricKey& key);
};
