/*
 * Reads and writes the desktop's clipboard through Qt behind a pasteboard interface. Every access
 * fetches the clipboard anew, and without a GUI application reads give nothing and writes change
 * nothing. Only the string type can be read or set by type, whereas reading by class also yields
 * URLs.
 */
#include "AppKitGui/NSGeneralPasteboard.h"

#include "AppKitGui/QtConversions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {

// Qt's clipboard needs a QGuiApplication; with a plain QCoreApplication, or none, the cast gives
// null and so does this.
QClipboard* clipboard() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr; }

} // namespace

NSGeneralPasteboard& NSGeneralPasteboard::general()
{
    static NSGeneralPasteboard pasteboard;
    return pasteboard;
}

std::optional<std::vector<Any>> NSGeneralPasteboard::readObjectsForClasses(const std::vector<std::string>& classNames,
                                                                           const std::optional<NSPasteboardReadingOptions>&) const
{
    QClipboard* board = clipboard();
    if (!board) return std::nullopt;
    const QMimeData* data = board->mimeData();
    std::vector<Any> objects;
    // No clipboard is nullopt, but a clipboard without data is an empty list.
    if (!data) return objects;
    for (const auto& name : classNames) {
        // Objects follow the order of the class names asked for, and other class names add
        // nothing. URLs are returned as strings, not as URL objects.
        if (name == "NSString" && data->hasText()) objects.emplace_back(data->text().toStdString());
        if (name == "NSURL") {
            for (const QUrl& url : data->urls()) objects.emplace_back(url.toString().toStdString());
        }
    }
    return objects;
}

std::optional<Any> NSGeneralPasteboard::propertyListForType(const NSPasteboardType& type) const
{
    if (auto string = stringForType(type)) return Any(*string);
    return std::nullopt;
}

std::optional<std::string> NSGeneralPasteboard::stringForType(const NSPasteboardType& type) const
{
    QClipboard* board = clipboard();
    if (!board || type != NSPasteboardTypeString) return std::nullopt;
    const QMimeData* data = board->mimeData();
    // Qt counts URLs as text too; only plain text is a plain string.
    if (!data || !data->hasFormat("text/plain")) return std::nullopt;
    return data->text().toStdString();
}

NSInteger NSGeneralPasteboard::clearContents()
{
    QClipboard* board = clipboard();
    if (!board) return changeCount_;
    board->clear();
    // Clearing and setting each raise the count by one, so a clear followed by a set adds two.
    return ++changeCount_;
}

bool NSGeneralPasteboard::setStringForType(const std::string& string, const NSPasteboardType& type)
{
    QClipboard* board = clipboard();
    if (!board || type != NSPasteboardTypeString) return false;
    board->setText(toQString(string));
    ++changeCount_;
    return true;
}
