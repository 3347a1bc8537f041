#pragma once
// Counting the Unicode scalars of UTF-8 bytes without decoding them: a scalar starts at every byte that is not
// a continuation byte (10xxxxxx).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace utf8 {

// The number of bytes of [from, to) that start a scalar, eight at a time.
inline std::int64_t leadBytes(const unsigned char* from, const unsigned char* to) {
  std::int64_t count = 0;
  for (; to - from >= 8; from += 8) {
    std::uint64_t word;
    std::memcpy(&word, from, sizeof word);
    // A continuation byte has its top bit set and the next one clear.
    const std::uint64_t continuations = (word & ~(word << 1) & 0x8080808080808080ull) >> 7;
    count += 8 - std::int64_t((continuations * 0x0101010101010101ull) >> 56);
  }
  for (; from < to; ++from)
    count += (*from & 0xC0) != 0x80;
  return count;
}

// The number of entries of a table of the text's wide scalars for which `before` holds, where it holds for a
// first stretch of the table only, searched from the last answer (`hint`, updated): the places of a parse mostly
// increase, so an answer is most often a few steps on from the last, and else a binary search.
template <class Entry, class Before>
std::size_t countBefore(const std::vector<Entry>& table, std::size_t& hint, Before before) {
  const std::size_t n = table.size();
  std::size_t k = std::min(hint, n);
  if (k > 0 && !before(table[k - 1])) {
    k = std::size_t(std::partition_point(table.begin(), table.begin() + std::ptrdiff_t(k), before) - table.begin());
  } else {
    for (int steps = 0; k < n && before(table[k]); ++steps, ++k) {
      if (steps == 8) {
        k = std::size_t(std::partition_point(table.begin() + std::ptrdiff_t(k), table.end(), before) - table.begin());
        break;
      }
    }
  }
  hint = k;
  return k;
}

}  // namespace utf8
