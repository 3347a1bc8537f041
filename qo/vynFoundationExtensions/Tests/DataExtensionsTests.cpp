/*
 * Checks that bytes print as lowercase two-digit hex, that reading them as text refuses malformed
 * input, and that appending text adds its UTF-8 bytes.
 */
#include "vynFoundationExtensions/DataExtensions.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(DataExtensionsTest, HexTexts) {
  Data bytes{0x00, 0x0A, 0xFF};
  EXPECT_EQ(hexStrings(bytes), (std::vector<std::string>{"00", "0a", "ff"}));
  EXPECT_EQ(hexString(bytes), "000aff");
  EXPECT_TRUE(hexStrings(Data()).empty());
  EXPECT_EQ(hexString(Data()), "");
}

TEST(DataExtensionsTest, TextIsReadStrictly) {
  EXPECT_EQ(string(Data("h\xC3\xA9"), NSStringEncoding::utf8), "h\xC3\xA9");
  // The byte 0xFF can never occur in UTF-8, so the optional reader gives nothing where the
  // required one throws.
  EXPECT_FALSE(string(Data{0xFF}, NSStringEncoding::utf8));
  EXPECT_EQ(requiredString(Data("ok"), NSStringEncoding::ascii), "ok");
  try {
    requiredString(Data{0xFF}, NSStringEncoding::utf8);
    FAIL();
  } catch (const Data::Error& error) {
    EXPECT_EQ(error.kind(), Data::Error::Kind::unableToEncodeToStringUsingEncoding);
    EXPECT_EQ(error.encoding(), NSStringEncoding::utf8);
  }
}

TEST(DataExtensionsTest, AppendAddsUTF8Bytes) {
  Data data{0x01};
  append(data, "\xC3\xA9");
  // A lone 0xFF is malformed, so this append leaves the data as it was.
  append(data, "\xFF");
  EXPECT_EQ(data, (Data{0x01, 0xC3, 0xA9}));
}

} // namespace
} // namespace qo
