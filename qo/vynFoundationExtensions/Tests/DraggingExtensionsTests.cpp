/*
 * Tests the text form of drag operation masks and the typed walk over dragged items. The walk is
 * driven by a fake dragging session that holds its items in a vector and calls the block for them
 * in order. The fake also records the class names it was given, so the test can see that the typed
 * wrapper hands them on.
 */
#include "vynFoundationExtensions/DraggingExtensions.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(DraggingExtensionsTests, OperationTexts) {
    // Names come out in alphabetical order, not bit order: 48 is 16 (move) plus 32 (delete) and
    // prints as {delete|move}. A bit without a name, such as 64, is left out, and the full mask
    // gives the single word every.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "{}"},
        {NSDragOperationCopy | NSDragOperationMove, "{copy|move}"},
        {48, "{delete|move}"},
        {1 | 2 | 4 | 8 | 16 | 32, "{copy|delete|generic|link|move|private}"},
        {64 | 1, "{copy}"},
        {NSDragOperationEvery, "every"},
    };
    for (const auto& [mask, text] : cases) EXPECT_EQ(description(NSDragOperation(mask)), text);
}

// Holds nothing; it exists because the fake session has to return a reference to some pasteboard.
class EmptyPasteboard : public NSPasteboard {
public:
    std::optional<std::vector<Any>> readObjectsForClasses(const std::vector<std::string>&,
                                                          const std::optional<NSPasteboardReadingOptions>&) const override {
        return std::vector<Any>();
    }
    std::optional<Any> propertyListForType(const NSPasteboardType&) const override { return std::nullopt; }
};

class FakeDraggingInfo : public NSDraggingInfo {
public:
    std::vector<NSDraggingItem> items;
    std::vector<std::string> lastClasses;
    EmptyPasteboard pasteboard;

    NSDraggingSource* draggingSource() const override { return nullptr; }
    CGPoint draggingLocation() const override { return {}; }
    const NSPasteboard& draggingPasteboard() const override { return pasteboard; }

    void enumerateDraggingItemsWithOptions(NSDraggingItemEnumerationOptions, NSView*, const std::vector<std::string>& classNames,
                                           const NSPasteboardReadingOptions&, const Block& block) override {
        lastClasses = classNames;
        bool stop = false;
        // The flag is tested before each further item, so a block that sets it still finishes its
        // own item but sees no later one.
        for (std::size_t i = 0; i < items.size() && !stop; ++i) block(items[i], std::int64_t(i), stop);
    }
};

TEST(DraggingExtensionsTests, WalkSkipsItemsOfOtherTypesAndStops) {
    FakeDraggingInfo info;
    info.items = {NSDraggingItem("a"), NSDraggingItem(2), NSDraggingItem("c"), NSDraggingItem("d")};
    std::vector<std::pair<std::string, std::int64_t>> seen;
    // The item holding 2 isn't a string and is skipped, yet it still counts: "c" is reported with
    // index 2, its place among all items. Stopping at "c" keeps "d" from being seen.
    enumerateDraggingItems<std::string>(info, NSDraggingItemEnumerationOptions(0), nullptr, {"NSString"}, {},
                                        [&](NSDraggingItem&, const std::string& text, std::int64_t index, bool& stop) {
                                            seen.emplace_back(text, index);
                                            stop = text == "c";
                                        });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::int64_t>>{{"a", 0}, {"c", 2}}));
    EXPECT_EQ(info.lastClasses, std::vector<std::string>{"NSString"});
}

}  // namespace
}  // namespace qo
