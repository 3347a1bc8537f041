/*
 * Checks a wrapper around a dictionary whose getters return a value when the entry has the
 * requested type and an empty optional otherwise. Nested entries are reached through dotted key
 * paths. Enum values pass through RawRepresentableTraits, which is specialised here for a small
 * test enum.
 */
#include "vynFoundationExtensions/QORDictionary.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

enum class Mode { light = 1, dark = 2 };

}  // namespace

// A specialisation must stand in a namespace enclosing its template, so the unnamed namespace is
// closed before it and reopened after it.
template <>
struct RawRepresentableTraits<Mode> {
    using RawValue = std::int64_t;
    static std::optional<Mode> fromRawValue(std::int64_t raw) {
        // The check comes before the cast, since casting 7 would give a Mode that matches no
        // enumerator.
        if (raw == 1 || raw == 2) return Mode(raw);
        return std::nullopt;
    }
};

namespace {

TEST(QORDictionaryTests, GettersAnswerOnlyTheRequestedType) {
    const Dictionary<std::string, Any> dictionary{
        {"text", "t"},   {"count", 3},          {"flag", true},       {"one", 1},
        {"half", 0.5},   {"site", "https://example.org/a"},            {"bad url", "a b"},
        {"mode", 2},     {"odd mode", 7},       {"nested", AnyDictionary{{"inner", AnyDictionary{{"n", 4}, {"s", "x"}}}}},
    };
    auto wrapper = ext(dictionary);
    EXPECT_TRUE(wrapper.containsKey("count"));
    EXPECT_FALSE(wrapper.containsKey("missing"));

    EXPECT_EQ(wrapper.stringForKey("text"), "t");
    EXPECT_EQ(wrapper.stringForKey("count"), std::nullopt);
    EXPECT_EQ(wrapper.intForKey("count"), 3);
    // A fraction is refused, not cut down to 0.
    EXPECT_EQ(wrapper.intForKey("half"), std::nullopt);
    EXPECT_EQ(wrapper.intForKey("text"), std::nullopt);
    EXPECT_EQ(wrapper.boolForKey("flag"), true);
    // Numbers read as Booleans only from 0 and 1, as bridged numbers do.
    EXPECT_EQ(wrapper.boolForKey("one"), true);
    EXPECT_EQ(wrapper.boolForKey("count"), std::nullopt);
    EXPECT_EQ(wrapper.valueForKey<double>("half"), 0.5);
    EXPECT_EQ(wrapper.dictionaryForKey("nested")->size(), 1u);
    EXPECT_EQ(wrapper.dictionaryForKey("text"), std::nullopt);
    EXPECT_EQ(wrapper.valueForKey<std::string>("missing"), std::nullopt);

    ASSERT_TRUE(wrapper.urlForKey("site"));
    EXPECT_EQ(wrapper.urlForKey("site")->host(), "example.org");
    // The value is a string, but its space keeps it from being a URL.
    EXPECT_EQ(wrapper.urlForKey("bad url"), std::nullopt);
    EXPECT_EQ(wrapper.urlForKey("count"), std::nullopt);

    EXPECT_EQ(wrapper.rawRepresentableForKey<Mode>("mode"), Mode::dark);
    // 7 has the right raw type and is turned down by fromRawValue; the text below has the wrong
    // type to begin with.
    EXPECT_EQ(wrapper.rawRepresentableForKey<Mode>("odd mode"), std::nullopt);
    EXPECT_EQ(wrapper.rawRepresentableForKey<Mode>("text"), std::nullopt);
}

TEST(QORDictionaryTests, KeyPathGetters) {
    const Dictionary<std::string, Any> dictionary{{"a", AnyDictionary{{"b", AnyDictionary{{"n", 4}, {"s", "x"}}}}}};
    auto wrapper = ext(dictionary);
    EXPECT_EQ(wrapper.valueForKeyPath("a.b.n"), Any(4));
    EXPECT_EQ(wrapper.intForKeyPath("a.b.n"), 4);
    EXPECT_EQ(wrapper.intForKeyPath("a.b.s"), std::nullopt);
    EXPECT_EQ(wrapper.stringForKeyPath("a.b.s"), "x");
    // The path breaks at x, and a missing step gives the same empty answer as a value of the wrong
    // type.
    EXPECT_EQ(wrapper.stringForKeyPath("a.x.s"), std::nullopt);
    EXPECT_EQ(wrapper.dictionaryForKeyPath("a.b")->size(), 2u);
    EXPECT_EQ(wrapper.dictionaryForKeyPath("a.b.n"), std::nullopt);
}

TEST(QORDictionaryTests, HoldsACopy) {
    Dictionary<std::string, int> dictionary{{"k", 1}};
    auto wrapper = ext(dictionary);
    // This change comes after wrapping, so the wrapper still sees 1 and the filter for values
    // above 1 keeps nothing.
    dictionary["k"] = 2;
    EXPECT_EQ(wrapper.valueForKey<int>("k"), 1);
    EXPECT_EQ(wrapper.filtered([](const std::string&, int v) { return v > 1; }).size(), 0u);
    // The closure may change both types: the pair ("k", 1) becomes (1, "k").
    EXPECT_EQ(wrapper.mapPairs([](const std::string& k, int v) { return std::pair(v, k); }),
              (Dictionary<int, std::string>{{1, "k"}}));
}

}  // namespace
}  // namespace qo
