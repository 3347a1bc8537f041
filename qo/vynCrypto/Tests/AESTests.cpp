/*
 * Tests the cipher from its argument checks to its output bytes. errorOf turns a thrown error into
 * a comparable value, and the hex helpers let known answers be written as text. The cases cover
 * sizes, ill-formed UTF-8, padding lengths, published vectors and damaged input.
 */
#include "vynCrypto/AES.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using qo::AES;
using Kind = AES::Error::Kind;

// Takes two digits at a time, so "0f" gives the byte 15. A single digit left at the end is
// ignored.
Data fromHex(std::string_view hex) {
  Data::Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return Data(std::move(bytes));
}

std::string toHex(const Data& data) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t byte : data) {
    // High half first, so 0x6b is written as "6b" and lower-case input to fromHex comes back
    // unchanged.
    out += digits[byte >> 4];
    out += digits[byte & 15];
  }
  return out;
}

// An empty result means that nothing was thrown. Exceptions of other types are not caught here and
// go on to the test.
template <class Make>
std::optional<Kind> errorOf(Make make) {
  try {
    make();
  } catch (const AES::Error& error) {
    return error.kind();
  }
  return std::nullopt;
}

const std::string vector16 = "0123456789abcdef";
const std::string key32(32, 'k');

// In the 24/15 case both sizes are wrong, and the key must be the one reported.
TEST(AESTest, RefusesWrongSizesKeyFirst) {
  struct Case {
    std::size_t keyBytes;
    std::size_t ivBytes;
    std::optional<Kind> error;
  } cases[] = {
      {16, 16, std::nullopt},
      {32, 16, std::nullopt},
      {24, 16, Kind::wrongSizeOfKey},
      {0, 16, Kind::wrongSizeOfKey},
      {15, 16, Kind::wrongSizeOfKey},
      {33, 16, Kind::wrongSizeOfKey},
      {24, 15, Kind::wrongSizeOfKey},
      {16, 15, Kind::wrongSizeOfIV},
      {16, 17, Kind::wrongSizeOfIV},
      {32, 0, Kind::wrongSizeOfIV},
  };
  for (const Case& c : cases) {
    // Adds the sizes, such as "24/15", to a failure message, since all cases share one
    // expectation.
    SCOPED_TRACE(std::to_string(c.keyBytes) + "/" + std::to_string(c.ivBytes));
    EXPECT_EQ(errorOf([&] { AES(Data(std::string(c.keyBytes, 'k')), Data(std::string(c.ivBytes, 'v'))); }), c.error);
  }
}

TEST(AESTest, TextFormsCountUTF8BytesAndRefuseIllFormedText) {
  EXPECT_EQ(AES(std::string(16, 'k'), vector16).key().count(), 16u);
  EXPECT_EQ(AES(key32, vector16).key().count(), 32u);
  EXPECT_EQ(AES(Data(key32), vector16).iv(), Data(vector16));
  // Sixteen characters, but "é" takes two bytes.
  EXPECT_EQ(errorOf([] { AES("é123456789abcdef", vector16); }), Kind::wrongSizeOfKey);
  // The byte FF never occurs in UTF-8, C3 is a lead byte without its continuation, and 80 is a
  // continuation without a lead.
  EXPECT_EQ(errorOf([] { AES("\xff\xfe", vector16); }), Kind::unableToConvertKeyToData);
  EXPECT_EQ(errorOf([] { AES(std::string(16, 'k'), "\xc3"); }), Kind::unableToConvertIVToData);
  EXPECT_EQ(errorOf([] { AES(Data(key32), "\xc3"); }), Kind::unableToConvertIVToData);
  AES aes(key32, vector16);
  EXPECT_EQ(errorOf([&] { aes.encryptString("\x80"); }), Kind::unableToConvertStringToData);
  // encrypt() takes raw bytes and does not look for text, so the ill-formed pair gets through and
  // is noticed only after decryption.
  EXPECT_EQ(errorOf([&] { aes.decryptString(aes.encrypt(Data(std::string_view("\xc3\x28")))); }),
            Kind::unableToConvertDataToString);
}

TEST(AESTest, EnciphersToWholeBlocksWithPadding) {
  AES aes(key32, vector16);
  for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
    Data plain(std::string(n, 'p'));
    Data cipher = aes.encrypt(plain);
    // Integer division gives the whole blocks, plus one: 0 and 15 bytes give 16, 16 gives 32, and
    // 100 gives 16 * 7 = 112. A whole-block input still grows by a block, because padding is never
    // empty.
    EXPECT_EQ(cipher.count(), 16 * (n / 16 + 1)) << n;
    EXPECT_EQ(aes.decrypt(cipher), plain) << n;
  }
  EXPECT_EQ(aes.decryptString(aes.encryptString("grüße")), "grüße");
}

// NIST SP 800-38A F.2.1 and F.2.5, followed by the block that PKCS#7 adds to a whole-block input.
TEST(AESTest, MatchesKnownAnswersForCBC) {
  // 128 hex digits are 64 bytes, or four blocks; with the padding block the result has five
  // blocks, 80 bytes.
  const std::string plain =
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
  const Data iv = fromHex("000102030405060708090a0b0c0d0e0f");
  // One case for each accepted key size, 16 and then 32 bytes. The padding block is kept apart so
  // that the published part stays recognisable.
  struct Case {
    std::string key;
    std::string cipher;
    std::string padding;
  } cases[] = {
      {"2b7e151628aed2a6abf7158809cf4f3c",
       "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
       "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7",
       "8cb82807230e1321d3fae00d18cc2012"},
      {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
       "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
       "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b",
       "3f461796d6b0d6b2e0c2a72b4d80e644"},
  };
  for (const Case& c : cases) {
    AES aes(fromHex(c.key), iv);
    EXPECT_EQ(toHex(aes.encrypt(fromHex(plain))), c.cipher + c.padding);
    EXPECT_EQ(toHex(aes.decrypt(fromHex(c.cipher + c.padding))), plain);
  }
}

TEST(AESTest, WrongKeyOrDamagedInputIsAnUnexpectedStatus) {
  AES aes(key32, vector16);
  Data cipher = aes.encrypt(Data(std::string_view("secret message")));
  // The wrong key comes to light through the padding found after decryption. Key, vector and text
  // are fixed, so the outcome is the same at every run.
  EXPECT_EQ(errorOf([&] { AES(std::string(32, 'x'), vector16).decrypt(cipher); }), Kind::unexpectedStatus);
  // The 14-byte message fills one block of 16; with 15 bytes left, the input is no longer a whole
  // number of blocks.
  Data truncated(cipher.bytes(), cipher.count() - 1);
  EXPECT_EQ(errorOf([&] { aes.decrypt(truncated); }), Kind::unexpectedStatus);
  // errorOf keeps only the kind, so the error is caught again here for its status and message.
  // rfind with position 0 tests for a prefix.
  try {
    aes.decrypt(truncated);
  } catch (const AES::Error& error) {
    EXPECT_NE(error.status(), 0);
    EXPECT_EQ(std::string(error.what()).rfind("unexpectedStatus(", 0), 0u);
  }
}

}  // namespace
