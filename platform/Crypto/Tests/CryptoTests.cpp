/*
 * Compares the encoders, the authentication code and the token signer with fixed expected text,
 * then feeds them altered input that must be refused. The fixed answers matter because a mistake
 * shared by the making and checking sides would pass a plain round trip.
 */
#include "Crypto/Base64.h"
#include "Crypto/HMAC.h"
#include "Crypto/JWTSigner.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

std::string hex(const Data& data) {
  std::string out;
  // Two digits and the terminating zero that snprintf writes.
  char buffer[3];
  for (std::uint8_t byte : data) {
    std::snprintf(buffer, sizeof buffer, "%02x", byte);
    out += buffer;
  }
  return out;
}

TEST(HMACSHA256Test, MatchesKnownAnswers) {
  struct Case {
    Data key;
    std::string message;
    std::string code;
  } cases[] = {
      {Data(std::string(20, '\x0b')), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {Data(std::string_view("Jefe")), "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
  };
  for (const Case& c : cases) {
    SymmetricKey key(c.key);
    Data code = HMACSHA256::authenticationCode(Data(c.message), key);
    EXPECT_EQ(hex(code), c.code);
    EXPECT_TRUE(HMACSHA256::isValidAuthenticationCode(code, Data(c.message), key));
    // A longer message changes the code, while the empty code on the next line is turned down by
    // its length.
    EXPECT_FALSE(HMACSHA256::isValidAuthenticationCode(code, Data(c.message + "!"), key));
    EXPECT_FALSE(HMACSHA256::isValidAuthenticationCode(Data(), Data(c.message), key));
  }
}

// One leftover byte gives two characters and two padding signs, two leftover bytes give three and
// one. The bytes fb ff split into the six-bit values 62, 63 and 60, and the first two are where
// the alphabets differ: "+/8" against "-_8".
TEST(Base64Test, EncodesAndDecodesBothAlphabets) {
  struct Case {
    std::string bytes;
    std::string standard;
    std::string url;
  } cases[] = {
      {"", "", ""},
      {"f", "Zg==", "Zg"},
      {"fo", "Zm8=", "Zm8"},
      {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
      {"\xfb\xff", "+/8=", "-_8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base64EncodedString(Data(c.bytes)), c.standard);
    EXPECT_EQ(base64URLEncodedString(Data(c.bytes)), c.url);
    EXPECT_EQ(base64Decoded(c.standard), Data(c.bytes)) << c.standard;
    EXPECT_EQ(base64URLDecoded(c.url), Data(c.bytes)) << c.url;
  }
}

TEST(Base64Test, RejectsMalformedText) {
  // In order: too little padding, too much padding, text after padding, a line break, and the
  // URL-safe alphabet.
  for (const char* text : {"Zg=", "Z===", "Zg=a", "Zm9v\n", "-_8="}) EXPECT_FALSE(base64Decoded(text)) << text;
  // A single character carries only six bits and cannot make a byte; the others use the standard
  // alphabet and padding.
  for (const char* text : {"Z", "+/8", "Zg=="}) EXPECT_FALSE(base64URLDecoded(text)) << text;
}

TEST(JWTSignerTest, SignsTheKnownToken) {
  // The ordered JSON type keeps the keys as listed here, and the expected token depends on that
  // order.
  nlohmann::ordered_json payload = {{"sub", "1234567890"}, {"name", "John Doe"}, {"iat", 1516239022}};
  JWTSigner signer = JWTSigner::hs256(SymmetricKey(Data(std::string_view("your-256-bit-secret"))));
  std::string token = signer.sign(payload);
  EXPECT_EQ(token,
            "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
            "eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvaG4gRG9lIiwiaWF0IjoxNTE2MjM5MDIyfQ."
            "SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c");
  EXPECT_EQ(signer.verify(token), payload);
}

TEST(JWTSignerTest, RejectsTamperedOrForeignTokens) {
  JWTSigner signer = JWTSigner::hs256(SymmetricKey(Data(std::string_view("secret"))));
  JWTSigner other = JWTSigner::hs256(SymmetricKey(Data(std::string_view("other"))));
  std::string token = signer.sign({{"sub", "report"}});
  std::string tampered = token;
  // This hits the second payload character and turns "ey" into "ex", still valid base64url, so the
  // text decodes and the signature has to catch the change.
  tampered[tampered.find('.') + 2] ^= 1;
  // In order: another key, a changed payload, a fourth part, and a missing third part.
  for (const std::string& bad : {other.sign({{"sub", "report"}}), tampered, token + ".x", std::string("a.b")})
    EXPECT_FALSE(signer.verify(bad)) << bad;
}

}  // namespace
