/*
 * Checks that the general pasteboard and Qt's clipboard show the same content: text written on one
 * side is read on the other, and a write for a type other than the string is refused. Both tests
 * use the one process-wide clipboard, so each puts its own content there before it reads.
 */
#include "AppKitGui/NSGeneralPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

TEST(NSGeneralPasteboard, PlainStringsGoToTheClipboardAndComeBack)
{
    auto& pasteboard = NSGeneralPasteboard::general();
    // With text already there, the empty read after `clearContents` shows that clearing removed
    // it.
    QGuiApplication::clipboard()->setText("before");
    NSInteger cleared = pasteboard.clearContents();
    EXPECT_FALSE(pasteboard.stringForType(NSPasteboardTypeString));
    EXPECT_TRUE(pasteboard.setStringForType("caf\u00e9 \u05e9", NSPasteboardTypeString));
    EXPECT_GT(pasteboard.changeCount(), cleared);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("caf\u00e9 \u05e9"));
    EXPECT_EQ(pasteboard.stringForType(NSPasteboardTypeString), "caf\u00e9 \u05e9");
    auto objects = pasteboard.readObjectsForClasses({"NSString"}, std::nullopt);
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->size(), 1u);
    EXPECT_EQ(objects->front().as<std::string>(), "caf\u00e9 \u05e9");

    // Other types are not written and leave the string in place.
    EXPECT_FALSE(pasteboard.setStringForType("x", "com.example.other"));
    EXPECT_EQ(pasteboard.stringForType(NSPasteboardTypeString), "caf\u00e9 \u05e9");
}

TEST(NSGeneralPasteboard, AClipboardWithoutTextGivesNoString)
{
    const NSPasteboard& pasteboard = NSGeneralPasteboard::general();
    auto* urls = new QMimeData;
    urls->setUrls({QUrl("file:///tmp/Main.xib")});
    // The clipboard takes ownership of the mime data, so the test does not delete it.
    QGuiApplication::clipboard()->setMimeData(urls);
    // `QMimeData::text()` falls back to the URL list when there is no plain text; that must not
    // pass for a string here.
    EXPECT_FALSE(pasteboard.stringForType(NSPasteboardTypeString));

    // Text that another writer put there reads through the pasteboard interface, for the string type only.
    QGuiApplication::clipboard()->setText("typed elsewhere");
    EXPECT_EQ(pasteboard.stringForType(NSPasteboardTypeString), "typed elsewhere");
    EXPECT_FALSE(pasteboard.stringForType("public.url"));
}
