/*
 * Translates between Qt mime data and pasteboard items, in both directions. The constructor turns
 * a drag's mime data into items, which the reading methods then search in order.
 * `writePasteboardObjects` does the reverse, gathering URLs, one text and other types from a list
 * of objects. Types other than URLs and text use their own name as the mime format, so they keep
 * that name on the way back.
 */
#include "AppKitQt/NSDraggingPasteboard.h"

#include "AppKitGui/QtConversions.h"
#include "Foundation/PropertyListSerialization.h"
#include "Foundation/URL.h"

#include <QByteArray>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace {

const QString uriListFormat = QStringLiteral("text/uri-list");
const QString textFormat = QStringLiteral("text/plain");

bool contains(const std::vector<NSPasteboardType>& types, const NSPasteboardType& type)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

NSDraggingPasteboard::NSDraggingPasteboard(const QMimeData* data)
{
    if (!data) return;
    // URLs go first because the formats below attach to the front item. Two files with a text give
    // two items, the first holding both its file URL and the text; a text alone gets an item made
    // for it.
    for (const QUrl& url : data->urls()) {
        NSPasteboardItem item;
        if (url.isLocalFile()) {
            item.setPropertyListForType(URL::fileURLWithPath(url.toLocalFile().toStdString(), false).absoluteString(),
                                        NSPasteboardTypeFileURL);
        } else {
            item.setPropertyListForType(url.toString(QUrl::FullyEncoded).toStdString(), NSPasteboardTypeURL);
        }
        items_.push_back(std::move(item));
    }
    for (const QString& format : data->formats()) {
        // The URL list has already become items above; stored as raw bytes too, it would appear a
        // second time.
        if (format == uriListFormat) continue;
        if (items_.empty()) items_.emplace_back();
        NSPasteboardItem& first = items_.front();
        if (format == textFormat) {
            first.setPropertyListForType(data->text().toStdString(), NSPasteboardTypeString);
            continue;
        }
        QByteArray bytes = data->data(format);
        first.setDataForType(Data(bytes.constData(), std::size_t(bytes.size())), format.toStdString());
    }
}

std::vector<NSPasteboardType> NSDraggingPasteboard::types() const
{
    std::vector<NSPasteboardType> types;
    for (const NSPasteboardItem& item : items_)
        for (const NSPasteboardType& type : item.types())
            if (!contains(types, type)) types.push_back(type);
    return types;
}

std::optional<std::vector<Any>> NSDraggingPasteboard::readObjectsForClasses(const std::vector<std::string>& classNames,
                                                                            const std::optional<NSPasteboardReadingOptions>&) const
{
    std::vector<Any> objects;
    // Items that none of the classes can read are passed over, so the result can be shorter than
    // the item list and its indexes need not match. When nothing is readable the answer is an
    // empty vector, not nullopt.
    for (const NSPasteboardItem& item : items_)
        if (auto object = readPasteboardObject(Any(item), classNames)) objects.push_back(std::move(*object));
    return objects;
}

std::optional<Any> NSDraggingPasteboard::propertyListForType(const NSPasteboardType& type) const
{
    for (const NSPasteboardItem& item : items_)
        if (contains(item.types(), type)) return item.propertyListForType(type);
    return std::nullopt;
}

void writePasteboardObjects(QMimeData& data, const std::vector<Any>& objects)
{
    QList<QUrl> urls;
    std::vector<NSPasteboardType> written;
    auto writeText = [&](const std::string& text) {
        // Mime data has room for one plain text, so the first text wins, including one that was
        // there before the call.
        if (data.hasText()) return;
        data.setText(toQString(text));
    };
    for (const Any& object : objects) {
        if (auto url = object.as<URL>()) {
            urls.push_back(QUrl(toQString(url->absoluteString())));
            continue;
        }
        if (const std::string* text = object.stringValue()) {
            writeText(*text);
            continue;
        }
        auto item = object.as<NSPasteboardItem>();
        if (!item) continue;
        for (const NSPasteboardType& type : item->types()) {
            if (type == NSPasteboardTypeFileURL || type == NSPasteboardTypeURL) {
                // URLs are collected and set together after the loop, since setUrls replaces the
                // whole list at each call.
                if (auto text = item->stringForType(type)) urls.push_back(QUrl(toQString(*text)));
                continue;
            }
            if (type == NSPasteboardTypeString) {
                if (auto text = item->stringForType(type)) writeText(*text);
                continue;
            }
            // A type is noted in `written` only after its bytes are set. If one item has no
            // property list for it, or the list fails to serialize, a later item with the same
            // type can still supply it.
            if (contains(written, type)) continue;
            auto propertyList = item->propertyListForType(type);
            if (!propertyList) continue;
            // One value that cannot be serialized costs only its own type; the rest of the drag is
            // still written.
            try {
                Data bytes = PropertyListSerialization::dataFromPropertyList(*propertyList,
                                                                             PropertyListSerialization::PropertyListFormat::binary);
                data.setData(toQString(type), QByteArray(reinterpret_cast<const char*>(bytes.bytes()), qsizetype(bytes.count())));
                written.push_back(type);
            } catch (const PropertyListSerialization::WriteError&) {
            }
        }
    }
    if (!urls.isEmpty()) data.setUrls(urls);
}
