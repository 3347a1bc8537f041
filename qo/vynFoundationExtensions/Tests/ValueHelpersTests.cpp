/*
 * Checks version parsing and ordering, grouping of neighbouring elements, and small URL helpers,
 * mostly through tables of inputs and expected results.
 */
#include "vynFoundationExtensions/ValueHelpers.h"

#include <gtest/gtest.h>

using namespace qo;

TEST(OperatingSystemVersions, ParseTable) {
    using V = OperatingSystemVersion;
    // Parts that are not numbers are dropped and later ones move up: "14.x.2" becomes 14.2, and
    // the oversized first number leaves 1 as the major version. Nothing is returned when no number
    // remains or when there are four parts. A single sign is accepted, but "+-1" is not a number.
    const std::pair<const char*, std::optional<V>> cases[] = {
        {"14", V(14)},           {"14.1", V(14, 1)},        {"14.1.2", V(14, 1, 2)},  {"14..1", V(14, 1)},
        {"+14.-1", V(14, -1)},   {"14.x.2", V(14, 2)},      {"", std::nullopt},       {"a.b", std::nullopt},
        {"1.2.3.4", std::nullopt}, {"99999999999999999999.1", V(1)}, {"+-1", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(V::fromString(text), expected) << text;
    EXPECT_EQ(V::fromString("14..1")->string("."), "14.1.0");
}

TEST(OperatingSystemVersions, OrderAndText) {
    using V = OperatingSystemVersion;
    EXPECT_LT(V(13, 9, 9), V(14));
    EXPECT_LT(V(14, 1), V(14, 1, 1));
    EXPECT_GT(V(14, 2), V(14, 1, 7));
    EXPECT_EQ(V(14, 0, 0), V(14));
    EXPECT_LE(V(14), V(14));
    EXPECT_EQ(V(10, 15, 7).string("_"), "10_15_7");
}

TEST(SequenceChunks, OnlyNeighboursShareAChunk) {
    const std::vector<int> numbers{1, 3, 2, 4, 5};
    // The keys run 1, 1, 0, 0, 1. The final 5 has the same key as the first chunk but starts its
    // own, because equal keys merge only when adjacent.
    const auto chunks = chunked(numbers, [](int n) { return n % 2; });
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0], (std::pair<int, std::vector<int>>{1, {1, 3}}));
    EXPECT_EQ(chunks[1], (std::pair<int, std::vector<int>>{0, {2, 4}}));
    EXPECT_EQ(chunks[2], (std::pair<int, std::vector<int>>{1, {5}}));
    // The second function converts the elements, while the key is still taken from the original
    // number. 1 is below 3 and the next element is not, so the first chunk holds only "1".
    const auto texts = chunked(numbers, [](int n) { return n < 3; }, [](int n) { return std::to_string(n); });
    EXPECT_EQ(texts.front().second, (std::vector<std::string>{"1"}));
    EXPECT_TRUE(chunked(std::vector<int>{}, [](int n) { return n; }).empty());
}

TEST(WebURLs, SchemeIsCaseSensitive) {
    const std::pair<const char*, bool> cases[] = {
        {"http://a.example", true}, {"https://a.example/x", true}, {"HTTP://a.example", false},
        {"ftp://a.example", false}, {"/relative/path", false},
    };
    for (auto [text, web] : cases) EXPECT_EQ(isWebURL(*URL::URLWithString(text)), web) << text;
    EXPECT_EQ(queryString({"a=1", "b=2"}), "a=1&b=2");
    EXPECT_EQ(queryString({}), "");
}
