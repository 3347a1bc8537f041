#include "vynFoundationExtensions/StringRanges.h"

#include "Foundation/Precondition.h"

namespace qo {

NSRange StringRanges::nsRange() const { return NSRange(0, instance.length()); }

NSString::IndexRange StringRanges::range() const { return {instance.startIndex(), instance.endIndex()}; }

NSString::IndexRange StringRanges::range(NSInteger location, NSInteger length) const {
    NSInteger end = 0;
    precondition(location >= 0 && length >= 0 && !__builtin_add_overflow(location, length, &end), "Invalid NSRange");
    return {instance.index(NSString::View::utf16, location), instance.index(NSString::View::utf16, end)};
}

std::optional<NSString::IndexRange> StringRanges::range(NSRange from) const {
    NSInteger end = 0;
    if (from.location == NSNotFound || from.location < 0 || from.length < 0 ||
        __builtin_add_overflow(from.location, from.length, &end) || end > instance.length())
        return std::nullopt;
    const NSString::Index lower{from.location, 0}, upper{end, 0};
    if (!instance.isBoundary(lower, NSString::View::characters) || !instance.isBoundary(upper, NSString::View::characters))
        return std::nullopt;
    return NSString::IndexRange{lower, upper};
}

NSRange StringRanges::nsRange(const NSString::IndexRange& from) const {
    const NSInteger location = instance.distance(NSString::View::utf16, from.lowerBound);
    return NSRange(location, instance.distance(NSString::View::utf16, from.upperBound) - location);
}

std::vector<NSString::IndexRange> StringRanges::ranges(const std::vector<NSRange>& from) const {
    std::vector<NSString::IndexRange> result;
    result.reserve(from.size());
    for (const NSRange& r : from) result.push_back(range(r.location, r.length));
    return result;
}

NSString substring(const NSString& string, NSRange nsRange) { return string.substringWithRange(nsRange); }

}  // namespace qo
