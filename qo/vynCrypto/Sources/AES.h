#pragma once
// AES in cipher-block-chaining mode with PKCS#7 padding; a 16-byte key gives AES-128, a 32-byte key
// AES-256. One object enciphers any number of buffers, each from the same initialisation vector.
#include "Foundation/Data.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qo {

class AES final {
public:
  class Error : public std::runtime_error {
  public:
    enum class Kind {
      unexpectedStatus,
      wrongSizeOfKey,
      wrongSizeOfIV,
      unableToConvertKeyToData,
      unableToConvertIVToData,
      unableToConvertStringToData,
      unableToConvertDataToString,
    };

    explicit Error(Kind kind, std::int32_t status = 0);
    Kind kind() const { return kind_; }
    // The cipher layer's status; meaningful for unexpectedStatus only.
    std::int32_t status() const { return status_; }

  private:
    Kind kind_;
    std::int32_t status_;
  };

  // The key is checked first: a key of the wrong size throws wrongSizeOfKey whatever the vector.
  AES(Data key, Data iv);
  // Over the UTF-8 bytes of the texts, so sizes count bytes, not characters.
  AES(std::string_view key, std::string_view iv);
  AES(Data key, std::string_view iv);

  const Data& key() const { return key_; }
  const Data& iv() const { return iv_; }

  Data encrypt(const Data& data) const;
  Data decrypt(const Data& data) const;
  Data encryptString(std::string_view string) const;
  std::string decryptString(const Data& data) const;

private:
  Data crypt(std::uint32_t operation, const Data& input) const;

  Data key_;
  Data iv_;
};

}  // namespace qo
