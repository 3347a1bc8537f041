/*
 * Packs texts into raw deflate and unpacks them again, then feeds the unpacker streams that must
 * throw. The empty text is on the good side and empty data on the bad one, since even an empty
 * text packs into some bytes.
 */
#include "Foundation/Data.h"

#include <gtest/gtest.h>

namespace {

TEST(DataCompressionTest, RoundTripsRawDeflate) {
  std::string repetitive;
  for (int i = 0; i < 2000; ++i) repetitive += "<object id=\"" + std::to_string(i % 7) + "\"/>";
  for (const std::string& text : {std::string(), std::string("a"), repetitive}) {
    Data original(text);
    Data packed = original.compressed(Data::CompressionAlgorithm::zlib);
    EXPECT_EQ(packed.decompressed(Data::CompressionAlgorithm::zlib), original) << text.size();
  }
  Data packed = Data(repetitive).compressed(Data::CompressionAlgorithm::zlib);
  // The text is 2000 pieces of 16 bytes, 32000 in all, so the packed form must stay under 3200.
  EXPECT_LT(packed.count(), repetitive.size() / 10);
  // Raw form: no zlib header (0x78 ..).
  EXPECT_NE(packed[0], 0x78);
}

TEST(DataCompressionTest, RejectsBrokenStreams) {
  Data packed = Data(std::string(1000, 'x') + "tail").compressed(Data::CompressionAlgorithm::zlib);
  Data truncated(packed.bytes(), packed.count() / 2);
  // Half a stream stops before its end mark, and 0xff opens with the reserved block type 3.
  for (const Data& bad : {truncated, Data({0xff, 0xff, 0xff}), Data()})
    EXPECT_THROW(bad.decompressed(Data::CompressionAlgorithm::zlib), Data::CompressionError);
}

}  // namespace
