#include "Foundation/NSAttributedString.h"

#include "Foundation/Precondition.h"

#include <algorithm>
#include <string>

NSAttributedString::NSAttributedString(NSString string, Attributes attributes) : mString(std::move(string)) {
    if (mString.length() > 0) mRuns.push_back({mString.length(), std::move(attributes)});
}

void NSAttributedString::checkRange(NSRange range, const char* operation) const {
    if (range.location < 0 || range.length < 0 || range.location > length() || range.length > length() - range.location)
        preconditionFailure(std::string(operation) + ": range {" + std::to_string(range.location) + ", " +
                            std::to_string(range.length) + "} out of bounds");
}

const NSAttributedString::Attributes& NSAttributedString::attributesAtIndex(NSInteger location,
                                                                           NSRange* effectiveRange) const {
    if (location < 0 || location >= length()) preconditionFailure("attributesAtIndex: index out of bounds");
    NSInteger start = 0;
    for (const auto& run : mRuns) {
        if (location < start + run.length) {
            if (effectiveRange) *effectiveRange = {start, run.length};
            return run.attributes;
        }
        start += run.length;
    }
    preconditionFailure("attributesAtIndex: runs do not cover the text");
}

void NSAttributedString::enumerateAttributesInRange(NSRange range, const EnumerationBlock& block) const {
    checkRange(range, "enumerateAttributesInRange");
    bool stop = false;
    NSInteger start = 0;
    for (const auto& run : mRuns) {
        NSInteger lower = std::max(start, range.location), upper = std::min(start + run.length, NSMaxRange(range));
        start += run.length;
        if (lower >= upper) continue;
        block(run.attributes, {lower, upper - lower}, stop);
        if (stop) return;
    }
}

bool operator==(const NSAttributedString& a, const NSAttributedString& b) {
    if (!(a.mString == b.mString) || a.mRuns.size() != b.mRuns.size()) return false;
    for (std::size_t i = 0; i < a.mRuns.size(); ++i) {
        if (a.mRuns[i].length != b.mRuns[i].length || !(a.mRuns[i].attributes == b.mRuns[i].attributes)) return false;
    }
    return true;
}

std::size_t NSAttributedString::splitAt(NSInteger location) {
    NSInteger start = 0;
    for (std::size_t i = 0; i < mRuns.size(); ++i) {
        if (location == start) return i;
        NSInteger end = start + mRuns[i].length;
        if (location < end) {
            Run tail{end - location, mRuns[i].attributes};
            mRuns[i].length = location - start;
            mRuns.insert(mRuns.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
        start = end;
    }
    return mRuns.size();
}

void NSAttributedString::coalesce() {
    std::vector<Run> merged;
    merged.reserve(mRuns.size());
    for (auto& run : mRuns) {
        if (run.length == 0) continue;
        if (!merged.empty() && merged.back().attributes == run.attributes) {
            merged.back().length += run.length;
        } else {
            merged.push_back(std::move(run));
        }
    }
    mRuns = std::move(merged);
}

void NSMutableAttributedString::replaceCharactersInRange(NSRange range, const NSString& string) {
    checkRange(range, "replaceCharactersInRange");
    Attributes inherited;
    if (range.length > 0) {
        inherited = attributesAtIndex(range.location);
    } else if (range.location > 0) {
        inherited = attributesAtIndex(range.location - 1);
    } else if (length() > 0) {
        inherited = attributesAtIndex(0);
    }
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(NSMaxRange(range));
    auto position = mRuns.erase(mRuns.begin() + static_cast<std::ptrdiff_t>(first),
                                mRuns.begin() + static_cast<std::ptrdiff_t>(last));
    if (string.length() > 0) mRuns.insert(position, Run{string.length(), std::move(inherited)});
    mString = mString.stringByReplacingCharactersInRange(range, string);
    coalesce();
}

template <class Change>
void NSMutableAttributedString::changeAttributes(NSRange range, const char* operation, Change change) {
    checkRange(range, operation);
    if (range.length == 0) return;
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(NSMaxRange(range));
    for (std::size_t i = first; i < last; ++i) change(mRuns[i].attributes);
    coalesce();
}

void NSMutableAttributedString::setAttributes(const Attributes& attributes, NSRange range) {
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

void NSMutableAttributedString::appendAttributedString(const NSAttributedString& string) {
    mString = mString + string.string();
    mRuns.insert(mRuns.end(), string.mRuns.begin(), string.mRuns.end());
    coalesce();
}
