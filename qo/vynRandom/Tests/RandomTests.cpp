/*
 * Exercises the random and counting generators. Exact results are checked where the input is
 * scripted or the range leaves a single outcome; elsewhere many draws are tested for range,
 * coverage or shape. The statistical bounds are wide enough that a chance failure is negligible.
 */
#include "vynRandom/QORPasswordGenerator.h"
#include "vynRandom/RandomFactory.h"
#include "vynRandom/RandomStringGenerator.h"
#include "vynRandom/UniformDraw.h"
#include "vynRandom/UniqueNumberGenerator.h"
#include "vynRandom/UniqueStringGenerator.h"

#include "Foundation/NSString.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

using namespace qo;

TEST(UniformDrawTest, RejectsWordsInTheBiasedZone) {
  constexpr std::uint64_t half = std::uint64_t(1) << 63;
  struct Case {
    std::uint64_t count;
    std::vector<std::uint64_t> words;
    std::uint64_t index;
    // How many words the draw must consume, which exposes a missing or needless rejection even
    // when the index is right.
    std::size_t used;
  } cases[] = {
      {0, {}, 0, 0},
      {1, {123}, 0, 1},
      // 2^64 mod 3 is 1: the word 0 leaves a low half of 0, below the threshold.
      {3, {0, ~std::uint64_t(0)}, 2, 2},
      {3, {half}, 1, 1},
      // Nearly half of all words are rejected for 2^63 + 1.
      {half + 1, {2, 1}, 0, 2},
      {half + 1, {~std::uint64_t(0)}, half, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::size_t used = 0;
    // at() throws when more words are asked for than the case lists, so an endless rejection loop
    // cannot run past the script.
    std::uint64_t index = random_detail::uniformIndex(c.count, [&] { return c.words.at(used++); });
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(used, c.used);
  }
}

TEST(UniformDrawTest, StaysInRangeAndCoversIt) {
  for (std::uint64_t count : {2ull, 7ull, 62ull, (1ull << 53) + 1, (1ull << 63) + 1}) {
    for (int i = 0; i < 200; ++i) EXPECT_LT(random_detail::uniformIndex(count), count);
  }
  std::map<std::uint64_t, int> seen;
  // Each value is expected 1000 times with a standard deviation of about 29, so the limits of 800
  // and 1200 lie nearly seven deviations away.
  for (int i = 0; i < 7000; ++i) ++seen[random_detail::uniformIndex(7)];
  ASSERT_EQ(seen.size(), 7u);
  for (auto [value, times] : seen) {
    EXPECT_GT(times, 800) << value;
    EXPECT_LT(times, 1200) << value;
  }
}

TEST(RandomStringGeneratorTest, DrawsOnlyFromItsVocabulary) {
  RandomStringGenerator standard;
  EXPECT_EQ(standard.vocabulary().size(), 62u);
  std::set<char> seen;
  // About 80 draws per character make it practically certain that all 62 turn up.
  for (char c : standard.generate(5000)) seen.insert(c);
  EXPECT_EQ(seen, std::set<char>(standard.vocabulary().begin(), standard.vocabulary().end()));

  EXPECT_EQ(standard.generate(0), "");
  EXPECT_EQ(RandomStringGenerator("").generate(10), "");
  EXPECT_EQ(RandomStringGenerator("x").generate(3), "xxx");
  EXPECT_EQ(RandomFactory::randomString(16).size(), 16u);

  // Characters, not bytes: each draw is a whole "é" or a whole flag.
  std::string drawn = RandomStringGenerator("é🇩🇪").generate(50);
  NSString text(drawn);
  // A flag is two code points, so counting code points or bytes would give more than 50.
  EXPECT_EQ(text.count(NSString::View::characters), 50);
  for (const std::string& character : random_detail::characters(drawn)) EXPECT_TRUE(character == "é" || character == "🇩🇪");
}

TEST(QORPasswordGeneratorTest, HasTheShapeAndAvoidsConfusableCharacters) {
  QORPasswordGenerator generator;
  // 26 letters without O; the lower-case set also lacks l, and the digits lack 0.
  EXPECT_EQ(generator.UC.size(), 25u);
  EXPECT_EQ(generator.LC.size(), 24u);
  EXPECT_EQ(generator.NUM.size(), 9u);
  const std::string shape = "ll9-ll9-lU9";
  for (int i = 0; i < 300; ++i) {
    std::string password = generator.generate();
    ASSERT_EQ(password.size(), 11u);
    for (std::size_t p = 0; p < shape.size(); ++p) {
      // A hyphen falls through to NUM here, which does no harm because the branch below tests for
      // it before using the alphabet.
      const std::string* alphabet = shape[p] == 'l' ? &generator.LC : shape[p] == 'U' ? &generator.UC : &generator.NUM;
      if (shape[p] == '-')
        EXPECT_EQ(password[p], '-');
      else
        EXPECT_NE(alphabet->find(password[p]), std::string::npos) << password;
    }
    EXPECT_EQ(password.find_first_of("Olo0"), std::string::npos) << password;
  }
}

TEST(UniqueGeneratorsTest, CountUpIndependently) {
  UniqueNumberGenerator<int> numbers(5);
  EXPECT_EQ(numbers.next(), 5);
  EXPECT_EQ(numbers.next(), 6);
  EXPECT_EQ(numbers.next(), 7);

  UniqueStringGenerator first("id-", ".tmp");
  UniqueStringGenerator second("", "");
  EXPECT_EQ(first.next(), "id-0.tmp");
  EXPECT_EQ(first.next(), "id-1.tmp");
  // Starts at 0 although the first generator has already counted twice: each object has its own
  // counter.
  EXPECT_EQ(second.next(), "0");
}

TEST(RandomFactoryTest, NumbersStayInTheirRanges) {
  EXPECT_EQ(RandomFactory::randomUInt32(5, 5), 5u);
  EXPECT_EQ(RandomFactory::randomInt(-3, -3), -3);
  EXPECT_EQ(RandomFactory::randomValue(2.0, 2.0), 2.0);
  EXPECT_EQ(RandomFactory::randomValue(2.0f, 2.0f), 2.0f);
  for (int i = 0; i < 500; ++i) {
    std::uint32_t u = RandomFactory::randomUInt32(10, 13);
    EXPECT_TRUE(u >= 10 && u < 13);
    long n = RandomFactory::randomInt(-2, 2);
    EXPECT_TRUE(n >= -2 && n < 2);
    // The widest difference randomInt accepts, 2^32 - 1.
    EXPECT_LT(RandomFactory::randomInt(0, 0xFFFFFFFFl), 0xFFFFFFFFl);
    double v = RandomFactory::randomValue(-1.5, 1.5);
    EXPECT_TRUE(v >= -1.5 && v <= 1.5);
    double r = RandomFactory::randomRoundedValue(-1.5, 1.5);
    // Rounding can leave the range: -1.5 becomes -2 and 1.5 becomes 2. A negative zero also
    // passes, as it equals 0.
    EXPECT_TRUE(r == -2 || r == -1 || r == 0 || r == 1 || r == 2) << r;
    CGPoint p = RandomFactory::randomPoint(0, 1, 10, 20);
    EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 10 && p.y <= 20);
    EXPECT_EQ(RandomFactory::randomPointX(7, 0, 1).x, 7);
    EXPECT_EQ(RandomFactory::randomPointY(0, 1, 8).y, 8);
  }
}

TEST(RandomFactoryTest, ColoursAreOpaqueWithUnitComponents) {
  for (int i = 0; i < 50; ++i) {
    CGFloat hue, saturation, brightness, alpha;
    RandomFactory::randomColor()->getHue(hue, saturation, brightness, alpha);
    EXPECT_EQ(alpha, 1.0);
    for (CGFloat component : {hue, saturation, brightness}) EXPECT_TRUE(component >= 0 && component <= 1);
  }
}

TEST(RandomFactoryDeathTest, WideOrReversedRangesStopTheProcess) {
  // A difference of 2^32 is one more than the widest allowed.
  EXPECT_DEATH(RandomFactory::randomInt(0, 0x100000000l), "");
  EXPECT_DEATH(RandomFactory::randomUInt32(3, 2), "");
}

}  // namespace
