/*
 * Turns attribute texts into flags, numbers and decoded content, and checks texts meant for
 * generated code. The parse functions and writtenNumber accept a text only as a whole, and
 * otherwise return an empty optional. parseReal gives a value to calculate with, while
 * writtenNumber gives text to print and takes a narrower grammar; both rely on finiteNumber to
 * refuse what the type cannot hold.
 */
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include "Crypto/Base64.h"
#include "Foundation/Data.h"
#include "Foundation/NSString.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace ondrix {

namespace {

// Only the first argument is folded, so the second must already be lower case: "YES" matches
// "yes", but "yes" would not match "YES".
bool equalsIgnoringASCIICase(std::string_view text, std::string_view lowerCased)
{
    if (text.size() != lowerCased.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerCased[i])
            return false;
    }
    return true;
}

// from_chars refuses a leading "+", which documents may write.
std::string_view withoutPlus(std::string_view text)
{
    // The check for "-" keeps "+-5" intact, so that from_chars refuses it; without the check it
    // would be read as -5. A second plus, as in "++5", is still there after the removal and is
    // refused too.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Skips one or more digits; false when there is none.
bool skipDigits(std::string_view text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    // When there is no digit the position has not moved, so a caller can tell "nothing here" from
    // progress.
    return at > start;
}

// The whole text as a finite number of the type, read in the fixed form.
template <class Number>
std::optional<Number> finiteNumber(std::string_view text)
{
    Number number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number,
                                              std::chars_format::general);
    // from_chars stops quietly at the first character it cannot use, so "1.5x" is caught only by
    // comparing the end. It also reads "inf" and "nan", which the last test refuses.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

}  // namespace

bool isYes(std::string_view text)
{
    return equalsIgnoringASCIICase(text, "yes");
}

std::optional<bool> parseBool(std::string_view text)
{
    if (equalsIgnoringASCIICase(text, "no"))
        return false;
    if (isYes(text))
        return true;
    return std::nullopt;
}

std::optional<float> parseReal(std::string_view text)
{
    return finiteNumber<float>(withoutPlus(text));
}

std::optional<std::int64_t> parseInteger(std::string_view text)
{
    text = withoutPlus(text);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // "12.5" stops at the point and fails the end test; a number beyond 64 bits sets the error and
    // gives none, not a clamped value.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

std::string zeroNormalized(std::string_view text)
{
    return text == "0.0" ? std::string("0") : std::string(text);
}

std::optional<std::string> writtenNumber(std::string_view text)
{
    // The parts are copied one character class at a time, so nothing but a sign, digits, a point and an
    // exponent mark is ever written.
    std::string written;
    std::size_t at = 0;
    // Copies one run of digits and moves the shared position past it; false means that a required
    // run is missing.
    const auto copyDigits = [&text, &at, &written] {
        const std::size_t start = at;
        if (!skipDigits(text, at))
            return false;
        written.append(text.substr(start, at - start));
        return true;
    };
    // Only a minus is taken here, so "+1", which parseReal reads, fails at the digits below.
    if (at < text.size() && text[at] == '-') {
        written += '-';
        ++at;
    }
    if (!copyDigits())
        return std::nullopt;
    // Digits are required on both sides of the point: ".5" has already failed and "5." fails here,
    // though from_chars would read either.
    if (at < text.size() && text[at] == '.') {
        written += '.';
        ++at;
        if (!copyDigits())
            return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        // The mark keeps its case and the exponent its sign, so "-1.50E+3" comes out unchanged;
        // "1e" fails for want of digits.
        written += text[at++];
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            written += text[at++];
        if (!copyDigits())
            return std::nullopt;
    }
    // The grammar alone does not limit the size: "1e999" has a valid form but exceeds a double and
    // is refused here. Leftover characters, as in "1,000", fail the first test.
    if (at != text.size() || !finiteNumber<double>(written))
        return std::nullopt;
    return written;
}

bool isNumericText(std::string_view text)
{
    return writtenNumber(text).has_value();
}

bool isPlainIdentifier(std::string_view text)
{
    // The empty test must come first, as front() is undefined on an empty view. The loop below
    // also accepts digits, so this line is what refuses "1a".
    if (text.empty() || !isLetter(text.front()))
        return false;
    for (char c : text) {
        if (!isLetter(c) && !isDigit(c))
            return false;
    }
    return true;
}

std::string lowercasedText(std::string_view text)
{
    return NSString(text).lowercased().utf8();
}

std::optional<std::string> decodedBase64Text(std::string_view content)
{
    std::string packed(content);
    // White space goes before the length is measured, since line breaks would upset the count of
    // four. The parameter is unsigned because isspace is undefined for negative characters.
    std::erase_if(packed, [](unsigned char c) { return std::isspace(c) != 0; });
    // Documents leave out the padding ("DQ" for a carriage return).
    if (packed.size() % 4 == 2 || packed.size() % 4 == 3)
        packed.append(4 - packed.size() % 4, '=');
    const auto data = base64Decoded(packed);
    if (!data)
        return std::nullopt;
    return makeString(*data, NSStringEncoding::utf8);
}

}  // namespace ondrix
