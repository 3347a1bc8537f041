#pragma once
// The pasteboard of a drag, over the QMimeData the drag carries. Each URL is an item of its own, under the
// file-URL type for a local file and the URL type otherwise; the text and every other format (its bytes, read
// as a property list) belong to the first item.

#include "AppKit/NSPasteboard.h"

#include <vector>

class QMimeData;

class NSDraggingPasteboard : public NSPasteboard {
public:
    // Reads the mime data at once; a null one gives an empty pasteboard.
    explicit NSDraggingPasteboard(const QMimeData* data);

    const std::vector<NSPasteboardItem>& pasteboardItems() const { return items_; }
    // Every item's types, each once, in item order.
    std::vector<NSPasteboardType> types() const;

    // For each item, what the first of the classes that reads it gives.
    std::optional<std::vector<Any>> readObjectsForClasses(const std::vector<std::string>& classNames,
                                                          const std::optional<NSPasteboardReadingOptions>& options) const override;
    // The first item's that has the type.
    std::optional<Any> propertyListForType(const NSPasteboardType& type) const override;

private:
    std::vector<NSPasteboardItem> items_;
};

// Puts objects written to a pasteboard (items, URLs, texts) on mime data: the URLs of all of them as its URL
// list, a text as its text, and every other type of an item as a binary property list under the type's name,
// taken from the first item that has the type. A property list that cannot be written is left out.
void writePasteboardObjects(QMimeData& data, const std::vector<Any>& objects);
