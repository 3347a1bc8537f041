/*
 * Stores a pasteboard item's values by type and reads written objects as a requested class. Each
 * type has its value in either propertyLists_ or data_, not both, while types_ keeps the order in
 * which types were first set. readPasteboardObject tries the class names in turn through readAs,
 * which reads an item's URL or text with stringForType.
 */
#include "AppKit/NSPasteboard.h"

#include "Foundation/PropertyListSerialization.h"
#include "Foundation/URL.h"

#include <algorithm>

void NSPasteboardItem::addType(const NSPasteboardType& type)
{
    // Setting a type again keeps its first position.
    if (std::find(types_.begin(), types_.end(), type) == types_.end()) types_.push_back(type);
}

void NSPasteboardItem::setPropertyListForType(Any propertyList, const NSPasteboardType& type)
{
    addType(type);
    data_.removeValue(type);
    propertyLists_.updateValue(std::move(propertyList), type);
}

void NSPasteboardItem::setDataForType(Data data, const NSPasteboardType& type)
{
    addType(type);
    // propertyListForType looks at property lists first, so an old one left here would hide the
    // new bytes.
    propertyLists_.removeValue(type);
    data_.updateValue(std::move(data), type);
}

std::optional<Any> NSPasteboardItem::propertyListForType(const NSPasteboardType& type) const
{
    if (const Any* value = propertyLists_.find(type)) return *value;
    const Data* bytes = data_.find(type);
    if (!bytes) return std::nullopt;
    try {
        // The bytes are parsed anew on each call; the result is not stored.
        return PropertyListSerialization::propertyListFrom(*bytes);
    } catch (const PropertyListSerialization::ReadError&) {
        return std::nullopt;
    }
}

std::optional<std::string> NSPasteboardItem::stringForType(const NSPasteboardType& type) const
{
    // Looks at stored property lists alone: text set as bytes is not found here.
    const Any* value = propertyLists_.find(type);
    if (!value || !value->stringValue()) return std::nullopt;
    return *value->stringValue();
}

namespace {

std::optional<Any> readAs(const Any& written, const std::string& className)
{
    auto item = written.as<NSPasteboardItem>();
    if (className == "NSPasteboardItem") {
        if (item) return written;
        return std::nullopt;
    }
    if (className == "NSURL") {
        if (written.is<URL>()) return written;
        if (!item) return std::nullopt;
        // A file URL is preferred. Text that does not parse as a URL moves the search on to the
        // next type.
        for (const NSPasteboardType& type : {NSPasteboardTypeFileURL, NSPasteboardTypeURL})
            if (auto text = item->stringForType(type))
                if (auto url = URL::URLWithString(*text)) return Any(*url);
        return std::nullopt;
    }
    if (className == "NSString") {
        if (written.stringValue()) return written;
        if (!item) return std::nullopt;
        if (auto text = item->stringForType(NSPasteboardTypeString)) return Any(*text);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Any> readPasteboardObject(const Any& written, const std::vector<std::string>& classNames)
{
    // The caller's order decides: for an item holding both a URL and a text, "NSURL" before
    // "NSString" gives the URL.
    for (const std::string& className : classNames)
        if (auto object = readAs(written, className)) return object;
    return std::nullopt;
}
