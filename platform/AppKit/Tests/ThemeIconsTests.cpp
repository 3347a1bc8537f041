/*
 * Looks up system image names, file type codes and symbol names, and checks which of them give a
 * valid image and which give null. The answers come from fixed sets of known names, so an unknown
 * or misspelt one is an ordinary null result.
 */
#include "AppKit/NSImageNames.h"
#include "AppKit/NSWorkspace.h"

#include <gtest/gtest.h>

TEST(ThemeIcons, SystemImageNamesAnswerFreshThemeImages)
{
    auto folder = NSImage::imageNamed(NSImageNameFolder);
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(folder->isValid());
    EXPECT_EQ(folder->name(), NSImageNameFolder);
    // Unlike an image from the bundle, a system image is made anew for each request, though it
    // carries its name.
    EXPECT_NE(NSImage::imageNamed(NSImageNameFolder), folder);
    for (const auto& name : {NSImageNamePreferencesGeneral, NSImageNameColorPanel, NSImageNameTouchBarPlayTemplate})
        EXPECT_NE(NSImage::imageNamed(name), nullptr) << name;
    EXPECT_EQ(NSImage::imageNamed(NSImageNameBonjour), nullptr);
}

TEST(ThemeIcons, WorkspaceIconsOfFileTypes)
{
    auto& workspace = NSWorkspace::sharedWorkspace();
    auto lock = workspace.iconForFileType("'lock'");
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->isValid());
    EXPECT_NE(workspace.iconForFileType("'lock'"), lock);
    // The quotes are part of the type: "'lock'" has an icon, plain "lock" has none. Quoted codes
    // without an icon also give null.
    for (const char* type : {"'afps'", "lock", "fldr", "", "'\xC6\x92hlp'"})
        EXPECT_EQ(workspace.iconForFileType(type), nullptr) << type;
}

TEST(ThemeIcons, SystemSymbolsOfTheTableAnswerImagesAndOthersNone)
{
    for (const char* name : {"folder", "doc.text"}) {
        auto symbol = NSImage::imageWithSystemSymbolName(name, std::nullopt);
        ASSERT_NE(symbol, nullptr) << name;
        EXPECT_TRUE(symbol->isValid()) << name;
        EXPECT_EQ(symbol->accessibilityDescription(), std::nullopt);
    }
    EXPECT_EQ(NSImage::imageWithSystemSymbolName("folder", "Folder")->accessibilityDescription(), "Folder");
    // Names match whole and by case: "doc" does not find "doc.text", nor "Folder" the symbol
    // "folder".
    for (const char* name : {"doc", "Folder", "NSFolder", ""})
        EXPECT_EQ(NSImage::imageWithSystemSymbolName(name, std::nullopt), nullptr) << name;
}
