/*
 * Validates the key and vector once, at construction, then sends every encryption and decryption
 * through crypt(), which makes a single CommonCrypto call over the whole buffer. The text forms
 * check and convert their UTF-8 first, then join the byte forms. Each call starts again from the
 * stored vector and changes no member, so the order of calls does not matter.
 */
#include "vynCrypto/AES.h"

#include "Crypto/CommonCryptor.h"

namespace qo {

namespace {

constexpr std::size_t blockSize = 16;

std::string describe(AES::Error::Kind kind, std::int32_t status) {
  using Kind = AES::Error::Kind;
  switch (kind) {
    case Kind::unexpectedStatus: return "unexpectedStatus(" + std::to_string(status) + ")";
    case Kind::wrongSizeOfKey: return "wrongSizeOfKey";
    case Kind::wrongSizeOfIV: return "wrongSizeOfIV";
    case Kind::unableToConvertKeyToData: return "unableToConvertKeyToData";
    case Kind::unableToConvertIVToData: return "unableToConvertIVToData";
    case Kind::unableToConvertStringToData: return "unableToConvertStringToData";
    case Kind::unableToConvertDataToString: return "unableToConvertDataToString";
  }
  return "unknown";
}

// The caller passes the error to raise, so a bad key, vector and message stay distinguishable.
Data utf8Data(std::string_view text, AES::Error::Kind failure) {
  if (!isValidUTF8(text)) throw AES::Error(failure);
  return Data(text);
}

}  // namespace

AES::Error::Error(Kind kind, std::int32_t status) : std::runtime_error(describe(kind, status)), kind_(kind), status_(status) {}

AES::AES(Data key, Data iv) {
  // Only 16 and 32 bytes pass; 24 is refused. Both sizes are checked before either value is moved
  // into its member.
  if (key.count() != 16 && key.count() != 32) throw Error(Error::Kind::wrongSizeOfKey);
  if (iv.count() != blockSize) throw Error(Error::Kind::wrongSizeOfIV);
  key_ = std::move(key);
  iv_ = std::move(iv);
}

// Both texts are converted before the sizes are looked at, so an ill-formed vector is reported
// even when the key has the wrong size.
AES::AES(std::string_view key, std::string_view iv)
    : AES(utf8Data(key, Error::Kind::unableToConvertKeyToData), utf8Data(iv, Error::Kind::unableToConvertIVToData)) {}

AES::AES(Data key, std::string_view iv) : AES(std::move(key), utf8Data(iv, Error::Kind::unableToConvertIVToData)) {}

Data AES::encrypt(const Data& data) const { return crypt(kCCEncrypt, data); }

Data AES::decrypt(const Data& data) const { return crypt(kCCDecrypt, data); }

Data AES::encryptString(std::string_view string) const {
  return encrypt(utf8Data(string, Error::Kind::unableToConvertStringToData));
}

std::string AES::decryptString(const Data& data) const {
  Data plain = decrypt(data);
  // Decryption can succeed and still yield bytes that are not text, such as C3 28.
  if (!isValidUTF8(plain.view())) throw Error(Error::Kind::unableToConvertDataToString);
  return std::string(plain.view());
}

Data AES::crypt(std::uint32_t operation, const Data& input) const {
  // Padding adds 1 to 16 bytes, so one extra block is always enough: 15 bytes become 16, and 16
  // become 32. The buffer is cut to the written length afterwards.
  Data::Bytes output(input.count() + blockSize, 0);
  std::size_t written = 0;
  CCCryptorStatus status = CCCrypt(operation, kCCAlgorithmAES, kCCOptionPKCS7Padding, key_.bytes(), key_.count(),
                                   iv_.bytes(), input.bytes(), input.count(), output.data(), output.size(), &written);
  if (status != kCCSuccess) throw Error(Error::Kind::unexpectedStatus, status);
  output.resize(written);
  return Data(std::move(output));
}

}  // namespace qo
