/*
 * Edits a text storage and compares what its layout managers are told: a mask, the changed range
 * in the new text, the change in length and the text itself. Between beginEditing and endEditing
 * the edits are merged into one report, sent when the outermost group ends; an edit outside a
 * group is reported at once. The storage also sets and clears the layout manager's pointer back to
 * it.
 */
#include "AppKit/NSTextStorage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct Processed {
    NSTextStorageEditActions mask;
    NSRange range;
    NSInteger delta;
    std::string text;
    friend bool operator==(const Processed&, const Processed&) = default;
};

// Keeps a copy of the text with each report, so a test sees the state at the time of the call and
// not the final one.
class RecordingLayoutManager : public NSTextStorageObserver {
public:
    void setTextStorage(NSTextStorage* storage) override { storage_ = storage; }
    void processEditingForTextStorage(NSTextStorage& storage, NSTextStorageEditActions mask, NSRange range,
                                      NSInteger delta) override
    {
        seen.push_back({mask, range, delta, storage.string().utf8()});
    }
    NSTextStorage* storage_ = nullptr;
    std::vector<Processed> seen;
};

// A replacement of characters is reported as an attribute change too, so both bits are expected.
constexpr auto characters = NSTextStorageEditActions::editedCharacters | NSTextStorageEditActions::editedAttributes;
constexpr auto attributes = NSTextStorageEditActions::editedAttributes;

}  // namespace

TEST(NSTextStorage, AGroupReachesTheLayoutManagersOnceWithTheUnionOfItsEdits)
{
    struct Case {
        const char* label;
        std::function<void(NSTextStorage&)> edits;
        Processed expected;
    };
    const Case cases[] = {
        {"one insertion", [](NSTextStorage& s) { s.replaceCharactersInRange({2, 0}, NSString("XY")); },
         {characters, {2, 2}, 2, "abXYcdef"}},
        {"attributes only", [](NSTextStorage& s) { s.addAttribute("k", 1, {1, 3}); }, {attributes, {1, 3}, 0, "abcdef"}},
        {"an edit before an earlier one moves it",
         [](NSTextStorage& s) {
             // Traced: replacing "e" gives "abcdXYZf" with range {4, 3} and delta 2. Deleting "a"
             // then moves that range to {3, 3} and adds the empty range at 0, so the union is {0,
             // 6} and the delta 1.
             s.replaceCharactersInRange({4, 1}, NSString("XYZ"));
             s.replaceCharactersInRange({0, 1}, NSString(""));
         },
         {characters, {0, 6}, 1, "bcdXYZf"}},
        {"a deletion across the pending range",
         [](NSTextStorage& s) {
             s.addAttribute("k", 1, {2, 2});
             // The deletion swallows the pending range {2, 2}, leaving an empty range at 1 where
             // the four characters were.
             s.replaceCharactersInRange({1, 4}, NSString(""));
         },
         {characters, {1, 0}, -4, "af"}},
        {"nested groups end once", [](NSTextStorage& s) {
             s.beginEditing();
             s.replaceCharactersInRange({6, 0}, NSString("!"));
             // The loop below has already opened a group, so this ends only the inner one and
             // reports nothing. The attribute edit after it joins {6, 1} to give {0, 7}.
             s.endEditing();
             s.setAttributes({}, {0, 1});
         },
         {characters, {0, 7}, 1, "abcdef!"}},
    };
    for (const auto& c : cases) {
        NSTextStorage storage(NSString("abcdef"));
        auto layoutManager = std::make_shared<RecordingLayoutManager>();
        storage.addLayoutManager(layoutManager);
        storage.beginEditing();
        c.edits(storage);
        // Nothing may be reported before the outer group ends.
        EXPECT_TRUE(layoutManager->seen.empty()) << c.label;
        storage.endEditing();
        EXPECT_EQ(layoutManager->seen, std::vector<Processed>{c.expected}) << c.label;
        EXPECT_EQ(storage.editedMask(), NSTextStorageEditActions::none) << c.label;
    }
}

TEST(NSTextStorage, EditsOutsideAGroupAreProcessedAtOnceAndAppendGoesThroughTheStorage)
{
    NSTextStorage storage(NSString("ab"));
    auto layoutManager = std::make_shared<RecordingLayoutManager>();
    storage.addLayoutManager(layoutManager);
    storage.appendAttributedString(NSAttributedString(NSString("cd")));
    storage.setAttributedString(NSAttributedString(NSString("x")));
    // Appending reports only the two new characters. Setting the whole string replaces four
    // characters with one, hence range {0, 1} and delta -3.
    EXPECT_EQ(layoutManager->seen, (std::vector<Processed>{{characters, {2, 2}, 2, "abcd"}, {characters, {0, 1}, -3, "x"}}));
}

TEST(NSTextStorage, LayoutManagersKnowTheirStorageUntilItLetsThemGo)
{
    auto layoutManager = std::make_shared<RecordingLayoutManager>();
    {
        NSTextStorage storage;
        storage.addLayoutManager(layoutManager);
        // Adding the same layout manager twice keeps it once.
        storage.addLayoutManager(layoutManager);
        EXPECT_EQ(storage.layoutManagers().size(), 1u);
        EXPECT_EQ(layoutManager->storage_, &storage);
        storage.removeLayoutManager(layoutManager.get());
        EXPECT_EQ(layoutManager->storage_, nullptr);
        // Attached again so that the storage's destruction at the end of this block has a pointer
        // to clear; the layout manager outlives it.
        storage.addLayoutManager(layoutManager);
    }
    EXPECT_EQ(layoutManager->storage_, nullptr);
}
