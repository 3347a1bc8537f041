#pragma once
// Typed reads from the pasteboard and its items.

#include "AppKit/NSPasteboard.h"

#include <stdexcept>
#include <string>

namespace qo {

// Every object read, as a T; the first object that is not a T ends the read with
// NSPasteboard::Error and nothing is answered. An unreadable pasteboard gives an empty list.
template <class T>
std::vector<T> readObjectsForClasses(const NSPasteboard& pasteboard, const std::vector<std::string>& classNames,
                                     const std::optional<NSPasteboardReadingOptions>& options = std::nullopt) {
    std::vector<T> result;
    for (const Any& object : pasteboard.readObjectsForClasses(classNames, options).value_or(std::vector<Any>())) {
        auto value = object.as<T>();
        if (!value) throw NSPasteboard::Error::unexpectedType(object.typeName(), anyTypeName<T>());
        result.push_back(std::move(*value));
    }
    return result;
}

template <class T>
std::vector<T> readObjectsOfClass(const NSPasteboard& pasteboard, const std::string& className,
                                  const std::optional<NSPasteboardReadingOptions>& options = std::nullopt) {
    return readObjectsForClasses<T>(pasteboard, {className}, options);
}

// The property list for the type when it is a dictionary.
std::optional<AnyDictionary> dictionaryForType(const NSPasteboard& pasteboard, const NSPasteboardType& type);
std::optional<AnyDictionary> dictionaryForType(const NSPasteboardItem& item, const NSPasteboardType& type);

}  // namespace qo
