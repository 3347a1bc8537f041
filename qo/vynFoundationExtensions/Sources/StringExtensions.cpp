/*
 * Offers text helpers that take and return UTF-8 strings. Where characters matter, the text is
 * turned into an NSString, counted and cut at character boundaries, and turned back; helpers that
 * need only bytes, such as escaping and the four-character code, work on the string directly.
 * Prefix casing, replacement and splitting each have one shared helper behind their public
 * variants. Most failures to find something return the text unchanged, while a failed encoding
 * throws.
 */
#include "vynFoundationExtensions/StringExtensions.h"

#include "Foundation/CharacterSet.h"

#include <algorithm>

namespace qo {
namespace {

using View = NSString::View;

NSString caseMapped(const NSString& text, bool upper) { return upper ? text.uppercased() : text.lowercased(); }

// The first min(count, n) characters case-mapped, the rest unchanged.
std::string withMappedPrefix(std::string_view string, NSInteger n, bool upper) {
    // A text's first character is its first byte when that byte and the next are ASCII (or CR LF, which
    // maps to itself): only a mark beyond ASCII joins a character to the one before it.
    const auto isASCIIByte = [](char c) { return (unsigned char)c < 0x80; };
    // This shortcut avoids decoding the whole text just to change one letter.
    if (n == 1 && !string.empty() && isASCIIByte(string[0]) && (string.size() == 1 || isASCIIByte(string[1]))) {
        std::string mapped(string);
        const char first = mapped[0];
        if (upper && first >= 'a' && first <= 'z') mapped[0] = char(first - 'a' + 'A');
        if (!upper && first >= 'A' && first <= 'Z') mapped[0] = char(first - 'A' + 'a');
        return mapped;
    }
    const NSString text(string);
    const NSInteger count = text.count(View::characters);
    // A count beyond the end means the whole text, and a count below 1 leaves it unchanged.
    const NSInteger k = std::min(count, n);
    if (k < 1) return std::string(string);
    if (k == count) return caseMapped(text, upper).utf8();
    const NSString::Index split = text.index(View::characters, k);
    // The split is taken on the original text, because mapping can change the length: "ß" becomes
    // "SS", so uppercasing one character of "ßa" gives "SSa".
    return (caseMapped(text.substring({text.startIndex(), split}), upper) + text.substring({split, text.endIndex()})).utf8();
}

std::string replacingOccurrence(std::string_view string, std::string_view of, std::string_view with, bool last) {
    const NSString text(string);
    // The direction alone decides between the first and the last occurrence; the rest is the same
    // for both.
    const NSRange found = text.rangeOfString(NSString(of), last ? NSString::CompareOptions::backwards : NSString::CompareOptions::none);
    if (found.location == NSNotFound) return std::string(string);
    return text.stringByReplacingCharactersInRange(found, NSString(with)).utf8();
}

std::vector<std::string> components(std::string_view string, const CharacterSet& separators) {
    std::vector<std::string> pieces;
    // Separators next to each other leave empty pieces between them, so "a", two spaces and "b"
    // give three pieces.
    for (const NSString& piece : NSString(string).componentsSeparatedByCharactersInSet(separators)) pieces.push_back(piece.utf8());
    return pieces;
}

}  // namespace

StringError StringError::unableToEncodeToDataUsingEncoding(NSStringEncoding encoding) {
    return StringError(Kind::unableToEncodeToDataUsingEncoding, encoding,
                       "unableToEncodeToDataUsingEncoding(" + localizedName(encoding) + ")");
}

std::string uppercasingFirstLetter(std::string_view string) { return withMappedPrefix(string, 1, true); }
std::string lowercasingFirstLetter(std::string_view string) { return withMappedPrefix(string, 1, false); }
std::string uppercasingPrefix(std::string_view string, NSInteger count) { return withMappedPrefix(string, count, true); }
std::string lowercasingPrefix(std::string_view string, NSInteger count) { return withMappedPrefix(string, count, false); }

std::string removingPrefix(std::string_view string, std::string_view prefix) {
    const NSString text(string), affix(prefix);
    if (affix.isEmpty() || !text.hasPrefix(affix)) return std::string(string);
    // The cut is counted in characters of the prefix, not in bytes.
    return text.substring({text.index(View::characters, affix.count(View::characters)), text.endIndex()}).utf8();
}

std::string removingSuffix(std::string_view string, std::string_view suffix) {
    const NSString text(string), affix(suffix);
    if (affix.isEmpty() || !text.hasSuffix(affix)) return std::string(string);
    // For "file.txt" without ".txt" this is 8 - 4, so the first 4 characters stay.
    const NSInteger keep = text.count(View::characters) - affix.count(View::characters);
    return text.substring({text.startIndex(), text.index(View::characters, keep)}).utf8();
}

std::string padded(std::string_view string, NSInteger toLength, std::string_view with) {
    const NSInteger count = NSString(string).count(View::characters);
    std::string result;
    // One whole copy of `with` is added per missing character: "7" padded to 3 with "0" gives
    // "007", but with "ab" it gives "abab7". A text already long enough gets none.
    for (NSInteger i = count; i < toLength; ++i) result += with;
    return result + std::string(string);
}

std::string replacingFirstOccurrence(std::string_view string, std::string_view of, std::string_view with) {
    return replacingOccurrence(string, of, with, false);
}

std::string replacingLastOccurrence(std::string_view string, std::string_view of, std::string_view with) {
    return replacingOccurrence(string, of, with, true);
}

std::string escaped(std::string_view string) {
    // Unit by unit: a quote that a combining mark follows is escaped too.
    std::string table;
    table.reserve(string.size());
    // Going byte by byte is fine for UTF-8, since the bytes of a character beyond ASCII are all
    // 0x80 or above and fall through to the default.
    for (char c : string) {
        switch (c) {
        case '\0': table += "\\0"; break;
        case '\t': table += "\\t"; break;
        case '\n': table += "\\n"; break;
        case '\r': table += "\\r"; break;
        case '"': table += "\\\""; break;
        case '\'': table += "\\'"; break;
        default: table += c;
        }
    }
    std::string result;
    result.reserve(table.size());
    // Each pair of backslashes becomes one, read from the left without overlap, so three in a row
    // become two. Backslashes from the input and those added above are treated alike.
    for (std::size_t i = 0; i < table.size(); ++i) {
        result += table[i];
        if (table[i] == '\\' && i + 1 < table.size() && table[i + 1] == '\\') ++i;
    }
    return result;
}

std::string truncatedInMiddle(std::string_view string, NSInteger to) {
    const NSString text(string);
    const NSInteger count = text.count(View::characters);
    // A limit of 4 is the least that leaves one character on each side of the two dots.
    if (to < 4 || count < to) return std::string(string);
    // The two parts and the dots add up to `to`, and an odd limit gives the extra character to the
    // head. For "abcdefghij" and 7 the head is 3 and the tail 2, giving "abc..ij".
    const NSInteger head = to - to / 2 - 1, tail = to / 2 - 1;
    return (text.substring({text.startIndex(), text.index(View::characters, head)}) + ".." +
            text.substring({text.index(View::characters, count - tail), text.endIndex()}))
        .utf8();
}

std::string shortened(std::string_view string, NSInteger to) {
    if (to < 0) to = 0;
    // Enough bytes for `to` characters of a few scalars each, ending on a scalar's first byte.
    std::size_t bytes = std::min(string.size(), std::size_t(to) * 16 + 1);
    while (bytes < string.size() && (static_cast<unsigned char>(string[bytes]) & 0xC0) == 0x80) --bytes;
    // Only this start is decoded, so the cost follows `to` and not the length of the text; for a
    // limit of 10 it is at most 161 bytes.
    const NSString start(string.substr(0, bytes));
    const NSInteger count = start.count(View::characters);
    // A small count is not enough by itself, because the byte cut may have dropped text; both
    // tests together show that the whole text fits.
    if (count <= to && bytes == string.size()) return std::string(string);
    // The cut start can hold fewer characters than `to`, and the index must not run past its end.
    const NSInteger kept = std::min(to, count);
    // The ellipsis comes on top of the kept characters, so the result can be one longer than `to`.
    // With a limit of 0 an empty text stays empty and any other becomes the ellipsis alone.
    return start.substring({start.startIndex(), start.index(View::characters, kept)}).utf8() + "\u2026";
}

std::string wrapped(std::string_view string, std::string_view in) {
    return std::string(in) + std::string(string) + std::string(in);
}

std::string StringAsWrapping::with(std::string_view wrapper) const { return wrapped(payload, wrapper); }

std::vector<std::string> whitespaceSeparatedComponents(std::string_view string) {
    return components(string, CharacterSet::whitespaces());
}

// CR and LF are separate members of the set, so a CR LF line end leaves an empty piece between two
// lines.
std::vector<std::string> newlineSeparatedComponents(std::string_view string) {
    return components(string, CharacterSet::newlines());
}

Data encodedData(std::string_view string, NSStringEncoding encoding) {
    auto data = makeData(string, encoding);
    // Turns the missing result into an exception that carries the encoding, so callers get either
    // data or a throw.
    if (!data) throw StringError::unableToEncodeToDataUsingEncoding(encoding);
    return std::move(*data);
}

std::uint32_t fourCharCode(std::string_view string) {
    std::uint32_t code = 0;
    // The first byte ends up highest: "abcd" gives 0x61626364. Shorter texts leave the high bytes
    // zero, and of longer ones only the last four bytes remain. The cast keeps bytes of 0x80 and
    // above from being sign-extended over the earlier ones.
    for (char c : string) code = (code << 8) | static_cast<unsigned char>(c);
    return code;
}

std::optional<URL> url(std::string_view string) { return URL::URLWithString(string); }

NSString asNSString(std::string_view string) { return NSString(string); }

}  // namespace qo
