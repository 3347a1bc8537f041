/*
 * Tests typed reads from a pasteboard and dictionary lookups by type, with a fake in place of the
 * system pasteboard. The fake filters its objects by class name and records the options it
 * receives, so a test can see both what the helpers ask for and what they make of the answer. An
 * unreadable pasteboard gives an empty list, while an object of an unexpected type raises an
 * error.
 */
#include "vynFoundationExtensions/PasteboardExtensions.h"

#include "Foundation/URL.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// Objects by class name, in pasteboard order, and property lists by type.
class FakePasteboard : public NSPasteboard {
public:
    std::vector<std::pair<std::string, Any>> objects;
    Dictionary<NSPasteboardType, Any> propertyLists;
    // When false, reads answer nullopt, which is different from an empty list of matches.
    bool readable = true;
    // Mutable because the read that records it is a const method.
    mutable std::optional<NSPasteboardReadingOptions> lastOptions;

    std::optional<std::vector<Any>> readObjectsForClasses(const std::vector<std::string>& classNames,
                                                          const std::optional<NSPasteboardReadingOptions>& options) const override {
        // Recorded before the readable check, so even a refused read leaves its options behind.
        lastOptions = options;
        if (!readable) return std::nullopt;
        std::vector<Any> found;
        for (const auto& [className, object] : objects)
            if (std::find(classNames.begin(), classNames.end(), className) != classNames.end()) found.push_back(object);
        return found;
    }
    std::optional<Any> propertyListForType(const NSPasteboardType& type) const override {
        if (const Any* value = propertyLists.find(type)) return *value;
        return std::nullopt;
    }
};

TEST(PasteboardExtensionsTests, TypedReads) {
    FakePasteboard pasteboard;
    URL site = *URL::URLWithString("https://example.org");
    pasteboard.objects = {{"NSString", "one"}, {"NSURL", site}, {"NSString", "two"}};

    EXPECT_EQ(readObjectsOfClass<std::string>(pasteboard, "NSString"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(readObjectsOfClass<URL>(pasteboard, "NSURL", NSPasteboardReadingOptions{{"fileURLsOnly", true}}),
              std::vector<URL>{site});
    // The options must reach the pasteboard unchanged.
    EXPECT_EQ(pasteboard.lastOptions, (NSPasteboardReadingOptions{{"fileURLsOnly", true}}));
    EXPECT_TRUE(readObjectsOfClass<std::string>(pasteboard, "NSColor").empty());

    // The objects are still there, but the refused read must come out as an empty vector.
    pasteboard.readable = false;
    EXPECT_TRUE(readObjectsOfClass<std::string>(pasteboard, "NSString").empty());
}

TEST(PasteboardExtensionsTests, TheFirstObjectOfAnotherTypeEndsTheRead) {
    FakePasteboard pasteboard;
    pasteboard.objects = {{"NSString", "one"}, {"NSNumber", 2}, {"NSString", "three"}};
    try {
        // Asking for both classes lets the fake hand over the number 2, which cannot become a
        // string. The error names the type found and the type expected; the "one" before it is not
        // returned.
        readObjectsForClasses<std::string>(pasteboard, {"NSString", "NSNumber"});
        ADD_FAILURE() << "no error";
    } catch (const NSPasteboard::Error& error) {
        EXPECT_EQ(error.found(), "Int");
        EXPECT_EQ(error.expected(), "String");
    }
}

TEST(PasteboardExtensionsTests, DictionariesByType) {
    FakePasteboard pasteboard;
    pasteboard.propertyLists = {{"settings", AnyDictionary{{"a", 1}}}, {"list", AnyArray{1}}};
    EXPECT_EQ(dictionaryForType(pasteboard, "settings"), (AnyDictionary{{"a", 1}}));
    // A property list that is not a dictionary gives the same answer as a missing type.
    EXPECT_EQ(dictionaryForType(pasteboard, "list"), std::nullopt);
    EXPECT_EQ(dictionaryForType(pasteboard, "missing"), std::nullopt);

    // The same lookup works on a single pasteboard item, again without converting the plain text.
    NSPasteboardItem item;
    item.setPropertyListForType(AnyDictionary{{"b", 2}}, "settings");
    item.setPropertyListForType("text", "plain");
    EXPECT_EQ(dictionaryForType(item, "settings"), (AnyDictionary{{"b", 2}}));
    EXPECT_EQ(dictionaryForType(item, "plain"), std::nullopt);
}

}  // namespace
}  // namespace qo
