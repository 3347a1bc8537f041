#pragma once
// Reading attribute texts of documents: flags and numbers in the documents' own fixed form, never in the
// user's locale ("1.5" is never fifteen); checks on texts that generated code writes as numbers or member
// names, so that a document cannot put arbitrary code into the output; and the case folding used to compare
// document words.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ondrix {

// "yes" in any letter case.
bool isYes(std::string_view text);
// The flag a text stands for: "yes" or "no" in any letter case; anything else is none.
std::optional<bool> parseBool(std::string_view text);

// A decimal number with "." as the separator and no grouping, optionally signed, with an optional exponent.
std::optional<float> parseReal(std::string_view text);
// A whole decimal number, optionally signed; fractions and grouping are refused.
std::optional<std::int64_t> parseInteger(std::string_view text);

// The written text of a number, with the exact text "0.0" written "0".
std::string zeroNormalized(std::string_view text);

// What generated code writes where a document gives a number: the text read as a decimal number (an
// optional minus, digits, an optional fraction after ".", an optional exponent; finite, no grouping, no
// locale) and printed again from its parts. None for any other text, which must never reach the code.
std::optional<std::string> writtenNumber(std::string_view text);
// Whether writtenNumber accepts the text.
bool isNumericText(std::string_view text);
// A letter or underscore, then letters, digits and underscores (ASCII).
bool isPlainIdentifier(std::string_view text);
// The UTF-8 text of a document's base-64 content ("base64-UTF8"), which documents break into lines: white
// space is ignored and the padding may be left out. None when it is not base 64 or not UTF-8.
std::optional<std::string> decodedBase64Text(std::string_view content);
// Lower-cased with full Unicode case mapping, for comparisons such as "yes" and "system".
std::string lowercasedText(std::string_view text);

}  // namespace ondrix
