/*
 * Walks NSScanner over short texts and checks both what each scan returns and where the location
 * ends up. A successful scan moves past what it consumed, while a failed one leaves the location
 * alone, so scans can be tried one after another. Locations count UTF-16 units.
 */
#include "Foundation/NSScanner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NSScannerTest, SkipsWhiteSpaceAndComparesWithoutCaseByDefault) {
  NSScanner scanner("  RGBA( 1.5 ,");
  // The result is the text as it stands in the source, "RGBA(", not the spelling that was asked
  // for.
  EXPECT_EQ(scanner.scanString("rgba(")->utf8(), "RGBA(");
  EXPECT_EQ(scanner.scanFloat(), 1.5f);
  EXPECT_EQ(scanner.scanString(",")->utf8(), ",");
  EXPECT_TRUE(scanner.isAtEnd());
}

TEST(NSScannerTest, FailedScansLeaveTheLocation) {
  NSScanner scanner("  abc");
  EXPECT_FALSE(scanner.scanString("b"));
  // The location is 0, not 2: a failed scan also gives back the white space it skipped.
  EXPECT_EQ(scanner.scanLocation(), 0);
  EXPECT_FALSE(scanner.scanDouble());
  EXPECT_FALSE(scanner.scanInteger());
  EXPECT_EQ(scanner.scanLocation(), 0);
  scanner.setCaseSensitive(true);
  EXPECT_FALSE(scanner.scanString("ABC"));
  EXPECT_EQ(scanner.scanString("abc")->utf8(), "abc");
  EXPECT_FALSE(scanner.scanString("x"));
  EXPECT_EQ(scanner.scanLocation(), 5);
}

TEST(NSScannerTest, UpToAndCharacterScans) {
  NSScanner scanner("a\U0001F600b\r\n\nc");
  // With the default skipping, the line breaks this test wants to scan would be passed over.
  scanner.setCharactersToBeSkipped(std::nullopt);
  EXPECT_EQ(scanner.scanUpToCharactersFromSet(CharacterSet::newlines())->utf8(), "a\U0001F600b");
  // One unit each for a and b plus two for the emoji make 4.
  EXPECT_EQ(scanner.scanLocation(), 4);
  // Scanning up to something that is already next consumes nothing and counts as a failure.
  EXPECT_FALSE(scanner.scanUpToCharactersFromSet(CharacterSet::newlines()));
  EXPECT_EQ(scanner.scanCharactersFromSet(CharacterSet::newlines())->utf8(), "\r\n\n");
  EXPECT_FALSE(scanner.scanCharactersFromSet(CharacterSet::newlines()));
  // When the target never occurs, the rest of the text is taken.
  EXPECT_EQ(scanner.scanUpToString("zz")->utf8(), "c");
  EXPECT_TRUE(scanner.isAtEnd());

  NSScanner upTo("key = value");
  // Skipping applies only before a scan, so the space ahead of the equals sign stays in the
  // result.
  EXPECT_EQ(upTo.scanUpToString("=")->utf8(), "key ");
  EXPECT_FALSE(upTo.scanUpToString("="));
  EXPECT_EQ(upTo.scanString("=")->utf8(), "=");
  EXPECT_EQ(upTo.scanCharactersFromSet(CharacterSet(NSString("aeluv")))->utf8(), "value");
}

struct NumberCase {
  const char* text;
  std::optional<double> value;
  NSInteger location;
};

TEST(NSScannerTest, DecimalNumbers) {
  // An exponent without digits is not consumed, so "1e" gives 1 and stops at 1. "1e400" overflows
  // to HUGE_VAL but still consumes its five characters.
  const NumberCase cases[] = {
      {"2.5px", 2.5, 3},      {"-.5", -0.5, 3},   {"+3", 3.0, 2},      {"1e3x", 1000.0, 3},
      {"1e", 1.0, 1},         {"7.", 7.0, 2},     {".", std::nullopt, 0}, {"-x", std::nullopt, 0},
      {"  \n4", 4.0, 4},      {"1e400", HUGE_VAL, 5},
  };
  for (const NumberCase& c : cases) {
    NSScanner scanner(c.text);
    EXPECT_EQ(scanner.scanDouble(), c.value) << c.text;
    EXPECT_EQ(scanner.scanLocation(), c.location) << c.text;
  }
}

TEST(NSScannerTest, Integers) {
  NSScanner scanner("42 -7 99999999999999999999 3.9");
  EXPECT_EQ(scanner.scanInteger(), 42);
  EXPECT_EQ(scanner.scanInteger(), -7);
  // The value is clamped, yet its digits are consumed whole, which lets the next scan start at
  // 3.9.
  EXPECT_EQ(scanner.scanInteger(), INT64_MAX);
  EXPECT_EQ(scanner.scanInteger(), 3);
  EXPECT_EQ(scanner.scanString(".")->utf8(), ".");
}

TEST(NSScannerTest, HexadecimalNumbers) {
  struct HexCase {
    const char* text;
    std::optional<std::uint64_t> value;
    NSInteger location;
  };
  // In "0xg" no hex digit follows the x, so just the 0 is read and the location is 1. The 17-digit
  // value exceeds 64 bits and is clamped after consuming every digit.
  const HexCase cases[] = {
      {"ff8000", 0xff8000, 6}, {"0x1A", 0x1a, 4},  {"0xg", 0, 1},       {" Zz", std::nullopt, 0},
      {"#12", std::nullopt, 0}, {"1ffffffffffffffff", UINT64_MAX, 17},
  };
  for (const HexCase& c : cases) {
    NSScanner scanner(c.text);
    EXPECT_EQ(scanner.scanHexLongLong(), c.value) << c.text;
    EXPECT_EQ(scanner.scanLocation(), c.location) << c.text;
  }
  // Nine hex digits need more than 32 bits, so the narrower scan clamps as well.
  NSScanner wide("123456789");
  EXPECT_EQ(wide.scanHexInt(), UINT32_MAX);
}

} // namespace
