/*
 * Turns attribute entries, each a range with a set of attributes, into changes on a string or
 * layout manager, or into a finished list of attribute runs. Each path first resolves an entry's
 * range to UTF-16 units, and an entry that does not fit the string has no effect. The run builders
 * share runsFrom, which sweeps once over the wanted part instead of adding entries one at a time.
 * Precedence is the same throughout it: base attributes first, then entries in list order with the
 * later one winning, then the trailing attributes over all.
 */
#include "vynTextUI/TextStringAttribute.h"

#include "vynTextUI/TextViewAttribute.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSLayoutManager.h"

#include <algorithm>
#include <ranges>

namespace qo {

SharedAttributes::SharedAttributes()
{
    // All default-constructed objects share this one empty, constant set, so they need no
    // allocation of their own and the pointer is never null.
    static const auto none = std::make_shared<const Attributes>();
    attributes_ = none;
}

TextStringAttribute TextStringAttribute::backgroundColor(const QORTextRange& range, NSColor::Ptr color)
{
    return attribute(range, NSBackgroundColorAttributeName, std::move(color));
}

TextStringAttribute TextStringAttribute::underlineColor(const QORTextRange& range, NSColor::Ptr color)
{
    return attribute(range, NSUnderlineColorAttributeName, std::move(color));
}

TextStringAttribute TextStringAttribute::underlineStyle(const QORTextRange& range, NSInteger style)
{
    return attribute(range, NSUnderlineStyleAttributeName, style);
}

TextStringAttribute TextStringAttribute::tooltip(const QORTextRange& range, const std::string& text)
{
    // Kept as UTF-8: a long document has a tooltip over nearly every node and attribute, and the text view shows
    // a string as it shows an NSString.
    return attribute(range, NSToolTipAttributeName, Any::string(text));
}

TextStringAttribute TextStringAttribute::attribute(const QORTextRange& range, const NSAttributedString::Key& key, Any value)
{
    // The other factories end here: an entry made this way sets exactly one key.
    return {range, Attributes{{key, std::move(value)}}};
}

// Gives none for a range that does not lie within the string, which callers treat as an entry to
// skip. UTF-16 ranges are only checked, since they need no conversion.
std::optional<NSRange> TextStringAttribute::nsRange(const NSString& string) const
{
    if (range.mode == QORTextMode::utf16) {
        NSRange units(range.lowerBound, range.length());
        if (!TextViewAttribute::fits(units, string.length())) return std::nullopt;
        return units;
    }
    // Other modes go through the string's positions, which must exist.
    if (range.lowerBound < 0 || range.upperBound < range.lowerBound || range.upperBound > range.mode.length(string))
        return std::nullopt;
    return range.nsRange(string);
}

void TextStringAttribute::applyTo(NSMutableAttributedString& string) const
{
    // Only the entry's own keys are replaced; other attributes over the range stay.
    if (auto units = nsRange(string.string())) string.addAttributes(value, *units);
}

// Temporary attributes change how the text is shown and leave the text storage as it is. A layout
// manager without a storage is left alone.
void TextStringAttribute::applyTemporaryTo(NSLayoutManager& layoutManager) const
{
    NSTextStorage* storage = layoutManager.textStorage();
    if (!storage) return;
    if (auto units = nsRange(storage->string())) layoutManager.addTemporaryAttributes(value, *units);
}

std::vector<NSAttributedString::AttributeRun> attributeRuns(const NSString& string, const TextStringAttribute::Attributes& base,
                                                            const std::vector<TextStringAttribute>& entries,
                                                            const TextStringAttribute::Attributes& trailing)
{
    std::vector<NSRange> ranges;
    ranges.reserve(entries.size());
    // An entry that does not fit gets an empty range instead of being dropped, so ranges[i] still
    // belongs to entries[i]; runsFrom skips it by its length.
    for (const TextStringAttribute& entry : entries) ranges.push_back(entry.nsRange(string).value_or(NSRange{0, 0}));
    return attributeRuns({0, string.length()}, base, entries, ranges, trailing);
}

namespace {

// These overloads let runsFrom read either form of range.
NSRange unitsOf(NSRange range) { return range; }
NSRange unitsOf(EntryRange range) { return range.nsRange(); }

// Sweeps from boundary to boundary, tracking which entries cover the current stretch. The runs
// cover the part without gaps, and neighbouring runs differ in their attributes. With a part of
// {0, 10}, entry 0 setting a key over {0, 6} and entry 1 setting it to another value over {4, 4},
// the runs are {0, 4} from entry 0, {4, 4} from entry 1 and {8, 2} with the base alone. Entry 0's
// end at 6 starts no new run, because entry 1 still gives the value.
template <class Range, class Indices>
std::vector<NSAttributedString::AttributeRun> runsFrom(NSRange part, const TextStringAttribute::Attributes& base,
                                                       const std::vector<TextStringAttribute>& entries,
                                                       const std::vector<Range>& ranges,
                                                       const TextStringAttribute::Attributes& trailing, const Indices& indices)
{
    using Attributes = TextStringAttribute::Attributes;
    std::vector<NSAttributedString::AttributeRun> runs;
    if (part.length <= 0) return runs;
    const NSInteger partEnd = NSMaxRange(part);

    // Where each entry over the part starts and ends within it, and the keys it sets, as small numbers. The
    // keys are few, so they are looked up in a short list; each entry's numbers lie in one shared list.
    struct Boundary {
        NSInteger at;
        bool starts;
        std::size_t entry;
        std::size_t firstKey;
        std::size_t keyCount;
    };
    std::vector<Boundary> boundaries;
    // Pointers into the entries' own attributes, so the entries must not change during the sweep.
    std::vector<const std::string*> keys;
    std::vector<std::size_t> entryKeys;
    auto numberOf = [&keys](const std::string& key) {
        const auto found = std::find_if(keys.begin(), keys.end(), [&key](const std::string* known) { return *known == key; });
        if (found != keys.end()) return std::size_t(found - keys.begin());
        keys.push_back(&key);
        return keys.size() - 1;
    };
    for (const std::size_t index : indices) {
        // Ends the whole loop, not just this step, so the indices have to be ascending or valid
        // ones after it would be lost.
        if (index >= entries.size() || index >= ranges.size()) break;
        const NSRange units = unitsOf(ranges[index]);
        // Clamped to the part, so an entry that began earlier starts at the part's first unit.
        // Ranges that miss the part end up with from >= to and are skipped.
        const NSInteger from = std::max(units.location, part.location);
        const NSInteger to = std::min(NSMaxRange(units), partEnd);
        if (units.length <= 0 || from >= to || entries[index].value.empty()) continue;
        const std::size_t firstKey = entryKeys.size();
        for (const auto& [key, value] : entries[index].value) entryKeys.push_back(numberOf(key));
        const std::size_t keyCount = entryKeys.size() - firstKey;
        boundaries.push_back({from, true, index, firstKey, keyCount});
        boundaries.push_back({to, false, index, firstKey, keyCount});
    }
    // Position alone is enough: an entry's start lies before its own end, and the order of
    // different entries at one place does not affect the sorted lists below.
    std::stable_sort(boundaries.begin(), boundaries.end(),
                     [](const Boundary& a, const Boundary& b) { return a.at < b.at; });

    // For each key, the entries over the current part that set it, in order; the last of them gives its value.
    // Entries over one place are few, so sorted lists serve.
    std::vector<std::vector<std::size_t>> setting(keys.size());
    // An index of entries.size() means that no entry sets the key here.
    std::vector<std::size_t> winners(keys.size(), entries.size());
    std::vector<std::size_t> previous;
    std::vector<std::pair<std::size_t, std::size_t>> order;
    std::size_t next = 0;
    for (NSInteger at = part.location; at < partEnd;) {
        // Takes every boundary at this place before a run is made, so one entry ending where
        // another starts leaves no empty run between them.
        while (next < boundaries.size() && boundaries[next].at == at) {
            const Boundary& boundary = boundaries[next++];
            for (std::size_t offset = 0; offset < boundary.keyCount; ++offset) {
                std::vector<std::size_t>& over = setting[entryKeys[boundary.firstKey + offset]];
                const auto place = std::lower_bound(over.begin(), over.end(), boundary.entry);
                if (boundary.starts) {
                    // An index listed twice is entered once; its second end then finds nothing to
                    // erase.
                    if (place == over.end() || *place != boundary.entry) over.insert(place, boundary.entry);
                } else if (place != over.end() && *place == boundary.entry) {
                    over.erase(place);
                }
            }
        }
        // The boundaries at this place are used up, so the next one lies further on and the loop
        // always advances.
        const NSInteger end = next < boundaries.size() ? std::min(boundaries[next].at, partEnd) : partEnd;
        // The lists are ascending, so the back is the latest entry in the list, whose value
        // overrides the earlier ones.
        for (std::size_t key = 0; key < keys.size(); ++key)
            winners[key] = setting[key].empty() ? entries.size() : setting[key].back();
        // The attributes are built only when some key's winner changes; an entry starting or
        // ending beneath a later one just lengthens the run.
        if (runs.empty() || winners != previous) {
            Attributes attributes = base;
            // Keys first set by an entry come in the order the entries set them, as adding them one by one does.
            order.clear();
            // Sorted by the first entry that sets the key, though the value is taken from the
            // last.
            for (std::size_t key = 0; key < keys.size(); ++key)
                if (winners[key] != entries.size()) order.emplace_back(setting[key].front(), key);
            std::sort(order.begin(), order.end());
            for (const auto& [first, key] : order)
                attributes.updateValue(*entries[winners[key]].value.find(*keys[key]), *keys[key]);
            for (const auto& [key, value] : trailing) attributes.updateValue(value, key);
            // Different winners can still give equal attributes, such as two adjoining entries
            // with the same colour, or a key that the trailing attributes override. Those
            // stretches are joined.
            if (!runs.empty() && runs.back().attributes == attributes) runs.back().range.length += end - at;
            else runs.push_back({{at, end - at}, std::move(attributes)});
            previous = winners;
        } else {
            runs.back().range.length += end - at;
        }
        at = end;
    }
    return runs;
}

}  // namespace

std::vector<NSAttributedString::AttributeRun> attributeRuns(NSRange part, const TextStringAttribute::Attributes& base,
                                                            const std::vector<TextStringAttribute>& entries,
                                                            const std::vector<NSRange>& ranges,
                                                            const TextStringAttribute::Attributes& trailing)
{
    // If the lists differ in length, the surplus of the longer one is ignored.
    return runsFrom(part, base, entries, ranges, trailing, std::views::iota(std::size_t(0), std::min(entries.size(), ranges.size())));
}

// Looks only at the entries named in candidates, which saves going through them all for a small
// part. The indices must be ascending and include each entry that touches the part, since one left
// out has no effect; extra ones outside the part do no harm.
std::vector<NSAttributedString::AttributeRun> attributeRuns(NSRange part, const TextStringAttribute::Attributes& base,
                                                            const std::vector<TextStringAttribute>& entries,
                                                            const std::vector<EntryRange>& ranges,
                                                            const TextStringAttribute::Attributes& trailing,
                                                            const std::vector<std::size_t>& candidates)
{
    return runsFrom(part, base, entries, ranges, trailing, candidates);
}

}  // namespace qo
