/*
 * Checks the byte container from four sides: strict conversion to and from text, storage shared
 * between copies, the zero kept after the last byte, and reading files. The text cases run as a
 * parameterised suite with one test per byte sequence. The file tests read fixtures under
 * ONDRIX_TEST_DIR, apart from one that writes its own file in a temporary folder and removes it at
 * the end.
 */
#include "Foundation/Data.h"
#include "Foundation/NSError.h"
#include "Foundation/URL.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct DecodeCase {
  const char* name;
  std::string bytes;
  bool validUTF8;
};

class DataDecodeTest : public testing::TestWithParam<DecodeCase> {};

// Valid bytes must come back unchanged, and invalid ones must give no string at all rather than
// one with replacement characters.
TEST_P(DataDecodeTest, UTF8TextIsStrict) {
  const DecodeCase& c = GetParam();
  std::optional<std::string> text = makeString(Data(c.bytes), NSStringEncoding::utf8);
  EXPECT_EQ(text.has_value(), c.validUTF8);
  if (text) {
    EXPECT_EQ(*text, c.bytes);
  }
}

// The refused sequences include forms that a loose decoder would accept. C0 AF and E0 80 AF both
// spell "/" (0x2F) in more bytes than it needs, ED A0 80 is the surrogate U+D800, and F4 90 80 80
// is U+110000, one past the last code point. A byte order mark is valid text and stays in the
// result.
INSTANTIATE_TEST_SUITE_P(Bytes, DataDecodeTest,
                         testing::Values(DecodeCase{"empty", "", true},
                                         DecodeCase{"ascii", "abc", true},
                                         DecodeCase{"twoByte", "\xC3\xA9", true},
                                         DecodeCase{"fourByte", "\xF0\x9F\x98\x80", true},
                                         DecodeCase{"byteOrderMarkKept", "\xEF\xBB\xBF<a/>", true},
                                         DecodeCase{"loneFF", "\xFF", false},
                                         DecodeCase{"truncated", "a\xC3", false},
                                         DecodeCase{"overlong", "\xC0\xAF", false},
                                         DecodeCase{"overlongThreeByte", "\xE0\x80\xAF", false},
                                         DecodeCase{"surrogate", "\xED\xA0\x80", false},
                                         DecodeCase{"aboveMaximum", "\xF4\x90\x80\x80", false},
                                         DecodeCase{"strayContinuation", "a\x80", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataTest, ASCIIRefusesBytesAboveSeven) {
  EXPECT_EQ(makeString(Data("plain"), NSStringEncoding::ascii), "plain");
  // These two bytes are one valid UTF-8 letter, but both are above 0x7F, so ASCII refuses them in
  // either direction.
  EXPECT_FALSE(makeString(Data("\xC3\xA9"), NSStringEncoding::ascii));
  EXPECT_FALSE(makeData("\xC3\xA9", NSStringEncoding::ascii));
  EXPECT_EQ(makeData("ok", NSStringEncoding::utf8), Data("ok"));
  // Encoding checks its input as well: a std::string can hold bytes that are not UTF-8.
  EXPECT_FALSE(makeData("\xFF", NSStringEncoding::utf8));
}

TEST(DataTest, ErrorCarriesTheEncoding) {
  Data::Error error = Data::Error::unableToEncodeToStringUsingEncoding(NSStringEncoding::utf8);
  EXPECT_EQ(error.kind(), Data::Error::Kind::unableToEncodeToStringUsingEncoding);
  EXPECT_EQ(error.encoding(), NSStringEncoding::utf8);
  EXPECT_STREQ(error.what(), "Unable to encode data to string using encoding Unicode (UTF-8)");
}

TEST(DataTest, AppendKeepsOrder) {
  Data data{0x01};
  data.append(Data{0x02, 0x03});
  data.append("\x04", 1);
  EXPECT_EQ(data, (Data{0x01, 0x02, 0x03, 0x04}));
  EXPECT_EQ(data.count(), 4u);
}

TEST(DataTest, CopiesShareTheBytesUntilOneIsAppendedTo) {
  Data original(std::string_view("abc"));
  Data copy = original;
  // Equal addresses show that the copy took no bytes of its own yet; the append below must part
  // the two and leave the original as it was.
  EXPECT_EQ(copy.bytes(), original.bytes());
  copy.append("d", 1);
  EXPECT_EQ(original.view(), "abc");
  EXPECT_EQ(copy.view(), "abcd");
  // Its own bytes appended, alone and while a copy shares them.
  Data alone(std::string_view("xy"));
  // The source is also the target, so growing the storage must not lose the bytes still to be
  // copied.
  alone.append(alone);
  EXPECT_EQ(alone.view(), "xyxy");
  Data shared = alone;
  // Here the storage is shared as well, so the append has to leave the bytes of alone untouched
  // while it reads them.
  shared.append(shared);
  EXPECT_EQ(shared.view(), "xyxyxyxy");
  EXPECT_EQ(alone.view(), "xyxy");
}

TEST(DataTest, BytesAreFollowedByAZeroThatIsNotCounted) {
  Data appended{0x01};
  appended.append("\x02\x03", 2);
  Data grown;
  // Appending one byte at a time takes the storage through its growth steps, and the zero has to
  // follow the end each time.
  for (int i = 0; i < 100; ++i)
    grown.append("z", 1);
  const Data file = Data::contentsOfURL(URL::fileURLWithPath(ONDRIX_TEST_DIR "/Fixtures/entities.xml"));
  const struct {
    const char* name;
    Data data;
    std::size_t count;
  } cases[] = {
      {"empty", Data(), 0},
      {"emptyBytes", Data(Data::Bytes()), 0},
      {"bytes", Data(Data::Bytes{'a', 'b'}), 2},
      {"withZeros", Data(std::string_view("a\0b", 3)), 3},
      {"appended", appended, 3},
      {"grown", grown, 100},
      {"file", file, file.count()},
      {"decompressed", Data(std::string_view("text")).compressed(Data::CompressionAlgorithm::zlib).decompressed(
                           Data::CompressionAlgorithm::zlib), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.data.count(), c.count);
    // A fatal check, because the next line reads through the pointer; even empty data must have an
    // address.
    ASSERT_NE(c.data.bytes(), nullptr);
    // This index is one past the counted bytes, which is the place the closing zero must occupy.
    EXPECT_EQ(c.data.bytes()[c.data.count()], 0);
    EXPECT_EQ(std::size_t(c.data.end() - c.data.begin()), c.count);
  }
  // The file case compares the count with itself, so an empty fixture would pass it unnoticed.
  EXPECT_GT(file.count(), 0u);
}

TEST(DataTest, ReadsWholeFilesAndReportsMissingOnes) {
  try {
    Data::contentsOfURL(URL::fileURLWithPath("/nonexistent/ondrix/file.xib"));
    // Reached only when nothing was thrown; without it a read that wrongly succeeds would pass the
    // test.
    FAIL() << "no error";
  } catch (const NSError& error) {
    EXPECT_EQ(error.domain(), NSCocoaErrorDomain);
    EXPECT_EQ(error.code(), NSFileReadNoSuchFileError);
    EXPECT_EQ(error.userInfo().at(NSFilePathErrorKey), "/nonexistent/ondrix/file.xib");
  }
  // A folder opens as a file would, and its reading fails as a folder's.
  try {
    Data::contentsOfURL(URL::fileURLWithPath(ONDRIX_TEST_DIR "/Fixtures"));
    FAIL() << "no error";
  } catch (const NSError& error) {
    EXPECT_EQ(error.code(), NSFileReadUnknownError);
    EXPECT_EQ(error.localizedDescription(), "The file \u201CFixtures\u201D couldn\u2019t be opened because it is a folder.");
  }
  Data fixture = Data::contentsOfURL(URL::fileURLWithPath(ONDRIX_TEST_DIR "/Fixtures/entities.xml"));
  EXPECT_EQ(fixture.view().substr(0, 5), "<?xml");
  // The last byte shows that the read went to the end of the file, as the first five show its
  // start.
  EXPECT_EQ(fixture[fixture.count() - 1], '\n');
}

TEST(DataTest, ARegularFileIsReadUpToItsBound) {
  // An array and not a pointer to a literal, since mkdtemp writes the chosen name over the X's.
  char folder[] = "/tmp/ondrix-data-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  std::string path = std::string(folder) + "/Doc.xib";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("0123456789", file);
  // Closing flushes the ten characters to the file, which the reads below depend on.
  std::fclose(file);
  // The bound is inclusive: ten bytes pass a bound of 10 and fail one of 9.
  EXPECT_EQ(Data::contentsOfRegularFile(URL::fileURLWithPath(path), 10).view(), "0123456789");
  try {
    Data::contentsOfRegularFile(URL::fileURLWithPath(path), 9);
    FAIL() << "no error";
  } catch (const NSError& error) {
    EXPECT_EQ(error.code(), NSFileReadTooLargeError);
    EXPECT_EQ(error.localizedDescription(), "The file \u201CDoc.xib\u201D couldn\u2019t be opened because it is larger than 9 bytes.");
  }
  // An error built with the path alone does not know the bound, so its text falls back to a
  // general wording.
  EXPECT_EQ(NSError(NSCocoaErrorDomain, NSFileReadTooLargeError, {{NSFilePathErrorKey, path}}).localizedDescription(),
            "The file \u201CDoc.xib\u201D couldn\u2019t be opened because it is too large.");
  // The file goes first because rmdir removes only an empty folder.
  std::remove(path.c_str());
  ::rmdir(folder);
}

} // namespace
