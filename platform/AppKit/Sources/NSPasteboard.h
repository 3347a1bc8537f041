#pragma once
// The pasteboard as the Qt-free core sees it: typed object reads and property lists by type. The
// UI layer implements it over the system clipboard and drops; tests use fakes.

#include "Foundation/Any.h"
#include "Foundation/NSRange.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using NSPasteboardType = std::string;
inline const NSPasteboardType NSPasteboardTypeString = "public.utf8-plain-text";
inline const NSPasteboardType NSPasteboardTypeURL = "public.url";
inline const NSPasteboardType NSPasteboardTypeFileURL = "public.file-url";
using NSPasteboardReadingOptionKey = std::string;
using NSPasteboardReadingOptions = Dictionary<NSPasteboardReadingOptionKey, Any>;

// One item on a pasteboard: a property list, or the bytes of one, per type.
class NSPasteboardItem {
public:
    std::vector<NSPasteboardType> types() const { return types_; }
    void setPropertyListForType(Any propertyList, const NSPasteboardType& type);
    void setDataForType(Data data, const NSPasteboardType& type);
    // The property list stored for the type, or read from its bytes; none when they are no property list.
    std::optional<Any> propertyListForType(const NSPasteboardType& type) const;
    // A text stored for the type.
    std::optional<std::string> stringForType(const NSPasteboardType& type) const;

private:
    void addType(const NSPasteboardType& type);

    std::vector<NSPasteboardType> types_;
    Dictionary<NSPasteboardType, Any> propertyLists_;
    Dictionary<NSPasteboardType, Data> data_;
};

// What the first of the named classes ("NSPasteboardItem", "NSURL", "NSString") reads from an object written
// to a pasteboard: an NSPasteboardItem, a URL or a text. An item reads as a URL through its URL types and as
// a text through the string type.
std::optional<Any> readPasteboardObject(const Any& written, const std::vector<std::string>& classNames);

class NSPasteboard {
public:
    class Error;

    virtual ~NSPasteboard() = default;

    // The objects on the pasteboard that one of the named classes ("NSString", "NSURL", …) can
    // read, in pasteboard order; none when the pasteboard cannot be read.
    virtual std::optional<std::vector<Any>> readObjectsForClasses(const std::vector<std::string>& classNames,
                                                                  const std::optional<NSPasteboardReadingOptions>& options) const = 0;
    // The property list stored for the type, if any.
    virtual std::optional<Any> propertyListForType(const NSPasteboardType& type) const = 0;
    // The text stored for the type, if any: its property list when that is text.
    virtual std::optional<std::string> stringForType(const NSPasteboardType& type) const {
        if (auto list = propertyListForType(type)) return list->as<std::string>();
        return std::nullopt;
    }

    // Writing, for pasteboards that can be written; the others keep their contents, answer 0 and false.
    // Empties the pasteboard; answers its change count after that.
    virtual NSInteger clearContents() { return 0; }
    virtual bool setStringForType(const std::string&, const NSPasteboardType&) { return false; }
};

// What a typed read of the extension library throws when the pasteboard holds another type.
class NSPasteboard::Error : public std::runtime_error {
public:
    enum class Kind { unexpectedType };

    // The found type comes first, the one asked for second.
    static Error unexpectedType(std::string found, std::string expected) {
        return Error(std::move(found), std::move(expected));
    }

    Kind kind() const { return Kind::unexpectedType; }
    const std::string& found() const { return found_; }
    const std::string& expected() const { return expected_; }

private:
    Error(std::string found, std::string expected)
        : std::runtime_error("Unexpected type: found=" + found + "; expected=" + expected),
          found_(std::move(found)),
          expected_(std::move(expected)) {}

    std::string found_;
    std::string expected_;
};
