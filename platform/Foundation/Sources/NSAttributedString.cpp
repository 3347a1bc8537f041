/*
 * Keeps a string and its attribute runs in step. The runs are sorted by start, follow each other
 * without gaps and cover the string, and neighbours differ in their attributes. An edit of a range
 * checks it, calls splitAt at both ends so that it deals in whole runs, replaces or changes those,
 * and lets coalesce merge equal neighbours at the seams. Dictionaries are immutable and shared, so
 * a change makes a new one and points runs at it.
 */
#include "Foundation/NSAttributedString.h"

#include "Foundation/Precondition.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>

namespace {

using Attributes = NSAttributedString::Attributes;
using Shared = std::shared_ptr<const Attributes>;

Shared shared(Attributes attributes) { return std::make_shared<const Attributes>(std::move(attributes)); }

// Runs often share a dictionary, and the pointer test then spares comparing the contents.
bool sameAttributes(const Shared& a, const Shared& b) { return a == b || *a == *b; }

// Equal dictionaries hash alike, whatever the order of their pairs.
std::size_t hashOf(const Attributes& attributes) {
    // Each pair is hashed by itself and the results are added, since a sum does not depend on
    // their order.
    std::size_t hash = attributes.size();
    for (const auto& [key, value] : attributes)
        hash += std::hash<std::string>()(key) * 31 ^ std::hash<Any>()(value);
    return hash;
}

// One dictionary for each distinct value among those it is given.
class Interner {
public:
    Shared intern(Attributes attributes) {
        std::vector<Shared>& candidates = byHash_[hashOf(attributes)];
        // Different dictionaries can have the same hash, so equality decides among those filed
        // under it.
        for (const Shared& candidate : candidates)
            if (*candidate == attributes) return candidate;
        return candidates.emplace_back(shared(std::move(attributes)));
    }

private:
    std::unordered_map<std::size_t, std::vector<Shared>> byHash_;
};

}  // namespace

NSAttributedString::NSAttributedString(NSString string, Attributes attributes) : mString(std::move(string)) {
    // An empty string gets no run and its attributes are dropped, so no run ever has length zero.
    if (mString.length() > 0) mRuns.push_back({0, mString.length(), shared(std::move(attributes))});
}

void NSAttributedString::checkRange(NSRange range, const char* operation) const {
    // The subtraction comes after location is known to lie within the text, so it cannot go
    // negative, and unlike location + length it cannot overflow. An empty range at the very end
    // passes.
    if (range.location < 0 || range.length < 0 || range.location > length() || range.length > length() - range.location)
        preconditionFailure(std::string(operation) + ": range {" + std::to_string(range.location) + ", " +
                            std::to_string(range.length) + "} out of bounds");
}

std::size_t NSAttributedString::runIndexAt(NSInteger location) const {
    // Finds the first run that starts after `location`; the one before it holds the location. With
    // runs starting at 0, 5 and 9, location 5 finds index 2 and answers 1. Without runs the
    // subtraction would wrap, so callers rule out an empty text first.
    auto after = std::upper_bound(mRuns.begin(), mRuns.end(), location,
                                  [](NSInteger value, const Run& run) { return value < run.start; });
    return static_cast<std::size_t>(after - mRuns.begin()) - 1;
}

// The reference points into a dictionary owned by the runs, so it may dangle after the next edit.
const NSAttributedString::Attributes& NSAttributedString::attributesAtIndex(NSInteger location,
                                                                           NSRange* effectiveRange) const {
    if (location < 0 || location >= length()) preconditionFailure("attributesAtIndex: index out of bounds");
    const Run& run = mRuns[runIndexAt(location)];
    if (effectiveRange) *effectiveRange = {run.start, run.length};
    return *run.attributes;
}

void NSAttributedString::enumerateAttributesInRange(NSRange range, const EnumerationBlock& block) const {
    checkRange(range, "enumerateAttributesInRange");
    // An empty text has no run for runIndexAt to find.
    if (range.length == 0) return;
    bool stop = false;
    for (std::size_t i = runIndexAt(range.location); i < mRuns.size() && mRuns[i].start < NSMaxRange(range); ++i) {
        const Run& run = mRuns[i];
        // Clips the run to the range: runs {0, 5} and {5, 4} with range {3, 4} are reported as {3,
        // 2} and {5, 2}.
        NSInteger lower = std::max(run.start, range.location), upper = std::min(run.start + run.length, NSMaxRange(range));
        block(*run.attributes, {lower, upper - lower}, stop);
        if (stop) return;
    }
}

bool operator==(const NSAttributedString& a, const NSAttributedString& b) {
    // Comparing run by run is enough because edits leave no equal neighbours: the same attributes
    // on the same text give the same runs. Starts follow from the lengths.
    if (!(a.mString == b.mString) || a.mRuns.size() != b.mRuns.size()) return false;
    for (std::size_t i = 0; i < a.mRuns.size(); ++i) {
        if (a.mRuns[i].length != b.mRuns[i].length || !sameAttributes(a.mRuns[i].attributes, b.mRuns[i].attributes))
            return false;
    }
    return true;
}

std::size_t NSAttributedString::splitAt(NSInteger location) {
    // At the end of the text there is nothing to split, and the answer is one past the last run,
    // which suits erase and insert.
    if (location >= length()) return mRuns.size();
    std::size_t i = runIndexAt(location);
    Run& run = mRuns[i];
    if (run.start == location) return i;
    // Splitting {0, 10} at 4 leaves {0, 4} and adds {4, 6} with the same dictionary. The old run
    // is shortened before the insert, which may move the runs and invalidate `run`.
    Run tail{location, run.start + run.length - location, run.attributes};
    run.length = location - run.start;
    mRuns.insert(mRuns.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
    return i + 1;
}

// Compacts in place: `kept` is the last run retained, and each later one either lengthens it or
// moves up behind it. Attributes A, A, B, B end as A, B with two runs erased. Starts are not
// recomputed, so they must already be right.
void NSAttributedString::coalesce(std::size_t first, std::size_t last) {
    if (mRuns.empty()) return;
    std::size_t from = first > 0 ? first - 1 : 0;
    std::size_t to = std::min(last, mRuns.size() - 1);
    std::size_t kept = from;
    for (std::size_t i = from + 1; i <= to; ++i) {
        if (sameAttributes(mRuns[kept].attributes, mRuns[i].attributes)) {
            mRuns[kept].length += mRuns[i].length;
        } else if (++kept != i) {
            mRuns[kept] = std::move(mRuns[i]);
        }
    }
    if (kept < to)
        mRuns.erase(mRuns.begin() + static_cast<std::ptrdiff_t>(kept) + 1,
                    mRuns.begin() + static_cast<std::ptrdiff_t>(to) + 1);
}

void NSMutableAttributedString::replaceCharactersInRange(NSRange range, const NSString& string) {
    checkRange(range, "replaceCharactersInRange");
    Attributes inherited;
    if (range.length > 0) {
        // Copied before the edit, which may free the run's dictionary.
        inherited = attributesAtIndex(range.location);
    } else if (range.location > 0) {
        inherited = attributesAtIndex(range.location - 1);
    } else if (length() > 0) {
        inherited = attributesAtIndex(0);
    }
    // Goes through the virtual overload below, so a subclass that overrides that one sees plain
    // text edits too.
    replaceCharactersInRange(range, NSAttributedString(string, std::move(inherited)));
}

void NSMutableAttributedString::replaceCharactersInRange(NSRange range, const NSAttributedString& string) {
    checkRange(range, "replaceCharactersInRange");
    std::size_t first = splitAt(range.location);
    // The end is split second: that inserts runs only behind `first`, which stays valid. In the
    // opposite order, a split at the start would leave `last` one too low.
    std::size_t last = splitAt(NSMaxRange(range));
    auto position = mRuns.erase(mRuns.begin() + static_cast<std::ptrdiff_t>(first),
                                mRuns.begin() + static_cast<std::ptrdiff_t>(last));
    position = mRuns.insert(position, string.mRuns.begin(), string.mRuns.end());
    std::size_t inserted = string.mRuns.size();
    // Inserted runs count from the start of their own string, and later ones shift by the change
    // in length. Replacing {4, 3} with five characters moves an inserted start of 0 to 4 and a
    // following run from 7 to 9.
    for (std::size_t i = first; i < first + inserted; ++i) mRuns[i].start += range.location;
    NSInteger delta = string.length() - range.length;
    for (std::size_t i = first + inserted; i < mRuns.size(); ++i) mRuns[i].start += delta;
    // Changed only after both splits, which measure against the old length.
    mString = mString.stringByReplacingCharactersInRange(range, string.string());
    // Covers the seam before the inserted runs and the one after them, or the single seam left by
    // a deletion.
    coalesce(first, first + inserted);
}

std::vector<NSAttributedString::Run> NSMutableAttributedString::exchangeAttributedString(const NSAttributedString& string) {
    // Takes over the whole vector, so no run is copied or freed here.
    std::vector<Run> old = std::move(mRuns);
    mRuns = string.mRuns;
    mString = string.mString;
    return old;
}

// Calls `change` once for each distinct dictionary in the range, not once per run, so `change`
// must depend on nothing but the dictionary it is given.
template <class Change>
void NSMutableAttributedString::changeAttributes(NSRange range, const char* operation, Change change) {
    checkRange(range, operation);
    if (range.length == 0) return;
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(NSMaxRange(range));
    // Runs that shared a dictionary share the changed one. The old one is held until the end, so that its
    // address names it alone.
    std::unordered_map<const Attributes*, std::pair<Shared, Shared>> changedFrom;
    for (std::size_t i = first; i < last; ++i) {
        auto& [old, changed] = changedFrom[mRuns[i].attributes.get()];
        if (!changed) {
            old = mRuns[i].attributes;
            Attributes copy = *old;
            change(copy);
            changed = shared(std::move(copy));
        }
        mRuns[i].attributes = changed;
    }
    coalesce(first, last);
}

void NSMutableAttributedString::setAttributes(const Attributes& attributes, NSRange range) {
    // The assignment discards the names that `attributes` lacks, whereas the add methods below
    // start from the existing ones.
    changeAttributes(range, "setAttributes", [&](Attributes& run) { run = attributes; });
}

void NSMutableAttributedString::addAttribute(const Key& name, const Any& value, NSRange range) {
    changeAttributes(range, "addAttribute", [&](Attributes& run) { run.updateValue(value, name); });
}

void NSMutableAttributedString::addAttributes(const Attributes& attributes, NSRange range) {
    changeAttributes(range, "addAttributes", [&](Attributes& run) {
        for (const auto& [name, value] : attributes) run.updateValue(value, name);
    });
}

void NSMutableAttributedString::removeAttribute(const Key& name, NSRange range) {
    changeAttributes(range, "removeAttribute", [&](Attributes& run) { run.removeValue(name); });
}

void NSMutableAttributedString::setAttributeRuns(NSRange range, std::vector<AttributeRun> runs) {
    checkRange(range, "setAttributeRuns");
    // `at` is where the next run must start: for the range {2, 5}, runs {2, 3} and {5, 2} take it
    // from 2 to 5 to 7. This is checked before any run is split.
    NSInteger at = range.location;
    for (const AttributeRun& run : runs) {
        if (run.range.location != at || run.range.length <= 0)
            preconditionFailure("setAttributeRuns: the runs do not tile the range");
        at = NSMaxRange(run.range);
    }
    if (at != NSMaxRange(range)) preconditionFailure("setAttributeRuns: the runs do not tile the range");
    if (range.length == 0) return;
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(NSMaxRange(range));
    std::vector<Run> replacement;
    replacement.reserve(runs.size());
    Interner interner;
    for (AttributeRun& run : runs) {
        // Equal neighbours are joined here, before interning, so the replacement runs already
        // differ from one to the next.
        if (!replacement.empty() && *replacement.back().attributes == run.attributes) {
            replacement.back().length += run.range.length;
            continue;
        }
        replacement.push_back({run.range.location, run.range.length, interner.intern(std::move(run.attributes))});
    }
    // Overwrites as many old runs as possible, then erases the surplus or inserts the rest in one
    // step. Three old runs and five new ones mean three overwritten and two inserted.
    std::size_t kept = std::min(last - first, replacement.size());
    std::move(replacement.begin(), replacement.begin() + static_cast<std::ptrdiff_t>(kept),
              mRuns.begin() + static_cast<std::ptrdiff_t>(first));
    if (kept < last - first) {
        mRuns.erase(mRuns.begin() + static_cast<std::ptrdiff_t>(first + kept),
                    mRuns.begin() + static_cast<std::ptrdiff_t>(last));
    } else {
        mRuns.insert(mRuns.begin() + static_cast<std::ptrdiff_t>(last),
                     std::make_move_iterator(replacement.begin() + static_cast<std::ptrdiff_t>(kept)),
                     std::make_move_iterator(replacement.end()));
    }
    // Only the two edges can still match. Moving runs out of `replacement` has not changed its
    // size, and no start needs shifting because the text keeps its length.
    coalesce(first, first + replacement.size());
}

void NSMutableAttributedString::appendAttributedString(const NSAttributedString& string) {
    replaceCharactersInRange({length(), 0}, string);
}
