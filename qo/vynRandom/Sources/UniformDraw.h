#pragma once
// Unbiased draws from the system's secure random source, shared by the generators of this module.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qo::random_detail {

std::uint64_t randomWord();
// A uniform index in [0, count), by multiply-and-reject; 0 when count is 0.
std::uint64_t uniformIndex(std::uint64_t count);
// The same over another source of 64-bit words.
std::uint64_t uniformIndex(std::uint64_t count, const std::function<std::uint64_t()>& nextWord);
// The characters (extended grapheme clusters) of a text, in order.
std::vector<std::string> characters(std::string_view text);
// One character drawn from an alphabet; nothing is appended when the alphabet is empty.
void appendDraw(std::string& out, const std::vector<std::string>& alphabet);

}  // namespace qo::random_detail
