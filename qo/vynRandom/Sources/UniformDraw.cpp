/*
 * Turns random 64-bit words into unbiased indices, and texts into alphabets to index. appendDraw
 * joins the two: it picks one entry and appends its whole UTF-8 text, which may be several bytes.
 */
#include "vynRandom/UniformDraw.h"

#include "Foundation/NSString.h"

#include <stdlib.h>

namespace qo::random_detail {

std::uint64_t randomWord() {
  std::uint64_t word = 0;
  arc4random_buf(&word, sizeof word);
  return word;
}

std::uint64_t uniformIndex(std::uint64_t count) { return uniformIndex(count, randomWord); }

std::uint64_t uniformIndex(std::uint64_t count, const std::function<std::uint64_t()>& nextWord) {
  // Also keeps the modulo below from dividing by zero.
  if (count == 0) return 0;
  const std::uint64_t threshold = (0 - count) % count;  // (2^64 - count) mod count
  for (;;) {
    unsigned __int128 product = static_cast<unsigned __int128>(nextWord()) * count;
    // The high half is the index and the low half decides acceptance. For count 3 the threshold is
    // 1: word 0 is rejected, while word 2^63 gives 1.5 * 2^64 and so index 1.
    if (static_cast<std::uint64_t>(product) >= threshold) return static_cast<std::uint64_t>(product >> 64);
  }
}

std::vector<std::string> characters(std::string_view text) {
  NSString string(text);
  NSInteger count = string.count(NSString::View::characters);
  std::vector<std::string> result;
  result.reserve(static_cast<std::size_t>(count));
  NSString::Index start = string.startIndex();
  for (NSInteger i = 1; i <= count; ++i) {
    NSString::Index end = string.index(NSString::View::characters, i);
    result.push_back(string.substring({start, end}).utf8());
    // Each character ends where the next begins, so one new boundary per step is enough.
    start = end;
  }
  return result;
}

void appendDraw(std::string& out, const std::vector<std::string>& alphabet) {
  if (alphabet.empty()) return;
  out += alphabet[uniformIndex(alphabet.size())];
}

}  // namespace qo::random_detail
