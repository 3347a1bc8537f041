/*
 * Small hand-written scanners that accept a text only when all of it fits the expected form, plus
 * a case folding done by NSString.
 */
#include "OndrixKit/Parsing/Properties/Keyed/DocumentText.h"

#include "Foundation/NSString.h"

namespace ondrix {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The range comparisons do not depend on the locale, and they turn away the bytes of non-ASCII
// UTF-8 letters.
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
    return at > start;
}

}  // namespace

// "-1.5e3" passes as minus, 1, .5 and e3. "1.", ".5", "+1", "1e" and the empty text fail, since
// each digit run needs at least one digit.
bool isNumericText(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-')
        ++at;
    if (!skipDigits(text, at))
        return false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!skipDigits(text, at))
            return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        if (!skipDigits(text, at))
            return false;
    }
    // Leftover characters reject the text: "12pt" stops at position 2 of 4.
    return at == text.size();
}

bool isPlainIdentifier(std::string_view text)
{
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

}  // namespace ondrix
