/*
 * Covers an ordered dictionary through insertion, removal, copying and moving at several sizes,
 * then key path lookup and property list files for NSDictionary. The small nested dictionary from
 * sample() feeds both the lookup and the file tests. The file tests write into a temporary folder
 * held by the fixture and parse the result again, so they compare values and not bytes.
 */
#include "Foundation/NSDictionary.h"
#include "Foundation/PropertyListSerialization.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

NSDictionary sample() {
    return NSDictionary(AnyDictionary{{"name", "x"}, {"a", AnyDictionary{{"b", AnyDictionary{{"c", 3}}}, {"n", 1}}}});
}

// Small dictionaries search their list and large ones an index: lookups, replacement, order and removal agree on
// either side of the switch, and across it.
TEST(NSDictionaryTests, DictionaryKeepsOrderAndLookupsAtEverySize) {
    // Size 1 is the edge case in which removing k0 empties the dictionary before the next
    // insertion.
    for (const int size : {1, 7, 8, 9, 20}) {
        Dictionary<std::string, int> values;
        for (int n = 0; n < size; ++n) values.updateValue(n, "k" + std::to_string(n));
        EXPECT_EQ(values.updateValue(100, "k0"), std::optional<int>(0)) << size;
        for (int n = 0; n < size; ++n) ASSERT_NE(values.find("k" + std::to_string(n)), nullptr) << size << " " << n;
        EXPECT_EQ(*values.find("k0"), 100);
        EXPECT_FALSE(values.contains("absent"));

        EXPECT_EQ(values.removeValue("k0"), std::optional<int>(100)) << size;
        EXPECT_EQ(values.removeValue("k0"), std::nullopt);
        // Indexing with an absent key appends it, so for size 7 the order becomes k1 to k6, then
        // late.
        values["late"] = 7;
        std::vector<std::string> expected;
        for (int n = 1; n < size; ++n) expected.push_back("k" + std::to_string(n));
        expected.push_back("late");
        EXPECT_EQ(values.keys(), expected) << size;
        // Comparing addresses proves that find gives the very entry stored at that position.
        // Removing k0 moved k1 from position 1 to 0, and a lookup that still used the old
        // positions would fail here.
        for (std::size_t at = 0; at < expected.size(); ++at)
            EXPECT_EQ(values.find(expected[at]), &std::next(values.begin(), std::ptrdiff_t(at))->second) << size;
        // Equality ignores the order.
        Dictionary<std::string, int> reversed;
        for (auto it = expected.rbegin(); it != expected.rend(); ++it) reversed.updateValue(*values.find(*it), *it);
        EXPECT_TRUE(reversed == values) << size;
        // A copy, and a copy assigned over another, look up and change on their own.
        Dictionary<std::string, int> copy(values), assigned;
        assigned = values;
        for (Dictionary<std::string, int>* other : {&copy, &assigned}) {
            other->removeValue("late");
            // For size 1 there is no k1 left, so this inserts the key; for larger sizes it
            // replaces the 1. That is why the check of k1 in the source below needs a size above
            // 1.
            other->updateValue(-1, "k1");
            (*other)["extra"] = 3;
            EXPECT_EQ(other->find("late"), nullptr) << size;
            EXPECT_EQ(*other->find("extra"), 3) << size;
            EXPECT_EQ(*values.find("late"), 7) << size;
            EXPECT_EQ(values.find("extra"), nullptr) << size;
        }
        if (size > 1) EXPECT_EQ(*values.find("k1"), 1) << size;
        Dictionary<std::string, int> moved(std::move(copy));
        EXPECT_EQ(*moved.find("extra"), 3) << size;
    }
}

// Each dot goes one dictionary deeper: a.b.c passes through a, then b, and gives 3. An absent key,
// an empty path or an empty last step gives nullopt, not an exception.
TEST(NSDictionaryTests, KeyPathsWalkNestedDictionaries) {
    const std::pair<const char*, std::optional<Any>> cases[] = {
        {"name", Any("x")},
        {"a.b.c", Any(3)},
        {"a.n", Any(1)},
        {"a.b", Any(AnyDictionary{{"c", 3}})},
        {"missing", std::nullopt},
        {"a.missing.c", std::nullopt},
        // A step that reaches a number has nowhere to go.
        {"a.n.c", std::nullopt},
        {"", std::nullopt},
        {"a.", std::nullopt},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(sample().valueForKeyPath(path), expected);
    }
    // valueForKey takes the whole text as one key, and the sample has no key spelled a.n.
    EXPECT_EQ(sample().valueForKey("a.n"), std::nullopt);
}

class NSDictionaryFileTests : public ::testing::Test {
protected:
    Any readBack(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return PropertyListSerialization::propertyListFrom(Data(std::string_view(data)));
    }

    // Must stay above folder, which is initialised from its path, because members are built in the
    // order of declaration.
    testsupport::TemporaryDirectory directory;
    std::filesystem::path folder{directory.path()};
};

TEST_F(NSDictionaryFileTests, WritesAnXMLPropertyListEitherWay) {
    for (bool atomically : {true, false}) {
        auto path = folder / (atomically ? "atomic.plist" : "direct.plist");
        ASSERT_TRUE(sample().writeToFile(path, atomically));
        EXPECT_EQ(readBack(path), Any(sample().dictionary()));
    }
    // Only the written file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

TEST_F(NSDictionaryFileTests, FailuresLeaveTheOldFile) {
    auto path = folder / "kept.plist";
    ASSERT_TRUE(sample().writeToFile(path, true));
    // A null value has no place in a property list, so the write has to fail before it touches the
    // earlier file, in the direct mode as well.
    EXPECT_FALSE(NSDictionary(AnyDictionary{{"null", Any()}}).writeToFile(path, true));
    EXPECT_FALSE(NSDictionary(AnyDictionary{{"null", Any()}}).writeToFile(path, false));
    EXPECT_EQ(readBack(path), Any(sample().dictionary()));
    EXPECT_FALSE(sample().writeToFile(folder / "no" / "such" / "folder.plist", true));
    EXPECT_FALSE(sample().writeToFile(folder / "no" / "such" / "folder.plist", false));
}

}  // namespace
