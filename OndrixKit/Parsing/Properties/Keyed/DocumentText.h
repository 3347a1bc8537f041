#pragma once
// Checks on document texts that generated code writes as numbers or member names, so that a document
// cannot put arbitrary code into the output; and the case folding used to compare document words.

#include <string>
#include <string_view>

namespace ondrix {

// A decimal number as Swift writes it: an optional minus, digits, an optional fraction and exponent.
bool isNumericText(std::string_view text);
// A letter or underscore, then letters, digits and underscores (ASCII).
bool isPlainIdentifier(std::string_view text);
// Lower-cased with full Unicode case mapping, for comparisons such as "yes" and "system".
std::string lowercasedText(std::string_view text);

}  // namespace ondrix
