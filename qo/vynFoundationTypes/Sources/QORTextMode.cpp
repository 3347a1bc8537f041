/*
 * Ties the counting modes to their raw values, names and string views; lengths are counted through
 * the view.
 */
#include "vynFoundationTypes/QORTextMode.h"

namespace qo {

std::optional<QORTextMode> QORTextMode::fromRawValue(int rawValue) {
    // The test must precede the cast, which would let other integers through to the switches
    // below, where no case matches them.
    if (rawValue < 0 || rawValue > 3) return std::nullopt;
    return QORTextMode(static_cast<Value>(rawValue));
}

std::string_view QORTextMode::name() const {
    switch (value_) {
    case utf8: return "utf8";
    case utf16: return "utf16";
    case characters: return "characters";
    case unicodeScalars: return "unicodeScalars";
    }
    return {};
}

NSInteger QORTextMode::length(const NSString& string) const { return string.count(view()); }

NSString::View QORTextMode::view() const {
    switch (value_) {
    case utf8: return NSString::View::utf8;
    case utf16: return NSString::View::utf16;
    case characters: return NSString::View::characters;
    case unicodeScalars: return NSString::View::unicodeScalars;
    }
    return NSString::View::utf16;
}

}  // namespace qo
