/*
 * Holds a fragment of generated code as UTF-8 text plus compact marks that say which range is
 * which token. Small factories make one-token fragments, and joining them shifts the right side's
 * marks by the left side's length, so ranges stay true as code is assembled. Marks of the three
 * common token families store only an id; other tokens are kept as objects in others_, and their
 * marks store an index into it. Token objects are made from the marks on the first call of
 * tokens() and dropped when the fragment is assigned to or appended to. Text comparison works on
 * canonical decompositions.
 */
#include "OndrixKit/Parsing/Encoding/SourceCode.h"

#include "Foundation/NSString.h"
#include "vynFoundationTypes/QORStringRange.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <typeinfo>

namespace ondrix {

using qo::QORTextMode;
using qo::QORTextRange;

namespace {

// Whether no byte of the text has its top bit set, eight bytes at a time.
bool isASCII(std::string_view text) {
    std::size_t i = 0;
    std::uint64_t bits = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // Copying the bytes avoids an unaligned read; byte order does not matter, because the mask
        // tests the top bit of all eight.
        std::memcpy(&word, text.data() + i, sizeof word);
        bits |= word;
    }
    // The last zero to seven bytes fall into the lowest byte of the word, which the mask covers
    // too.
    for (; i < text.size(); ++i) bits |= (unsigned char)text[i];
    return (bits & 0x8080808080808080ull) == 0;
}

}  // namespace

// Counts lead bytes, so the input has to be well-formed UTF-8. A two-byte letter such as é adds 1
// and a four-byte emoji adds 2.
std::size_t utf16Length(std::string_view utf8) {
    if (isASCII(utf8)) return utf8.size();
    std::size_t length = 0;
    for (unsigned char byte : utf8) {
        if ((byte & 0xC0) == 0x80) continue;  // continuation byte
        length += byte >= 0xF0 ? 2 : 1;       // four-byte sequences are surrogate pairs
    }
    return length;
}

namespace {

// Canonical decomposition, which gives a precomposed é and an e followed by a combining accent the
// same bytes. If ICU reports a failure, the text comes back unchanged and comparisons fall back to
// its raw bytes.
std::string normalized(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return std::string(text);
    const auto source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    icu::UnicodeString result = nfd->normalize(source, status);
    if (U_FAILURE(status)) return std::string(text);
    std::string utf8;
    result.toUTF8String(utf8);
    return utf8;
}

}  // namespace

// The range's counting mode is stored with the mark, since the same bounds mean different places
// when counted in other units.
SourceCode::Mark SourceCode::Mark::of(const QORTextRange& range, Family family, int id) {
    return {range.lowerBound, range.upperBound, std::int32_t(id), family, std::uint8_t(range.mode.rawValue())};
}

QORTextRange SourceCode::Mark::range() const {
    return QORTextRange(QORTextMode::Value(mode), lower, upper);
}

void SourceCode::Mark::setRange(const QORTextRange& range) {
    lower = range.lowerBound;
    upper = range.upperBound;
    mode = std::uint8_t(range.mode.rawValue());
}

SourceCode::Marks& SourceCode::Marks::operator=(const Marks& other) {
    if (this == &other) return *this;
    // Resetting only the size lets append reuse the storage already held.
    size_ = 0;
    append(other.begin(), other.end());
    return *this;
}

SourceCode::Marks& SourceCode::Marks::operator=(Marks&& other) noexcept {
    // Without this check a self-move would release the very marks it is about to take.
    if (this == &other) return *this;
    release();
    take(other);
    return *this;
}

void SourceCode::Marks::append(const Mark* first, const Mark* last) {
    const auto count = std::size_t(last - first);
    if (count == 0) return;
    // At least doubling keeps repeated appends cheap: with 4 marks in a capacity of 4, one more
    // grows it to 8, while ten more grow it to the 14 needed.
    if (size_ + count > capacity_) grow(std::max(size_ + count, std::size_t(capacity_) * 2));
    std::memcpy(data() + size_, first, count * sizeof(Mark));
    size_ += std::uint32_t(count);
}

void SourceCode::Marks::grow(std::size_t capacity) {
    auto* marks = static_cast<Mark*>(::operator new(capacity * sizeof(Mark)));
    if (size_ > 0) std::memcpy(marks, data(), size_ * sizeof(Mark));
    // The old storage may go only after its marks were copied out above.
    release();
    heap_ = marks;
    capacity_ = std::uint32_t(capacity);
}

SourceCode::SourceCode(std::string string, std::vector<TokenPtr> tokens)
    : string_(std::move(string)), utf16Length_(ondrix::utf16Length(string_)) {
    marks_.reserve(tokens.size());
    for (const auto& token : tokens) addToken(token);
}

// The made tokens are not copied; the copy makes its own from the marks when asked.
SourceCode::SourceCode(const SourceCode& other)
    : string_(other.string_), marks_(other.marks_), others_(other.others_), utf16Length_(other.utf16Length_) {}

SourceCode& SourceCode::operator=(const SourceCode& other) {
    if (this == &other) return *this;
    string_ = other.string_;
    marks_ = other.marks_;
    others_ = other.others_;
    utf16Length_ = other.utf16Length_;
    tokens_.reset();
    return *this;
}

// The exact dynamic type decides, not a cast, so an object of a class derived from one of the
// three is kept whole in others_ instead of being reduced to an id.
void SourceCode::addToken(const TokenPtr& token) {
    const auto& type = typeid(*token);
    if (type == typeid(qo::SwiftToken))
        marks_.push_back(Mark::of(token->range(), Family::swift, int(static_cast<const qo::SwiftToken&>(*token).id())));
    else if (type == typeid(qo::SwiftSymbolToken))
        marks_.push_back(Mark::of(token->range(), Family::symbol, int(static_cast<const qo::SwiftSymbolToken&>(*token).id())));
    else if (type == typeid(qo::SwiftCommentToken))
        marks_.push_back(Mark::of(token->range(), Family::comment, int(static_cast<const qo::SwiftCommentToken&>(*token).id())));
    else {
        // The id is the index the token is about to get, so the mark has to be made before the
        // push.
        marks_.push_back(Mark::of(token->range(), Family::other, int(others_.size())));
        others_.push_back(token);
    }
}

SourceCode::TokenPtr SourceCode::tokenOf(const Mark& mark) const {
    const auto range = mark.range();
    switch (mark.family) {
    case Family::swift: return std::make_shared<qo::SwiftToken>(range, ID(mark.id));
    case Family::symbol: return std::make_shared<qo::SwiftSymbolToken>(range, SymbolID(mark.id));
    case Family::comment: return std::make_shared<qo::SwiftCommentToken>(range, CommentID(mark.id));
    case Family::other: break;
    }
    const auto& other = others_[std::size_t(mark.id)];
    // A kept token still has the range it was added with. Once joining has moved its mark, a copy
    // with the current range is returned instead.
    if (other->range() == range) return other;
    return other->copy(range);
}

// One mutex serves all fragments, so concurrent readers of the same fragment make the list once.
// The reference stays valid until the fragment is assigned to or appended to, both of which drop
// the list.
const std::vector<SourceCode::TokenPtr>& SourceCode::tokens() const {
    static std::mutex making;
    const std::lock_guard lock(making);
    if (!tokens_) {
        auto tokens = std::make_unique<std::vector<TokenPtr>>();
        tokens->reserve(marks_.size());
        for (const auto& mark : marks_) tokens->push_back(tokenOf(mark));
        tokens_ = std::move(tokens);
    }
    return *tokens_;
}

// A token over the whole of what the fragment holds so far, which ends with `length` new UTF-16 units.
void SourceCode::addMark(NSInteger length, Family family, int id) {
    const auto upper = NSInteger(utf16Length_);
    marks_.push_back({upper - length, upper, std::int32_t(id), family, std::uint8_t(QORTextMode::utf16)});
}

SourceCode SourceCode::whitespace(std::string string) {
    SourceCode code;
    // Measured before the move below takes the string.
    code.utf16Length_ = ondrix::utf16Length(string);
    code.string_ = std::move(string);
    return code;
}

// The single mark spans the whole string; an empty string still gets one, with the range 0 to 0.
SourceCode SourceCode::token(std::string string, ID id) {
    auto code = whitespace(std::move(string));
    code.addMark(NSInteger(code.utf16Length_), Family::swift, int(id));
    return code;
}

SourceCode SourceCode::commentToken(std::string string, CommentID id) {
    auto code = whitespace(std::move(string));
    code.addMark(NSInteger(code.utf16Length_), Family::comment, int(id));
    return code;
}

SourceCode SourceCode::symbol(std::string symbol, SymbolID id) {
    auto code = whitespace(std::move(symbol));
    code.addMark(NSInteger(code.utf16Length_), Family::symbol, int(id));
    return code;
}

SourceCode SourceCode::symbol(SymbolID id) {
    return symbol(std::string(qo::SwiftSymbolTokenTraits::rawValue(id)), id);
}

SourceCode SourceCode::numericValue(std::int64_t number) { return numericValue(std::to_string(number)); }

SourceCode SourceCode::booleanValue(bool value) { return token(value ? "true" : "false", ID::booleanValue); }

// Gives three tokens: a quotation mark, the escaped text and a quotation mark. The text a"b is
// escaped to four characters, so its middle token runs from 1 to 5.
SourceCode SourceCode::stringValue(std::string_view text) {
    const auto quote = symbol(SymbolID::quotationMark);
    return quote + token(escapedStringLiteral(text), ID::stringValue) + quote;
}

SourceCode SourceCode::enumerationValue(std::string name) {
    return dot() + token(std::move(name), ID::enumerationValue);
}

SourceCode SourceCode::methodParameter(std::string name, const SourceCode& value) {
    return argumentLabel(std::move(name)) + colon() + space() + value;
}

SourceCode SourceCode::parentheses() { return leftParenthesis() + rightParenthesis(); }

// The fragments stand in the order of the [*] places in the template, so a change to one needs the
// same change to the other.
SourceCode SourceCode::CGSize(std::string width, std::string height) {
    return expand("[*]([*]: [*], [*]: [*])", {systemClassName("CGSize"), argumentLabel("width"),
                                               numericValue(std::move(width)), argumentLabel("height"),
                                               numericValue(std::move(height))});
}

SourceCode SourceCode::CGPoint(std::string x, std::string y) {
    return expand("[*]([*]: [*], [*]: [*])", {systemClassName("CGPoint"), argumentLabel("x"), numericValue(std::move(x)),
                                               argumentLabel("y"), numericValue(std::move(y))});
}

// Writes a call of NSMakeRange, whose arguments take no labels, unlike the structures around it.
SourceCode SourceCode::NSRange(std::string location, std::string length) {
    return expand("[*]([*], [*])",
                  {systemClassName("NSMakeRange"), numericValue(std::move(location)), numericValue(std::move(length))});
}

SourceCode SourceCode::CGRect(std::string x, std::string y, std::string width, std::string height) {
    return expand("[*]([*]: [*], [*]: [*], [*]: [*], [*]: [*])",
                  {systemClassName("CGRect"), argumentLabel("x"), numericValue(std::move(x)), argumentLabel("y"),
                   numericValue(std::move(y)), argumentLabel("width"), numericValue(std::move(width)),
                   argumentLabel("height"), numericValue(std::move(height))});
}

// One piece per mark, in mark order. Text outside the marks is left out, and a mark whose range
// yields no substring is skipped, so the result can be shorter than the list of marks.
std::vector<std::string> SourceCode::substrings() const {
    std::vector<std::string> pieces;
    const NSString text(string_);
    for (const auto& mark : marks_) {
        if (auto piece = mark.range().substring(text)) pieces.push_back(piece->utf8());
    }
    return pieces;
}

// Walks whole characters until enough UTF-16 units are passed. In "aé😀b" offset 4 gives byte 7 (1
// + 2 + 4); offset 3, inside the surrogate pair, also gives 7. An offset past the end gives the
// size.
std::size_t byteOffsetOf(std::string_view utf8, std::size_t utf16Offset) {
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < utf8.size() && units < utf16Offset) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        units += length == 4 ? 2 : 1;
        at += length;
    }
    return std::min(at, utf8.size());
}

// Also true for a fragment without marks.
bool SourceCode::hasPlainTokens() const {
    constexpr auto utf16 = std::uint8_t(QORTextMode::utf16);
    return std::all_of(marks_.begin(), marks_.end(),
                       [](const Mark& mark) { return mark.family != Family::other && mark.mode == utf16; });
}

std::vector<SourceCode::Place> SourceCode::placesOf(Family family, int id) const {
    std::vector<Place> places;
    for (const auto& mark : marks_) {
        if (mark.family == family && mark.id == std::int32_t(id))
            places.push_back({std::size_t(mark.lower), std::size_t(mark.upper)});
    }
    return places;
}

std::vector<SourceCode::Place> SourceCode::placesOf(ID id) const { return placesOf(Family::swift, int(id)); }

std::vector<SourceCode::Place> SourceCode::placesOf(SymbolID id) const { return placesOf(Family::symbol, int(id)); }

// Cuts the text around the place and joins head, replacement and tail. Marks wholly before or
// after the place are kept; those that overlap it are dropped. Bounds are compared and shifted as
// UTF-16 offsets whatever a mark's mode. In "a [*] b" with place 2 to 5 and a four-unit
// replacement, the mark 6 to 7 becomes 1 to 2 in the tail and 7 to 8 in the result.
SourceCode SourceCode::replacingPlace(Place place, const SourceCode& replacement) const {
    const auto a = byteOffsetOf(string_, place.lower);
    const auto b = byteOffsetOf(string_, place.upper);
    SourceCode head;
    SourceCode tail;
    // Room for the complete result, because the other two parts are appended to the head.
    head.string_.reserve(a + replacement.string_.size() + (string_.size() - b));
    head.string_.assign(string_, 0, a);
    tail.string_.assign(string_, b);
    head.marks_.reserve(marks_.size() + replacement.marks_.size());
    const auto shift = NSInteger(place.upper);
    for (const auto& mark : marks_) {
        if (std::size_t(mark.upper) <= place.lower) {
            head.marks_.push_back(mark);
        } else if (std::size_t(mark.lower) >= place.upper) {
            auto moved = mark;
            moved.lower -= shift;
            moved.upper -= shift;
            tail.marks_.push_back(moved);
        }
    }
    // The head takes the whole list, so indexes in the tail's marks stay valid: the tail brings no
    // list of its own, and the join then leaves its ids alone.
    head.others_ = others_;
    // The lengths have to be set before the joins, which use them as the shift for marks.
    head.utf16Length_ = ondrix::utf16Length(head.string_);
    tail.utf16Length_ = ondrix::utf16Length(tail.string_);
    head += replacement;
    head += tail;
    return head;
}

// Changes the text and adapts the existing marks; the replacement brings no tokens of its own.
// Without a match the result is a plain copy.
SourceCode SourceCode::replacingFirstOccurrence(std::string_view target, std::string_view replacement) const {
    const NSString text(string_);
    const NSString targetText(target);
    const ::NSRange found = text.rangeOfString(targetText);
    if (found.location == NSNotFound) return *this;
    const NSString replacementText(replacement);
    auto marks = marks_;
    for (auto& mark : marks) {
        // Each range is adapted against the original text, so the marks do not depend on one
        // another's changes.
        qo::QORStringRange range(text, mark.range(), false);
        range.replaceFirst(targetText, replacementText);
        mark.setRange(range.range());
    }
    SourceCode result(text.stringByReplacingCharactersInRange(found, replacementText).utf8(), {});
    // Marks and others_ go over together, since marks of the family other index into that list.
    result.marks_ = std::move(marks);
    result.others_ = others_;
    return result;
}

// Adds up the sizes first so that text and marks each need one allocation. The pointers must not
// be null.
SourceCode SourceCode::concatenated(std::initializer_list<const SourceCode*> parts) {
    SourceCode sum;
    std::size_t bytes = 0;
    std::size_t marks = 0;
    for (const auto* part : parts) {
        bytes += part->string_.size();
        marks += part->marks_.size();
    }
    sum.string_.reserve(bytes);
    sum.marks_.reserve(marks);
    for (const auto* part : parts) sum += *part;
    return sum;
}

SourceCode operator+(const SourceCode& left, const SourceCode& right) {
    // Room for both first: the copy of the left side is not made only to be reallocated by the join.
    SourceCode sum;
    sum.string_.reserve(left.string_.size() + right.string_.size());
    sum.string_ = left.string_;
    sum.marks_.reserve(left.marks_.size() + right.marks_.size());
    sum.marks_.append(left.marks_.begin(), left.marks_.end());
    sum.others_ = left.others_;
    // Needed before the join, which moves the right side's marks by this length.
    sum.utf16Length_ = left.utf16Length_;
    // The join returns a reference, so without the move the sum would be copied on return.
    return std::move(sum += right);
}

// Appends the marks first and the text last, because the shifts are measured on the receiver's old
// text. After "let " (4 units) a right-hand mark 0 to 3 becomes 4 to 7.
SourceCode& SourceCode::operator+=(const SourceCode& right) {
    // Tokens already made survive here, as nothing changes; a fragment with marks but no text
    // still goes through the join.
    if (right.marks_.empty() && right.string_.empty()) return *this;
    // Joining from a copy keeps the source intact while this fragment's own storage grows.
    if (&right == this) return *this += SourceCode(right);
    tokens_.reset();
    const auto first = marks_.size();
    marks_.append(right.marks_.begin(), right.marks_.end());
    Mark* const moved = marks_.begin() + first;
    Mark* const end = marks_.end();
    // Tokens counted in UTF-16, nearly all of them, move by the receiver's length; the others by its
    // length in their own unit.
    const auto shift = NSInteger(utf16Length_);
    constexpr auto utf16 = std::uint8_t(QORTextMode::utf16);
    bool otherUnits = false;
    for (Mark* mark = moved; mark != end; ++mark) {
        const bool counted = mark->mode == utf16;
        otherUnits |= !counted;
        mark->lower += counted ? shift : 0;
        mark->upper += counted ? shift : 0;
    }
    if (otherUnits) {
        const NSString leftText(string_);
        for (Mark* mark = moved; mark != end; ++mark) {
            if (mark->mode == utf16) continue;
            // Measured in the mark's own unit, for which string_ must still hold only the left
            // side.
            const auto unitShift = QORTextMode(QORTextMode::Value(mark->mode)).length(leftText);
            mark->lower += unitShift;
            mark->upper += unitShift;
        }
    }
    if (!right.others_.empty()) {
        // With two kept tokens on the left, the right side's index 0 becomes 2. The size has to be
        // read before the insertion below.
        const auto otherShift = std::int32_t(others_.size());
        for (Mark* mark = moved; mark != end; ++mark) {
            if (mark->family == Family::other) mark->id += otherShift;
        }
        others_.insert(others_.end(), right.others_.begin(), right.others_.end());
    }
    string_ += right.string_;
    utf16Length_ += right.utf16Length_;
    return *this;
}

// Compares text and token ranges but neither family nor id, so fragments that differ only in the
// kind of their tokens are equal.
bool operator==(const SourceCode& a, const SourceCode& b) {
    if (a.marks_.size() != b.marks_.size() || !textsEqual(a.string_, b.string_)) return false;
    for (std::size_t i = 0; i < a.marks_.size(); ++i) {
        if (!(a.marks_[i].range() == b.marks_[i].range())) return false;
    }
    return true;
}
bool operator<(const SourceCode& a, const SourceCode& b) { return textLess(a.string_, b.string_); }

// Separators go only between fragments, but empty fragments count too: a, nothing and b joined
// with a comma give "a,,b". An empty list gives an empty fragment.
SourceCode joined(const std::vector<SourceCode>& fragments, const SourceCode& separator) {
    SourceCode result;
    for (std::size_t i = 0; i < fragments.size(); ++i) {
        result += fragments[i];
        if (i + 1 < fragments.size()) result += separator;
    }
    return result;
}

SourceCode joined(const std::vector<SourceCode>& fragments) { return joined(fragments, SourceCode::empty()); }

std::string escapedStringLiteral(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        switch (c) {
        case '\\': result += "\\\\"; continue;
        case '"': result += "\\\""; continue;
        case '\n': result += "\\n"; continue;
        case '\r': result += "\\r"; continue;
        case '\t': result += "\\t"; continue;
        case '\0': result += "\\0"; continue;
        default: break;
        }
        unsigned scalar = c;
        bool control = c < 0x20 || c == 0x7F;
        // C1 controls U+0080...U+009F are C2 80...C2 9F in UTF-8.
        if (c == 0xC2 && i + 1 < text.size() && (unsigned char)text[i + 1] >= 0x80 && (unsigned char)text[i + 1] <= 0x9F) {
            scalar = (unsigned char)text[++i];
            control = true;
        }
        if (!control) {
            result += char(c);
            continue;
        }
        char escape[12];
        std::snprintf(escape, sizeof escape, "\\u{%02X}", scalar);
        result += escape;
    }
    return result;
}

// ASCII text is its own canonical decomposition.
bool textsEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Different ASCII bytes can never be canonically equivalent, which spares the normalization.
    if (isASCII(a) && isASCII(b)) return false;
    return normalized(a) == normalized(b);
}

// UTF-8 byte order is Unicode scalar order.
bool textLess(std::string_view a, std::string_view b) {
    if (isASCII(a) && isASCII(b)) return a < b;
    // Both sides are decomposed even if only one needs it, so texts that textsEqual accepts are
    // never ordered before each other.
    return normalized(a) < normalized(b);
}

}  // namespace ondrix
