/*
 * Checks a one-shot AES-CBC request completely, then runs it through a single OpenSSL cipher
 * context. All argument, key length and room checks come before the context is made, so a call
 * they turn down leaves the output buffer untouched. The padding option settles both how much room
 * is demanded and how OpenSSL treats the last block.
 */
#include "Crypto/CommonCryptor.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace {

constexpr std::size_t blockSize = 16;

const EVP_CIPHER* cbcCipher(std::size_t keyLength) {
  switch (keyLength) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: return nullptr;
  }
}

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

}  // namespace

CCCryptorStatus CCCrypt(CCOperation op, CCAlgorithm alg, CCOptions options, const void* key, std::size_t keyLength,
                        const void* iv, const void* dataIn, std::size_t dataInLength, void* dataOut,
                        std::size_t dataOutAvailable, std::size_t* dataOutMoved) {
  // Cleared before any check, so that every failing return leaves a count of 0.
  if (dataOutMoved) *dataOutMoved = 0;
  if ((op != kCCEncrypt && op != kCCDecrypt) || alg != kCCAlgorithmAES || (options & ~kCCOptionPKCS7Padding) != 0)
    return kCCParamError;
  // The upper limit keeps dataInLength plus one block within int, the type OpenSSL uses for
  // lengths; the cast below and the sum of written and last rely on it.
  if (!key || (!dataIn && dataInLength > 0) || !dataOut || dataInLength > INT_MAX - blockSize) return kCCParamError;
  const EVP_CIPHER* cipher = cbcCipher(keyLength);
  if (!cipher) return kCCKeySizeError;

  const bool padding = options & kCCOptionPKCS7Padding;
  if (!padding && dataInLength % blockSize != 0) return kCCAlignmentError;
  // Deciphering may pass through one block more than the result before the padding is cut off.
  std::size_t needed = dataInLength;
  // PKCS#7 adds 1 to 16 bytes, a full block when the input is already aligned: 20 bytes need (20 /
  // 16 + 1) * 16 = 32, and 16 bytes need 32 too.
  if (padding) needed = op == kCCEncrypt ? (dataInLength / blockSize + 1) * blockSize : dataInLength + blockSize;
  if (dataOutAvailable < needed) return kCCBufferTooSmall;

  std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
  if (!context) return kCCUnspecifiedError;
  static const unsigned char zeroIV[blockSize] = {};
  if (EVP_CipherInit_ex(context.get(), cipher, nullptr, static_cast<const unsigned char*>(key),
                        iv ? static_cast<const unsigned char*>(iv) : zeroIV, op == kCCEncrypt ? 1 : 0) != 1)
    return kCCUnspecifiedError;
  EVP_CIPHER_CTX_set_padding(context.get(), padding ? 1 : 0);

  auto* out = static_cast<unsigned char*>(dataOut);
  int written = 0;
  int last = 0;
  static const unsigned char none = 0;
  // Empty input may come with a null dataIn, so OpenSSL is given the address of a real byte with
  // length 0.
  const auto* in = dataInLength ? static_cast<const unsigned char*>(dataIn) : &none;
  if (EVP_CipherUpdate(context.get(), out, &written, in, static_cast<int>(dataInLength)) != 1) return kCCUnspecifiedError;
  // When padding is on, deciphering holds the last block back until this call, so bad padding
  // shows up here and gets its own status.
  if (EVP_CipherFinal_ex(context.get(), out + written, &last) != 1)
    return op == kCCDecrypt ? kCCDecodeError : kCCUnspecifiedError;
  if (dataOutMoved) *dataOutMoved = static_cast<std::size_t>(written + last);
  return kCCSuccess;
}
