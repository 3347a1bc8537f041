/*
 * Tests CCCrypt with a table of argument and room limits, then deciphers one block with and
 * without padding to separate padding errors from other failures.
 */
#include "Crypto/CommonCryptor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The first two rows sit on either side of the room limit: 20 bytes pad to 32, so room for 32
// succeeds and room for 31 does not.
TEST(CCCryptTest, ChecksArgumentsAndBufferRoom) {
  // The buffers are at least as large as the largest length in the table, so the rows vary only
  // the lengths they state.
  const std::vector<unsigned char> key(32, 1);
  const std::vector<unsigned char> iv(16, 2);
  const std::vector<unsigned char> input(20, 3);
  std::vector<unsigned char> output(64);
  // The value carries over from row to row: the first row leaves 32, so the 0 expected by the
  // second proves that a failing call resets it.
  std::size_t moved = 99;
  struct Case {
    CCOperation op;
    CCOptions options;
    std::size_t keyLength;
    std::size_t inputLength;
    std::size_t room;
    CCCryptorStatus status;
    std::size_t moved;
  } cases[] = {
      {kCCEncrypt, kCCOptionPKCS7Padding, 16, 20, 32, kCCSuccess, 32},
      {kCCEncrypt, kCCOptionPKCS7Padding, 16, 20, 31, kCCBufferTooSmall, 0},
      {kCCEncrypt, 0, 16, 16, 16, kCCSuccess, 16},
      {kCCEncrypt, 0, 16, 20, 64, kCCAlignmentError, 0},
      {kCCEncrypt, kCCOptionPKCS7Padding, 15, 20, 64, kCCKeySizeError, 0},
      {7, kCCOptionPKCS7Padding, 16, 20, 64, kCCParamError, 0},
      {kCCEncrypt, 2, 16, 20, 64, kCCParamError, 0},
      // Deciphering needs room for a whole extra block whatever the padding turns out to be.
      {kCCDecrypt, kCCOptionPKCS7Padding, 16, 16, 16, kCCBufferTooSmall, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    CCCryptorStatus status = CCCrypt(c.op, kCCAlgorithmAES, c.options, key.data(), c.keyLength, iv.data(),
                                     input.data(), c.inputLength, output.data(), c.room, &moved);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(moved, c.moved);
  }
}

TEST(CCCryptTest, DecipheringReportsBadPadding) {
  const std::vector<unsigned char> key(16, 1);
  std::vector<unsigned char> block(16, 0);
  std::vector<unsigned char> cipher(16);
  std::size_t moved = 0;
  // One block enciphered without padding almost never deciphers to valid padding.
  ASSERT_EQ(CCCrypt(kCCEncrypt, kCCAlgorithmAES, 0, key.data(), 16, nullptr, block.data(), 16, cipher.data(), 16, &moved),
            kCCSuccess);
  // Padded deciphering of 16 bytes demands 16 + 16 bytes of room; a smaller buffer would fail on
  // room before the padding was looked at.
  std::vector<unsigned char> plain(32);
  EXPECT_EQ(CCCrypt(kCCDecrypt, kCCAlgorithmAES, kCCOptionPKCS7Padding, key.data(), 16, nullptr, cipher.data(), 16,
                    plain.data(), 32, &moved),
            kCCDecodeError);
  // The same bytes and key succeed without padding, which shows that the failure above came from
  // the padding check alone.
  EXPECT_EQ(CCCrypt(kCCDecrypt, kCCAlgorithmAES, 0, key.data(), 16, nullptr, cipher.data(), 16, plain.data(), 32, &moved),
            kCCSuccess);
  EXPECT_EQ(std::vector<unsigned char>(plain.begin(), plain.begin() + 16), block);
}

}  // namespace
