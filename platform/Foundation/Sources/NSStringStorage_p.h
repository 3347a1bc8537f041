#pragma once
// Private to the NSString implementation: the shared storage and its lazily built position index.

#include "Foundation/NSString.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace text_detail {

inline bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Set bits over positions 0...n with constant-time rank and near-constant-time select.
class BitIndex {
public:
    void reset(std::size_t bitCount);
    void set(std::size_t bit) { words_[bit >> 6] |= std::uint64_t{1} << (bit & 63); }
    // Sets `count` bits from `first`, all within one word.
    void setRun(std::size_t first, std::size_t count) {
        words_[first >> 6] |= (count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1) << (first & 63);
    }
    void finish();

    bool test(NSInteger bit) const { return (words_[bit >> 6] >> (bit & 63)) & 1; }
    // The number of set bits below `bit`.
    NSInteger rank(NSInteger bit) const;
    // The position of set bit number k, counted from 0.
    NSInteger select(NSInteger k) const;
    NSInteger total() const { return rank_.back(); }

private:
    std::vector<std::uint64_t> words_;
    std::vector<NSInteger> rank_;     // set bits before each word
    std::vector<NSInteger> samples_;  // the word that holds set bit number 64·j
};

}  // namespace text_detail

struct NSString::Storage {
    explicit Storage(std::u16string units);

    std::u16string units;
    bool isASCII = true;        // every unit below U+0080
    bool hasCombiningRange = false;  // some unit at or above U+0300, where grapheme rules go beyond CR LF

    std::size_t size() const { return units.size(); }
    bool isScalarStart(NSInteger i) const {
        return !(text_detail::isLowSurrogate(units[i]) && i > 0 && text_detail::isHighSurrogate(units[i - 1]));
    }
    // UTF-8 and UTF-16 lengths of the scalar starting at i; an unpaired surrogate counts as U+FFFD.
    int utf8Length(NSInteger i) const {
        const char16_t c = units[i];
        if (c < 0x80) return 1;
        if (c < 0x800) return 2;
        if (utf16Length(i) == 2) return 4;
        return 3;
    }
    int utf16Length(NSInteger i) const {
        return text_detail::isHighSurrogate(units[i]) && i + 1 < NSInteger(units.size()) &&
                       text_detail::isLowSurrogate(units[i + 1])
                   ? 2
                   : 1;
    }
    char32_t scalarAt(NSInteger i) const;

    // Index over scalar starts and UTF-8 counts; empty for ASCII text, where all views agree.
    struct ScalarIndex {
        text_detail::BitIndex starts;             // scalar starts, and the end
        std::vector<NSInteger> utf8BeforeWord;    // UTF-8 bytes of the scalars starting before unit 64·w
        std::vector<NSInteger> utf16AtUTF8Sample; // start of the scalar holding UTF-8 byte 64·j
        NSInteger utf8Count = 0;
    };
    const ScalarIndex& scalarIndex() const;
    const text_detail::BitIndex& graphemeIndex() const;

    NSInteger utf8Before(NSInteger utf16Offset) const;
    bool isGraphemeBoundary(NSInteger i) const;

private:
    mutable std::once_flag scalarOnce_;
    mutable ScalarIndex scalarIndex_;
    mutable std::once_flag graphemeOnce_;
    mutable text_detail::BitIndex graphemeIndex_;
};
