/*
 * Fetches the property list that a pasteboard or one of its items holds for a type and passes it
 * on only as a dictionary, so an absent list and a list of another shape both give none.
 */
#include "vynFoundationExtensions/PasteboardExtensions.h"

namespace qo {

namespace {

std::optional<AnyDictionary> asDictionary(const std::optional<Any>& propertyList) {
    if (!propertyList) return std::nullopt;
    return propertyList->as<AnyDictionary>();
}

}  // namespace

std::optional<AnyDictionary> dictionaryForType(const NSPasteboard& pasteboard, const NSPasteboardType& type) {
    return asDictionary(pasteboard.propertyListForType(type));
}

std::optional<AnyDictionary> dictionaryForType(const NSPasteboardItem& item, const NSPasteboardType& type) {
    return asDictionary(item.propertyListForType(type));
}

}  // namespace qo
