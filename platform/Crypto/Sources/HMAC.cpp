/*
 * Computes HMAC-SHA256 codes with OpenSSL's one-shot function and checks a code by computing it
 * afresh and comparing.
 */
#include "Crypto/HMAC.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

Data HMACSHA256::authenticationCode(const Data& message, const SymmetricKey& key) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  static const unsigned char none = 0;
  const Data& k = key.data();
  // Empty data is replaced by a real byte with length 0, so the call does not depend on what
  // bytes() gives for it.
  if (!HMAC(EVP_sha256(), k.isEmpty() ? &none : k.bytes(), static_cast<int>(k.count()),
            message.isEmpty() ? &none : message.bytes(), message.count(), out, &length))
    throw std::runtime_error("HMAC-SHA256 failed");
  return Data(out, length);
}

bool HMACSHA256::isValidAuthenticationCode(const Data& code, const Data& message, const SymmetricKey& key) {
  Data expected = authenticationCode(message, key);
  // The lengths must agree first, because CRYPTO_memcmp reads the same number of bytes from both
  // sides.
  return code.count() == expected.count() && CRYPTO_memcmp(code.bytes(), expected.bytes(), code.count()) == 0;
}
