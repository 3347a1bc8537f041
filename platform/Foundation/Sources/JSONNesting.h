#pragma once
// How deep JSON text nests, read before the text is parsed. The readers that turn JSON into values do so
// by recursion, or hand the values to code that does, so a text nested deeper than they allow is refused
// as text that is not JSON is, before a stack can run out on it.
#include <cstddef>
#include <string_view>

// Far deeper than anything the application writes or its services answer.
inline constexpr std::size_t maximumJSONNesting = 512;

// Whether no array or object in the text lies more than `limit` levels deep (the outermost is level 1).
// Brackets inside strings do not count. The text is only scanned: whether it is JSON is the parser's call.
bool isJSONNestingWithin(std::string_view text, std::size_t limit = maximumJSONNesting);
