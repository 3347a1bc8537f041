/*
 * Checks the rules by which Any converts, compares and names what it holds, and the order and
 * equality rules of Dictionary. Conversions are asked for with as and is, where a refusal is an
 * empty optional or false, not an error. The number rules come first, and the later test of
 * dictionary keys relies on the same idea: a number is its value, whichever type carried it in.
 */
#include "Foundation/Any.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A local struct that offers nothing beyond equality, to show that Any can hold, compare and name
// a type declared outside the library.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// One value with the result expected for each target type; an empty optional means that the
// conversion must be refused.
struct NumberCase {
    const char* name;
    Any value;
    std::optional<bool> asBool;
    std::optional<std::int64_t> asInt;
    std::optional<double> asDouble;
    std::optional<std::int32_t> asInt32;
};

// A conversion may not round, clip or guess. The largest 64-bit integer, 2^63 - 1, has no exact
// double, so asDouble is empty for it, while 2^40 is exact as a double but too wide for 32 bits.
// Only 0 and 1 become a bool, so 2 does not count as true, and the text "1" is not a number at
// all.
TEST(AnyTests, NumbersConvertOnlyWhenExact) {
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    const NumberCase cases[] = {
        {"true", Any(true), true, 1, 1.0, 1},
        {"false", Any(false), false, 0, 0.0, 0},
        {"int 1", Any(1), true, 1, 1.0, 1},
        {"int 2", Any(2), std::nullopt, 2, 2.0, 2},
        {"double 2.0", Any(2.0), std::nullopt, 2, 2.0, 2},
        {"double 1.5", Any(1.5), std::nullopt, std::nullopt, 1.5, std::nullopt},
        {"int max", Any(big), std::nullopt, big, std::nullopt, std::nullopt},
        {"2^40", Any(std::int64_t(1) << 40), std::nullopt, std::int64_t(1) << 40, double(1LL << 40), std::nullopt},
        {"text", Any("1"), std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"null", Any(), std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.as<bool>(), c.asBool);
        EXPECT_EQ(c.value.as<std::int64_t>(), c.asInt);
        EXPECT_EQ(c.value.as<double>(), c.asDouble);
        EXPECT_EQ(c.value.as<std::int32_t>(), c.asInt32);
    }
}

TEST(AnyTests, OtherKindsNeverStandInForEachOther) {
    // The position of each value matters: the checks below expect the kind they ask for at one
    // fixed index.
    const Any values[] = {Any("a"), Any(Data{'a'}), Any(Date(0)), Any(AnyArray{}), Any(AnyDictionary{}),
                          Any(Point{1, 2})};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i].typeName());
        EXPECT_EQ(values[i].is<std::string>(), i == 0);
        EXPECT_EQ(values[i].is<Data>(), i == 1);
        EXPECT_EQ(values[i].is<Date>(), i == 2);
        EXPECT_EQ(values[i].is<AnyArray>(), i == 3);
        EXPECT_EQ(values[i].is<AnyDictionary>(), i == 4);
        EXPECT_EQ(values[i].is<Point>(), i == 5);
        EXPECT_FALSE(values[i].is<std::int64_t>());
        // Every ordered pair is compared, so equality is checked in both directions as well as of
        // each value with itself.
        for (std::size_t j = 0; j < std::size(values); ++j) EXPECT_EQ(values[i] == values[j], i == j);
    }
}

TEST(AnyTests, ContainersCastElementByElement) {
    Any numbers = AnyArray{1, 2, 3};
    EXPECT_EQ(numbers.as<std::vector<std::int64_t>>(), (std::vector<std::int64_t>{1, 2, 3}));
    // One element that does not convert refuses the whole array; "x" is neither skipped nor
    // replaced by a zero.
    EXPECT_EQ(Any(AnyArray{1, "x"}).as<std::vector<std::int64_t>>(), std::nullopt);
    EXPECT_EQ(Any(AnyArray{1, "x"}).as<AnyArray>()->size(), 2u);

    Any dictionary = AnyDictionary{{"a", 1}, {"b", 2}};
    auto typed = dictionary.as<Dictionary<std::string, int>>();
    ASSERT_TRUE(typed);
    EXPECT_EQ(*typed->find("b"), 2);
    // Keys must convert too: the integer key 1 does not become the text "1".
    EXPECT_EQ((Any(AnyDictionary{{1, 1}}).as<Dictionary<std::string, int>>()), std::nullopt);

    // Typed containers bridge into the same form.
    EXPECT_EQ(Any(std::vector<std::string>{"a"}), Any(AnyArray{"a"}));
    EXPECT_EQ(Any(Dictionary<std::string, int>{{"a", 1}}), Any(AnyDictionary{{"a", 1}}));
}

TEST(AnyTests, TypeNames) {
    const std::pair<Any, const char*> cases[] = {
        {Any(), "NSNull"},
        {Any(true), "Bool"},
        {Any(7), "Int"},
        {Any(0.5), "Double"},
        {Any("x"), "String"},
        {Any(Data{}), "Data"},
        {Any(Date(0)), "Date"},
        {Any(AnyArray{}), "Array<Any>"},
        {Any(AnyDictionary{}), "Dictionary<AnyHashable, Any>"},
        {Any(Point{}), "(anonymous namespace)::Point"},
    };
    for (const auto& [value, name] : cases) EXPECT_EQ(value.typeName(), name);
    EXPECT_EQ(anyTypeName<std::vector<std::string>>(), "Array<String>");
    EXPECT_EQ((anyTypeName<Dictionary<std::string, Any>>()), std::string("Dictionary<String, Any>"));
    EXPECT_EQ(anyTypeName<std::int32_t>(), "Int32");
}

TEST(AnyTests, EqualNumbersAreTheSameKey) {
    AnyDictionary dictionary;
    // The value comes first and the key second, so this stores "one" under 1.0.
    dictionary.updateValue("one", 1.0);
    // The integer 1 must find the entry stored under the double 1.0. A failed lookup gives null,
    // so the empty Any stands in for it and the check fails without following the pointer.
    EXPECT_EQ(dictionary.find(Any(1)) ? *dictionary.find(Any(1)) : Any(), Any("one"));
    EXPECT_EQ(dictionary.find(Any(1.5)), nullptr);
    EXPECT_NE(Any("1"), Any(1));
    EXPECT_EQ(Any(Point{1, 2}), Any(Point{1, 2}));
    EXPECT_NE(Any(Point{1, 2}), Any(Point{2, 1}));
}

TEST(DictionaryTests, KeepsInsertionOrderThroughUpdatesAndRemovals) {
    // The repeated key "a" keeps its first place, second, but takes its last value, 4.
    Dictionary<std::string, int> dictionary{{"c", 1}, {"a", 2}, {"b", 3}, {"a", 4}};
    EXPECT_EQ(dictionary.keys(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(*dictionary.find("a"), 4);

    // An update returns the value it replaced, or nothing for a new key, which goes to the end.
    EXPECT_EQ(dictionary.updateValue(5, "c"), 1);
    EXPECT_EQ(dictionary.updateValue(6, "d"), std::nullopt);
    EXPECT_EQ(dictionary.removeValue("a"), 4);
    EXPECT_EQ(dictionary.removeValue("a"), std::nullopt);
    EXPECT_EQ(dictionary.keys(), (std::vector<std::string>{"c", "b", "d"}));
    EXPECT_EQ(*dictionary.find("d"), 6);
    dictionary["b"] += 10;
    EXPECT_EQ(*dictionary.find("b"), 13);

    // Equality looks at the entries and not their order: c=5, b=13 and d=6 are the same here in
    // reverse.
    Dictionary<std::string, int> reordered{{"d", 6}, {"b", 13}, {"c", 5}};
    EXPECT_EQ(dictionary, reordered);
    reordered["c"] = 0;
    EXPECT_FALSE(dictionary == reordered);
}

}  // namespace
