/*
 * Holds text as UTF-16 units in a shared, constant Storage and converts positions between four
 * views of it: UTF-16 units, UTF-8 bytes, Unicode scalars and characters (grapheme clusters).
 * Storage builds a scalar index and a grapheme index on first use, and strings sharing the storage
 * share them. Both rest on BitIndex, a bit set marking where elements start: select turns an
 * element offset into a UTF-16 position, and rank turns it back. ASCII text bypasses the scalar
 * index, because its units, bytes and scalars coincide. Editing operations build new strings and
 * leave the operands unchanged.
 */
#include "Foundation/NSString.h"

#include "Foundation/NSStringStorage_p.h"
#include "Foundation/Precondition.h"

#include <algorithm>
#include <bit>
#include <unicode/ubrk.h>

using namespace text_detail;

// MARK: - Bit index

void BitIndex::reset(std::size_t bitCount) {
    // The extra word makes room for a bit at position bitCount itself, which marks the end of the
    // text: 64 units need bit 64, in a second word. The order of use is reset, set the bits,
    // finish, and then the queries.
    words_.assign(bitCount / 64 + 1, 0);
    rank_.clear();
    samples_.clear();
}

// Builds the tables behind rank and select: rank_[w] is the number of set bits before word w, with
// one further entry for the total, and samples_ names the word that holds each 64th set bit. Bits
// set afterwards would not be counted.
void BitIndex::finish() {
    rank_.resize(words_.size() + 1);
    NSInteger total = 0;
    for (std::size_t w = 0; w < words_.size(); ++w) {
        rank_[w] = total;
        const NSInteger next = total + std::popcount(words_[w]);
        // Starts at the first multiple of 64 not below the count so far. With 100 bits before a
        // word that holds 40, k is 128, which is below 140, so this word is recorded for bit
        // number 128.
        for (NSInteger k = (total + 63) / 64 * 64; k < next; k += 64) samples_.push_back(NSInteger(w));
        total = next;
    }
    rank_.back() = total;
}

// Counts the set bits strictly before `bit`. For bit 70 that is the stored count for word 1 plus
// the bits of that word under the mask 0x3F, which covers bits 64 to 69.
NSInteger BitIndex::rank(NSInteger bit) const {
    const std::uint64_t below = (std::uint64_t{1} << (bit & 63)) - 1;
    return rank_[bit >> 6] + std::popcount(words_[bit >> 6] & below);
}

// The inverse of rank: the position of the set bit that has k set bits before it. k must be below
// the total. The sample gives a word at or before the right one, and the walk over rank_ finds the
// exact word.
NSInteger BitIndex::select(NSInteger k) const {
    std::size_t w = samples_[k / 64];
    while (rank_[w + 1] <= k) ++w;
    std::uint64_t word = words_[w];
    // word & (word - 1) clears the lowest set bit. In 10110 (binary) a skip of 2 leaves 10000, so
    // the answer is bit 4 of the word.
    for (NSInteger skip = k - rank_[w]; skip > 0; --skip) word &= word - 1;
    return NSInteger(w) * 64 + std::countr_zero(word);
}

// MARK: - UTF-8

namespace {

// Expects a scalar up to U+10FFFF and does not check for surrogates; scalarAt has replaced those
// before utf8() calls this. U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUTF8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void appendUTF16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += char16_t(c);
    } else {
        // The offset above 0x10000 has 20 bits, ten for each surrogate. U+1F600 leaves 0xF600,
        // whose halves 0x3D and 0x200 give D83D DE00.
        c -= 0x10000;
        out += char16_t(0xD800 + (c >> 10));
        out += char16_t(0xDC00 + (c & 0x3FF));
    }
}

// Decodes UTF-8; each maximal ill-formed subpart becomes one U+FFFD, or fails when `strict`.
std::optional<std::u16string> decodeUTF8(std::string_view bytes, bool strict) {
    std::u16string out;
    // The byte count is enough: no sequence yields more UTF-16 units than it has bytes, and four
    // bytes yield two.
    out.reserve(bytes.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const unsigned b0 = byte(i);
        if (b0 < 0x80) {
            // A run of ASCII in one append.
            std::size_t end = i + 1;
            while (end < n && byte(end) < 0x80) ++end;
            out.append(bytes.begin() + std::ptrdiff_t(i), bytes.begin() + std::ptrdiff_t(end));
            i = end;
            continue;
        }
        // Length stays 0 for a byte that cannot start a sequence: a stray continuation byte, C0,
        // C1, or F5 and above.
        int length = 0;
        // Bounds for the second byte only. Raising `low` after E0 and F0 rejects overlong forms;
        // lowering `high` after ED rejects surrogates, and after F4 values beyond U+10FFFF.
        unsigned low = 0x80, high = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) length = 2;
        else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            if (b0 == 0xE0) low = 0xA0;
            if (b0 == 0xED) high = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            if (b0 == 0xF0) low = 0x90;
            if (b0 == 0xF4) high = 0x8F;
        }
        std::size_t j = i + 1;
        char32_t c = length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        bool ok = length > 0;
        for (int k = 1; ok && k < length; ++k, ++j) {
            const unsigned lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
            if (j >= n || byte(j) < lo || byte(j) > hi) {
                ok = false;
                break;
            }
            c = (c << 6) | (byte(j) & 0x3F);
        }
        if (!ok) {
            if (strict) return std::nullopt;
            out += char16_t(0xFFFD);
            // The byte that broke the sequence is not consumed but decoded afresh. E2 82 41 fails
            // at index 2, so E2 82 becomes one U+FFFD and the 41 is still read as "A".
            i = std::max(j, i + 1);
            continue;
        }
        appendUTF16(out, c);
        i = j;
    }
    return out;
}

}  // namespace

// MARK: - Storage

NSString::Storage::Storage(std::u16string text) : units(std::move(text)) {
    for (char16_t c : units) {
        if (c >= 0x80) isASCII = false;
        // Set by any unit from U+0300 up, not just by combining marks; it tells graphemeIndex
        // whether ICU is needed. Nothing later can change either flag, so the loop may stop here.
        if (c >= 0x300) {
            hasCombiningRange = true;
            break;
        }
    }
}

char32_t NSString::Storage::scalarAt(NSInteger i) const {
    const char16_t c = units[i];
    if (utf16Length(i) == 2) return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00);
    // An unpaired surrogate reads as U+FFFD, so utf8() and unicodeScalars() give well-formed
    // output while the stored units keep the original value.
    if (isHighSurrogate(c) || isLowSurrogate(c)) return 0xFFFD;
    return c;
}

// Builds, once even under concurrent calls, three linked tables: a bit at each scalar start, the
// UTF-8 byte count before each 64-unit word, and the UTF-16 position of the scalar containing each
// 64th UTF-8 byte.
const NSString::Storage::ScalarIndex& NSString::Storage::scalarIndex() const {
    std::call_once(scalarOnce_, [this] {
        const NSInteger n = NSInteger(units.size());
        ScalarIndex& index = scalarIndex_;
        index.starts.reset(units.size());
        index.utf8BeforeWord.reserve(units.size() / 64 + 1);
        NSInteger utf8 = 0;
        // One word of 64 units at a time; a word of ASCII units is one scalar and one byte per unit.
        for (NSInteger word = 0; word < n; word += 64) {
            index.utf8BeforeWord.push_back(utf8);
            const NSInteger end = std::min(n, word + 64);
            if (std::all_of(units.begin() + word, units.begin() + end, [](char16_t c) { return c < 0x80; })) {
                index.starts.setRun(std::size_t(word), std::size_t(end - word));
                // The next sample's byte offset is the number of samples times 64. In an ASCII
                // word, bytes and units advance together: if word 64 begins at byte 70, sample 128
                // lies at unit 64 + 128 - 70 = 122.
                for (NSInteger sample = NSInteger(index.utf16AtUTF8Sample.size()) * 64; sample < utf8 + end - word;
                     sample += 64)
                    index.utf16AtUTF8Sample.push_back(word + sample - utf8);
                utf8 += end - word;
                continue;
            }
            for (NSInteger i = word; i < end; ++i) {
                // The low half of a pair is no start. When a pair straddles two words, all its
                // bytes count towards the word of its high half, and utf8Before relies on the same
                // rule.
                if (!isScalarStart(i)) continue;
                index.starts.set(i);
                const int length = utf8Length(i);
                for (NSInteger sample = NSInteger(index.utf16AtUTF8Sample.size()) * 64; sample < utf8 + length;
                     sample += 64)
                    index.utf16AtUTF8Sample.push_back(i);
                utf8 += length;
            }
        }
        // With a length that is a multiple of 64, including 0, the loop leaves no entry for the
        // word of the end position, which utf8Before(n) reads.
        if ((n & 63) == 0) index.utf8BeforeWord.push_back(utf8);
        // The end is marked too, so select can return it for an offset equal to the count; count()
        // subtracts this bit again.
        index.starts.set(n);
        index.starts.finish();
        index.utf8Count = utf8;
    });
    return scalarIndex_;
}

const BitIndex& NSString::Storage::graphemeIndex() const {
    std::call_once(graphemeOnce_, [this] {
        const NSInteger n = NSInteger(units.size());
        graphemeIndex_.reset(units.size());
        // Below U+0300 the only units that join are CR followed by LF, so boundaries can be set
        // without ICU.
        if (!hasCombiningRange) {
            for (NSInteger i = 0; i <= n; ++i)
                if (!(i > 0 && i < n && units[i - 1] == u'\r' && units[i] == u'\n')) graphemeIndex_.set(i);
        } else {
            // Between two units below U+0300 there is a boundary (unless CR LF), and no segmentation rule
            // looks across it; only the stretches between such places go to the break iterator.
            const auto isSimple = [&](NSInteger i) { return i <= 0 || i >= n || (units[i - 1] < 0x300 && units[i] < 0x300); };
            UErrorCode status = U_ZERO_ERROR;
            UBreakIterator* iterator = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
            precondition(U_SUCCESS(status), "Unable to open the character break iterator");
            for (NSInteger i = 0; i <= n;) {
                if (isSimple(i)) {
                    if (!(i > 0 && i < n && units[i - 1] == u'\r' && units[i] == u'\n')) graphemeIndex_.set(i);
                    ++i;
                    continue;
                }
                // The stretch runs between the simple places around i; they decide their own bits.
                NSInteger start = i - 1;
                while (!isSimple(start)) --start;
                NSInteger end = i + 1;
                while (!isSimple(end)) ++end;
                // For "a", "e", U+0301, "b" the stretch is units 1 to 4. The iterator reports 2,
                // setting bit 3, then 3, which is the stretch's end and stops the loop. With the
                // simple places 0, 1 and 4 that makes four bits, or three characters.
                ubrk_setText(iterator, reinterpret_cast<const UChar*>(units.data() + start), int32_t(end - start), &status);
                precondition(U_SUCCESS(status), "Unable to segment the text");
                for (int32_t p = ubrk_next(iterator); p != UBRK_DONE && start + p < end; p = ubrk_next(iterator))
                    graphemeIndex_.set(start + p);
                // Resumes at the simple place that ends the stretch, so the outer loop sets its
                // bit.
                i = end;
            }
            ubrk_close(iterator);
        }
        graphemeIndex_.finish();
    });
    return graphemeIndex_;
}

// Starts from the stored count for the offset's word, so at most 63 units are examined however
// long the text is.
NSInteger NSString::Storage::utf8Before(NSInteger offset) const {
    if (isASCII) return offset;
    const ScalarIndex& index = scalarIndex();
    NSInteger utf8 = index.utf8BeforeWord[offset >> 6];
    for (NSInteger i = offset & ~NSInteger(63); i < offset; ++i)
        if (isScalarStart(i)) utf8 += utf8Length(i);
    return utf8;
}

bool NSString::Storage::isGraphemeBoundary(NSInteger i) const {
    const NSInteger n = NSInteger(units.size());
    if (i <= 0 || i >= n) return i == 0 || i == n;
    // Two neighbours below U+0300 settle the question by themselves, which spares building the
    // grapheme index.
    if (units[i - 1] < 0x300 && units[i] < 0x300) return !(units[i - 1] == u'\r' && units[i] == u'\n');
    return graphemeIndex().test(i);
}

// MARK: - NSString

namespace {
const std::shared_ptr<const NSString::Storage>& emptyStorage() {
    // Default-constructed strings share this one storage; initialisation of a local static is
    // thread-safe.
    static const auto storage = std::make_shared<const NSString::Storage>(std::u16string());
    return storage;
}
}  // namespace

NSString::NSString() : storage_(emptyStorage()) {}
NSString::NSString(const char* utf8) : NSString(std::string_view(utf8)) {}
// Dereferencing is sound because the lenient decoder always returns a value, putting U+FFFD in
// place of ill-formed input.
NSString::NSString(std::string_view utf8) : storage_(std::make_shared<const Storage>(*decodeUTF8(utf8, false))) {}
NSString::NSString(const std::string& utf8) : NSString(std::string_view(utf8)) {}
NSString::NSString(std::u16string units) : storage_(std::make_shared<const Storage>(std::move(units))) {}
NSString::NSString(const char16_t* units) : NSString(std::u16string(units)) {}
NSString::NSString(std::shared_ptr<const Storage> storage) : storage_(std::move(storage)) {}

std::optional<NSString> NSString::decodingUTF8(std::string_view bytes) {
    auto units = decodeUTF8(bytes, true);
    if (!units) return std::nullopt;
    return NSString(std::move(*units));
}

const std::u16string& NSString::units() const { return storage_->units; }
const std::u16string& NSString::utf16() const { return storage_->units; }

std::string NSString::utf8() const {
    const Storage& s = *storage_;
    std::string out;
    out.reserve(s.size());
    for (NSInteger i = 0, n = length(); i < n; i += s.utf16Length(i)) appendUTF8(out, s.scalarAt(i));
    return out;
}

std::u32string NSString::unicodeScalars() const {
    const Storage& s = *storage_;
    std::u32string out;
    out.reserve(s.size());
    for (NSInteger i = 0, n = length(); i < n; i += s.utf16Length(i)) out += s.scalarAt(i);
    return out;
}

NSInteger NSString::length() const { return NSInteger(storage_->size()); }

unichar NSString::characterAtIndex(NSInteger index) const {
    precondition(index >= 0 && index < length(), "Index out of bounds");
    return units()[index];
}

bool operator==(const NSString& a, const NSString& b) {
    // Shared storage settles equality without reading the text. Otherwise the units are compared
    // literally, so a precomposed letter differs from the same letter spelled with a combining
    // mark.
    return a.storage_ == b.storage_ || a.units() == b.units();
}

NSString operator+(const NSString& a, const NSString& b) {
    // Returning the other operand keeps its storage, along with any indexes already built for it.
    if (b.isEmpty()) return a;
    if (a.isEmpty()) return b;
    return NSString(a.units() + b.units());
}

NSInteger NSString::count(View view) const {
    const Storage& s = *storage_;
    switch (view) {
    case View::utf16: return length();
    case View::utf8: return s.isASCII ? length() : s.scalarIndex().utf8Count;
    case View::unicodeScalars: return s.isASCII ? length() : s.scalarIndex().starts.total() - 1;
    // No ASCII shortcut here, because CR LF is two units but one character.
    case View::characters: return s.graphemeIndex().total() - 1;
    }
    return 0;
}

NSString::Index NSString::index(View view, NSInteger offset) const {
    // An offset equal to the count is allowed and gives the end position.
    precondition(offset >= 0 && offset <= count(view), "String index is out of bounds");
    const Storage& s = *storage_;
    if (view == View::utf16 || (s.isASCII && view != View::characters)) return {offset, 0};
    switch (view) {
    case View::utf8: {
        const auto& index = s.scalarIndex();
        // Handled apart because the end lies past the last scalar, and the samples cover only
        // bytes that exist.
        if (offset == index.utf8Count) return endIndex();
        // Jumps to the scalar holding byte offset / 64 * 64, then walks forward to the one
        // containing the offset. In "a€", offset 2 passes "a" and stops at unit 1, where the
        // three-byte scalar covers bytes 1 to 3, and the result is unit 1 with a tail of 1.
        NSInteger u = index.utf16AtUTF8Sample[offset >> 6];
        NSInteger utf8 = s.utf8Before(u);
        while (utf8 + s.utf8Length(u) <= offset) {
            utf8 += s.utf8Length(u);
            u += s.utf16Length(u);
        }
        return {u, offset - utf8};
    }
    case View::unicodeScalars: return {s.scalarIndex().starts.select(offset), 0};
    case View::characters: return {s.graphemeIndex().select(offset), 0};
    case View::utf16: break;
    }
    return {offset, 0};
}

bool NSString::isBoundary(Index index, View view) const {
    const Storage& s = *storage_;
    const NSInteger n = length();
    // Positions outside the text are answered with false, so callers may test an index taken from
    // another string.
    if (index.utf16 < 0 || index.utf16 > n || index.utf8Tail < 0) return false;
    if (index.utf16 == n) return index.utf8Tail == 0;
    switch (view) {
    case View::utf16: return index.utf8Tail == 0;
    // Only this view allows a tail: any byte of the scalar is a position, so a three-byte scalar
    // accepts tails 0 to 2.
    case View::utf8: return s.isScalarStart(index.utf16) && index.utf8Tail < s.utf8Length(index.utf16);
    case View::unicodeScalars: return index.utf8Tail == 0 && s.isScalarStart(index.utf16);
    case View::characters: return index.utf8Tail == 0 && s.isGraphemeBoundary(index.utf16);
    }
    return false;
}

std::optional<NSString::Index> NSString::samePosition(Index index, View view) const {
    if (!isBoundary(index, view)) return std::nullopt;
    return index;
}

NSInteger NSString::distance(View view, Index index) const {
    // rank would count quietly up to a position inside an element, so a non-boundary is refused
    // first.
    precondition(isBoundary(index, view), "String index is not a boundary of the view");
    const Storage& s = *storage_;
    if (view == View::utf16 || (s.isASCII && view != View::characters)) return index.utf16;
    switch (view) {
    // Undoes index(): in "a€", unit 1 with tail 1 has one byte before it, which gives offset 2
    // again.
    case View::utf8: return s.utf8Before(index.utf16) + index.utf8Tail;
    case View::unicodeScalars: return s.scalarIndex().starts.rank(index.utf16);
    case View::characters: return s.graphemeIndex().rank(index.utf16);
    case View::utf16: break;
    }
    return index.utf16;
}

NSString NSString::substring(IndexRange range) const {
    // Scalar boundaries suffice: a surrogate pair cannot be split, but a character made of several
    // scalars can.
    precondition(isBoundary(range.lowerBound, View::unicodeScalars) && isBoundary(range.upperBound, View::unicodeScalars) &&
                     range.lowerBound <= range.upperBound,
                 "String range is not on scalar boundaries");
    // The whole range returns this string itself, sharing storage and indexes instead of copying.
    if (range.lowerBound.utf16 == 0 && range.upperBound.utf16 == length()) return *this;
    return NSString(units().substr(range.lowerBound.utf16, range.upperBound.utf16 - range.lowerBound.utf16));
}

NSString NSString::replacingSubrange(IndexRange range, const NSString& replacement) const {
    precondition(isBoundary(range.lowerBound, View::unicodeScalars) && isBoundary(range.upperBound, View::unicodeScalars) &&
                     range.lowerBound <= range.upperBound,
                 "String range is not on scalar boundaries");
    // Works on a copy, as the storage may be shared with other strings. An empty range inserts the
    // replacement, and an empty replacement deletes the range.
    std::u16string result = units();
    result.replace(range.lowerBound.utf16, range.upperBound.utf16 - range.lowerBound.utf16, replacement.units());
    return NSString(std::move(result));
}
