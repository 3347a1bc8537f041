// Searches, comparisons, case mapping and line functions of NSString.
#include "Foundation/CharacterSet.h"
#include "Foundation/NSString.h"
#include "Foundation/NSStringStorage_p.h"
#include "Foundation/Precondition.h"

#include <algorithm>
#include <unicode/ucasemap.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

namespace {

using Options = NSString::CompareOptions;

// ICU's normalizer of one form, loaded once.
template <const UNormalizer2* (*instance)(UErrorCode*)>
const UNormalizer2* loadedNormalizer() {
    // Each template argument gets its own static, so NFD and NFC are held separately. Initialising
    // a function-local static is thread-safe, so concurrent first calls load the normalizer once.
    static const UNormalizer2* normalizer = [] {
        UErrorCode status = U_ZERO_ERROR;
        const UNormalizer2* n = instance(&status);
        // Failing to load stops the process here, so callers can use the returned pointer without
        // a null check.
        precondition(U_SUCCESS(status), "Unable to load a Unicode normalizer");
        return n;
    }();
    return normalizer;
}

// ICU owns these shared instances, so they must not be closed.
const UNormalizer2* nfd() { return loadedNormalizer<unorm2_getNFDInstance>(); }
const UNormalizer2* nfc() { return loadedNormalizer<unorm2_getNFCInstance>(); }

// Runs an ICU transform that writes into a buffer, growing the buffer when the result does not fit.
template <class Transform>
std::u16string transformed(std::u16string_view source, Transform transform) {
    // The 8 spare units let short texts grow without a retry. Upper-casing 20 ß needs 40 units but
    // gets 28, so that call takes the second attempt.
    std::u16string out(source.size() + 8, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The status must be fresh on each attempt, because ICU functions return at once when
        // handed a failure code.
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = transform(reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                         reinterpret_cast<const UChar*>(source.data()), int32_t(source.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            // On overflow ICU reports the full length needed, so a buffer of exactly that size
            // fits on the second attempt and two attempts are enough.
            out.assign(std::size_t(length), u'\0');
            continue;
        }
        // A result that exactly fills the buffer leaves no room for a terminator. ICU reports that
        // as a warning, which still counts as success; the string carries its own length.
        precondition(U_SUCCESS(status), "Unicode transform failed");
        out.resize(std::size_t(length));
        return out;
    }
    preconditionFailure("Unicode transform failed");
}

std::u16string normalizedNFD(std::u16string_view source) {
    return transformed(source, [](UChar* dest, int32_t capacity, const UChar* src, int32_t length, UErrorCode* status) {
        return unorm2_normalize(nfd(), src, length, dest, capacity, status);
    });
}

// Full folding can lengthen the text: ß becomes ss. Offsets in the folded text therefore don't
// match offsets in the source.
std::u16string caseFolded(std::u16string_view source) {
    return transformed(source, [](UChar* dest, int32_t capacity, const UChar* src, int32_t length, UErrorCode* status) {
        return u_strFoldCase(dest, capacity, src, length, U_FOLD_CASE_DEFAULT, status);
    });
}

// Units outside A to Z come back unchanged, so this is a complete case folding for ASCII text
// only; callers check for ASCII before relying on it.
char16_t asciiFolded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// The comparison form of a piece of text: case-folded and decomposed as the options ask.
std::u16string comparisonForm(std::u16string_view piece, Options options) {
    const bool fold = options & Options::caseInsensitive;
    const bool decompose = !(options & Options::literal);
    // ASCII text is its own canonical decomposition and its folding only touches A to Z, so this
    // path gives the same result as the ICU calls below without running them.
    if (std::all_of(piece.begin(), piece.end(), [](char16_t c) { return c < 0x80; })) {
        std::u16string out(piece);
        if (fold) std::transform(out.begin(), out.end(), out.begin(), asciiFolded);
        return out;
    }
    std::u16string out(piece);
    // Decomposing before folding exposes base letters and marks to the folding: É (U+00C9) becomes
    // E plus U+0301, then e plus U+0301.
    if (decompose) out = normalizedNFD(out);
    if (fold) out = caseFolded(out);
    // Folding can produce text that is no longer decomposed or in canonical mark order, so it is
    // normalized again; otherwise equivalent texts could end up with different forms.
    if (decompose && fold) out = normalizedNFD(out);
    return out;
}

// A range of the text in comparison form, cut into segments (characters, or scalars for literal
// searches); matches must begin and end where segments do.
struct ComparisonText {
    // The three fields work together: starts and sources have one entry per segment plus a closing
    // one, and entry i of both describes the same segment. For é (U+00E9) followed by x, text is
    // e, U+0301, x; starts is 0, 2, 3 and sources is 0, 1, 2.
    std::u16string text;
    std::vector<std::size_t> starts;   // where each segment begins in `text`, then text.size()
    std::vector<NSInteger> sources;    // the UTF-16 offset where each segment begins, then the range end
};

// Each segment is converted on its own, which keeps the mapping from converted text back to UTF-16
// offsets exact even where folding or decomposition changes the length.
ComparisonText comparisonText(const NSString::Storage& s, NSRange range, Options options, bool crlfIsOneCharacter) {
    ComparisonText result;
    const bool literal = options & Options::literal;
    const NSInteger end = NSMaxRange(range);
    NSInteger a = range.location;
    while (a < end) {
        NSInteger b = a + 1;
        if (literal) {
            // A literal segment is one scalar, cut short if the range ends inside a surrogate
            // pair.
            b = std::min(end, a + s.utf16Length(a));
        } else {
            // Extends the segment to the next character boundary or the range end, whichever comes
            // first. The last condition also stops between CR and LF when the pair is to count as
            // two characters, although the grapheme index sees no boundary there.
            while (b < end && !s.isGraphemeBoundary(b) && !(!crlfIsOneCharacter && s.units[b - 1] == u'\r' && s.units[b] == u'\n'))
                ++b;
        }
        result.starts.push_back(result.text.size());
        result.sources.push_back(a);
        const std::u16string_view piece(s.units.data() + a, std::size_t(b - a));
        // A lone ASCII unit is by far the commonest segment, so it is appended directly without
        // building a temporary string.
        if (piece.size() == 1 && piece[0] < 0x80)
            result.text += (options & Options::caseInsensitive) ? asciiFolded(piece[0]) : piece[0];
        else
            result.text += comparisonForm(piece, options);
        a = b;
    }
    // The closing entries let a match that runs to the end of the range be looked up and measured
    // like the others.
    result.starts.push_back(result.text.size());
    result.sources.push_back(end);
    return result;
}

// An absent range becomes the whole text; one outside the text stops the process, so callers can
// index the units without further checks.
NSRange checkedRange(const NSString& text, std::optional<NSRange> range) {
    const NSRange r = range.value_or(NSRange(0, text.length()));
    precondition(r.location >= 0 && r.length >= 0 && NSMaxRange(r) <= text.length(), "Range out of bounds");
    return r;
}

bool isASCII(std::u16string_view units) {
    return std::all_of(units.begin(), units.end(), [](char16_t c) { return c < 0x80; });
}

// All matches of `target` in `range`, in search order; one match only unless `all`. Searches of NSString
// take CR and LF as two characters, as its composed character sequences do; the Swift comparisons take
// the pair as one.
std::vector<NSRange> search(const NSString::Storage& s, const NSString& target, Options options, NSRange range, bool all,
                            bool crlfIsOneCharacter = false) {
    std::vector<NSRange> found;
    const std::u16string& needle = target.utf16();
    // An empty target matches nothing, so callers that want it to match, such as hasPrefix, must
    // handle it before searching.
    if (needle.empty() || range.length == 0) return found;
    const bool backwards = options & Options::backwards;
    const bool anchored = options & Options::anchored;
    const bool literal = options & Options::literal;
    const bool fold = options & Options::caseInsensitive;
    // Positions in the plain path are relative to the range, hence range.location is added back
    // when a match is recorded.
    const std::u16string_view hay(s.units.data() + range.location, std::size_t(range.length));

    // Either no conversion is wanted, or both sides are ASCII, where characters and units coincide
    // except for CR LF. The segment tables are then not needed.
    if ((literal && !fold) || (isASCII(needle) && isASCII(hay))) {
        // Plain code units; outside literal searches a match may not split a CR LF pair.
        const auto equalAt = [&](std::size_t p) {
            for (std::size_t k = 0; k < needle.size(); ++k)
                if ((fold ? asciiFolded(hay[p + k]) : hay[p + k]) != (fold ? asciiFolded(needle[k]) : needle[k])) return false;
            return true;
        };
        // Says whether p may be the edge of a match. With CR LF as one character, the position
        // between the two units may not, so a text starting with CR LF has no prefix CR.
        const auto aligned = [&](std::size_t p) {
            return literal || !crlfIsOneCharacter || p == 0 || p == hay.size() || !(hay[p - 1] == u'\r' && hay[p] == u'\n');
        };
        // The sizes are unsigned, so this check must come before the subtraction below, which
        // would otherwise wrap to a huge value.
        if (needle.size() > hay.size()) return found;
        const std::size_t last = hay.size() - needle.size();
        const auto test = [&](std::size_t p) {
            return equalAt(p) && aligned(p) && aligned(p + needle.size());
        };
        if (!backwards) {
            for (std::size_t p = 0; p <= last; ++p) {
                if (!test(p)) {
                    if (anchored) break;
                    continue;
                }
                found.push_back(NSRange(range.location + NSInteger(p), NSInteger(needle.size())));
                if (!all || anchored) break;
                // Together with the loop's increment this resumes right after the match, so
                // matches don't overlap: aa is found once in aaa.
                p += needle.size() - 1;
            }
        } else {
            // The decrement sits in the condition so that p can reach 0 without an unsigned
            // counter wrapping inside the loop.
            for (std::size_t p = last + 1; p-- > 0;) {
                if (!test(p)) {
                    if (anchored) break;
                    continue;
                }
                found.push_back(NSRange(range.location + NSInteger(p), NSInteger(needle.size())));
                if (!all || anchored) break;
                // The next match must end at or before p. With fewer than needle.size() units left
                // there is no room for one, and the subtraction below would wrap.
                if (p < needle.size()) break;
                // The loop's decrement completes the step to p - needle.size(). Searching aa in
                // aaaa finds 2, sets p to 1, then tests 0.
                p -= needle.size() - 1;
            }
        }
        return found;
    }

    // The target is converted as one piece while the text is converted segment by segment; matches
    // are then found by comparing converted units.
    const std::u16string key = comparisonForm(needle, options);
    const ComparisonText text = comparisonText(s, range, options, crlfIsOneCharacter);
    const std::size_t segments = text.starts.size() - 1;
    // The segment where a match starting at segment i ends, or none.
    const auto matchEnd = [&](std::size_t i) -> std::optional<std::size_t> {
        const std::size_t p = text.starts[i];
        if (p + key.size() > text.text.size() || text.text.compare(p, key.size(), key) != 0) return std::nullopt;
        // The match must also end where a segment ends. Ignoring case, ß is one segment holding
        // ss: searching for ss finds it, but searching for s gives an end at 1, which is not in
        // starts, and fails.
        const auto it = std::lower_bound(text.starts.begin() + std::ptrdiff_t(i), text.starts.end(), p + key.size());
        if (it == text.starts.end() || *it != p + key.size()) return std::nullopt;
        return std::size_t(it - text.starts.begin());
    };
    const auto record = [&](std::size_t i, std::size_t j) {
        // Sources turn segment numbers back into UTF-16 offsets, so the range covers the original
        // text: a match of ss on ß has length 1.
        found.push_back(NSRange(text.sources[i], text.sources[j] - text.sources[i]));
    };
    if (!backwards) {
        for (std::size_t i = 0; i < segments; ++i) {
            const auto j = matchEnd(i);
            if (!j) {
                if (anchored) break;
                continue;
            }
            record(i, *j);
            if (!all || anchored) break;
            // The key is not empty, so *j is greater than i and this cannot wrap; the loop's
            // increment continues at segment *j.
            i = *j - 1;
        }
    } else {
        std::size_t limit = segments;  // matches must end at or before this segment
        for (std::size_t i = segments; i-- > 0;) {
            // Starts only get smaller from here, so once a match could not reach the end of the
            // text, no earlier one can. With one-unit segments, a text of 5 and a key of 2, start
            // 4 is too short, 3 is tested and 2 ends the loop.
            if (anchored && text.starts[i] + key.size() < text.text.size()) break;
            const auto j = matchEnd(i);
            // An anchored search goes on after a failure, since the segments nearest the end may
            // simply be too short to hold the key.
            if (!j || *j > limit || (anchored && *j != segments)) continue;
            record(i, *j);
            if (!all || anchored) break;
            // A later match must end at or before the start of this one, which keeps matches from
            // overlapping.
            limit = i;
        }
    }
    return found;
}

// Looks at single units, so CR and LF both count; callers must treat the CR LF pair themselves.
bool isLineTerminator(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

}  // namespace

// MARK: - Comparison and case

bool NSString::isCanonicallyEquivalent(const NSString& other) const {
    if (*this == other) return true;
    // Different ASCII texts cannot be canonically equivalent, so normalizing is skipped.
    if (storage_->isASCII && other.storage_->isASCII) return false;
    return normalizedNFD(units()) == normalizedNFD(other.units());
}

// Matches whole characters: e followed by U+0301 does not have the prefix e, because the match
// would end inside the first character.
bool NSString::hasPrefix(const NSString& prefix) const {
    if (prefix.isEmpty()) return true;
    return !search(*storage_, prefix, CompareOptions::anchored, NSRange(0, length()), false, true).empty();
}

bool NSString::hasSuffix(const NSString& suffix) const {
    if (suffix.isEmpty()) return true;
    // Anchored and backwards together pin the match to the end of the text.
    return !search(*storage_, suffix, CompareOptions::anchored | CompareOptions::backwards, NSRange(0, length()), false, true)
                .empty();
}

NSString NSString::uppercased() const {
    return NSString(transformed(units(), [](UChar* dest, int32_t capacity, const UChar* src, int32_t length, UErrorCode* status) {
        return u_strToUpper(dest, capacity, src, length, "", status);
    }));
}

NSString NSString::lowercased() const {
    return NSString(transformed(units(), [](UChar* dest, int32_t capacity, const UChar* src, int32_t length, UErrorCode* status) {
        return u_strToLower(dest, capacity, src, length, "", status);
    }));
}

// Text already in normal form is returned as it is, sharing its storage. If the check itself
// fails, the code goes on to normalize.
NSString NSString::precomposedStringWithCanonicalMapping() const {
    UErrorCode status = U_ZERO_ERROR;
    const auto& text = units();
    if (unorm2_isNormalized(nfc(), reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()), &status) &&
        U_SUCCESS(status))
        return *this;
    return NSString(transformed(text, [](UChar* dest, int32_t capacity, const UChar* src, int32_t length, UErrorCode* status) {
        return unorm2_normalize(nfc(), src, length, dest, capacity, status);
    }));
}

// MARK: - Searches

NSRange NSString::rangeOfString(const NSString& target, CompareOptions options, std::optional<NSRange> range) const {
    const auto found = search(*storage_, target, options, checkedRange(*this, range), false);
    // Matches come in search order, so for a backwards search the front one is the last in the
    // text.
    return found.empty() ? NSRange(NSNotFound, 0) : found.front();
}

// Steps through the range by scalar and honours only the backwards and anchored options. A range
// that ends inside a surrogate pair gives a result clipped to the range.
NSRange NSString::rangeOfCharacterFromSet(const CharacterSet& set, CompareOptions options, std::optional<NSRange> range) const {
    const NSRange r = checkedRange(*this, range);
    const Storage& s = *storage_;
    const NSInteger end = NSMaxRange(r);
    const bool anchored = options & CompareOptions::anchored;
    if (!(options & CompareOptions::backwards)) {
        for (NSInteger i = r.location; i < end;) {
            const NSInteger length = std::min<NSInteger>(s.utf16Length(i), end - i);
            if (set.contains(s.scalarAt(i))) return NSRange(i, length);
            if (anchored) break;
            i += length;
        }
    } else {
        for (NSInteger i = end; i > r.location;) {
            NSInteger start = i - 1;
            // Steps back onto the high surrogate of a pair, but not past the start of the range.
            if (start > r.location && !s.isScalarStart(start)) --start;
            if (set.contains(s.scalarAt(start))) return NSRange(start, i - start);
            if (anchored) break;
            i = start;
        }
    }
    return NSRange(NSNotFound, 0);
}

NSString NSString::stringByReplacingOccurrencesOfString(const NSString& target, const NSString& replacement,
                                                        CompareOptions options, std::optional<NSRange> range) const {
    auto found = search(*storage_, target, options, checkedRange(*this, range), true);
    if (found.empty()) return *this;
    // The copying below moves forward through the text and needs ascending matches; a backwards
    // search delivers them in descending order.
    if (options & CompareOptions::backwards) std::reverse(found.begin(), found.end());
    std::u16string result;
    // p is the end of the text already handled. Replacing b with X in abcabc copies a, adds X,
    // sets p to 2, copies ca, adds X, sets p to 5, and the final append adds c.
    NSInteger p = 0;
    for (const NSRange& r : found) {
        result.append(units(), std::size_t(p), std::size_t(r.location - p));
        result += replacement.units();
        p = NSMaxRange(r);
    }
    result.append(units(), std::size_t(p));
    return NSString(std::move(result));
}

// Cuts at UTF-16 offsets without checking character or scalar boundaries, so a range can split a
// surrogate pair.
NSString NSString::substringWithRange(NSRange range) const {
    const NSRange r = checkedRange(*this, range);
    return NSString(units().substr(std::size_t(r.location), std::size_t(r.length)));
}

NSString NSString::stringByReplacingCharactersInRange(NSRange range, const NSString& replacement) const {
    const NSRange r = checkedRange(*this, range);
    std::u16string result = units();
    // An empty range inserts the replacement, and an empty replacement deletes the range.
    result.replace(std::size_t(r.location), std::size_t(r.length), replacement.units());
    return NSString(std::move(result));
}

NSString NSString::stringByTrimmingCharactersInSet(const CharacterSet& set) const {
    const Storage& s = *storage_;
    NSInteger start = 0, end = length();
    while (start < end && set.contains(s.scalarAt(start))) start += s.utf16Length(start);
    // If the first loop consumed the whole text, end equals start, this loop does not run and the
    // result is empty.
    while (end > start) {
        NSInteger last = end - 1;
        if (last > start && !s.isScalarStart(last)) --last;
        if (!set.contains(s.scalarAt(last))) break;
        end = last;
    }
    if (start == 0 && end == length()) return *this;
    return NSString(units().substr(std::size_t(start), std::size_t(end - start)));
}

// Each separator scalar closes a piece, so there is one more piece than separators. Splitting a,,b
// at commas gives a, an empty piece and b; an empty text gives one empty piece.
std::vector<NSString> NSString::componentsSeparatedByCharactersInSet(const CharacterSet& set) const {
    const Storage& s = *storage_;
    std::vector<NSString> pieces;
    NSInteger start = 0;
    for (NSInteger i = 0, n = length(); i < n;) {
        const int length = s.utf16Length(i);
        if (set.contains(s.scalarAt(i))) {
            pieces.push_back(NSString(units().substr(std::size_t(start), std::size_t(i - start))));
            start = i + length;
        }
        i += length;
    }
    pieces.push_back(NSString(units().substr(std::size_t(start))));
    return pieces;
}

// MARK: - Lines

void NSString::getLineStart(NSInteger* startIndex, NSInteger* lineEndIndex, NSInteger* contentsEndIndex, NSRange range) const {
    const NSRange r = checkedRange(*this, range);
    const std::u16string& u = units();
    const NSInteger n = length();
    NSInteger start = r.location;
    // A position between CR and LF belongs to the line the pair ends. Without this step the CR
    // would look like the end of an earlier line and the LF would start its own.
    if (start > 0 && start < n && u[start] == u'\n' && u[start - 1] == u'\r') --start;
    while (start > 0 && !isLineTerminator(u[start - 1])) --start;

    // The line end is found from the last unit inside the range, so a range ending just after a
    // terminator does not pull in the next line. In a LF b, the range at 0 of length 2 gives q = 1
    // and a line end of 2.
    NSInteger q = r.length > 0 ? NSMaxRange(r) - 1 : r.location;
    NSInteger contentsEnd = n, end = n;
    if (q < n) {
        // When q is the LF of a pair, the contents end before the CR; the scan below would stop at
        // the LF and count the CR as contents.
        if (q > 0 && u[q] == u'\n' && u[q - 1] == u'\r') {
            contentsEnd = q - 1;
            end = q + 1;
        } else {
            NSInteger t = q;
            while (t < n && !isLineTerminator(u[t])) ++t;
            contentsEnd = t;
            // The line end lies past the terminator: two units for CR LF, one otherwise. A last
            // line without a terminator ends at the end of the text.
            end = t == n ? n : t + ((u[t] == u'\r' && t + 1 < n && u[t + 1] == u'\n') ? 2 : 1);
        }
    }
    // Callers pass null for the values they don't need, as lineRangeForRange does.
    if (startIndex) *startIndex = start;
    if (lineEndIndex) *lineEndIndex = end;
    if (contentsEndIndex) *contentsEndIndex = contentsEnd;
}

NSRange NSString::lineRangeForRange(NSRange range) const {
    NSInteger start = 0, end = 0;
    getLineStart(&start, &end, nullptr, range);
    return NSRange(start, end - start);
}

void NSString::enumerateSubstringsInRange(NSRange range, EnumerationOptions options, const EnumerationBlock& block) const {
    // The low 8 bits select the kind of enumeration; flags such as substringNotRequired sit above
    // them and pass the check.
    precondition((static_cast<unsigned>(options) & 0xFF) == static_cast<unsigned>(EnumerationOptions::byLines),
                 "Only line enumeration is supported");
    const NSRange r = checkedRange(*this, range);
    const NSInteger rangeEnd = NSMaxRange(r);
    const bool wantsSubstring = !(options & EnumerationOptions::substringNotRequired);
    NSInteger p = r.location;
    while (p < rangeEnd) {
        NSInteger start = 0, end = 0, contentsEnd = 0;
        getLineStart(&start, &end, &contentsEnd, NSRange(p, 0));
        // Lines are clipped to the requested range, so a range that covers only part of a line
        // reports just that part.
        start = std::max(start, r.location);
        end = std::min(end, rangeEnd);
        contentsEnd = std::min(contentsEnd, rangeEnd);
        const NSRange substringRange(start, contentsEnd - start);
        bool stop = false;
        // The first range leaves out the terminator and the second includes it. For ab LF cd, the
        // first call gets 0 of length 2 and 0 of length 3, and the second gets 3 of length 2
        // twice.
        block(wantsSubstring ? std::optional<NSString>(substringWithRange(substringRange)) : std::nullopt, substringRange,
              NSRange(start, end - start), stop);
        // The second test guarantees progress: the loop ends rather than repeat a line that does
        // not move p forward.
        if (stop || end <= p) break;
        p = end;
    }
}
