#pragma once
// Counting the Unicode scalars of UTF-8 bytes without decoding them: a scalar starts at every byte that is not
// a continuation byte (10xxxxxx).

#include <cstdint>
#include <cstring>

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

}  // namespace utf8
