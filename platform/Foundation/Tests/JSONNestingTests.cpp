/*
 * Checks the scan that measures how deeply a JSON text is nested, and the two readers that must
 * refuse text beyond the limit. The scan is tried on chosen texts, then against the depth that a
 * real parser reports for random ones. The last test goes through the readers themselves, first
 * far above maximumJSONNesting and then exactly at it.
 */
#include "Foundation/JSONDecoder.h"
#include "Foundation/JSONNesting.h"
#include "Foundation/JSONSerialization.h"
#include "Foundation/NSError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Arrays `depth` levels deep around `inner`.
std::string nested(std::size_t depth, const std::string& inner = "")
{
    // For example, a depth of 2 around "1" gives "[[1]]".
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(JSONNestingTest, CountsArraysAndObjectsButNotTheBracketsOfStrings)
{
    struct Case {
        std::string text;
        std::size_t limit;
        bool isWithin;
    };
    // The limit itself is still within. Brackets in a string do not count, and the string's end
    // depends on the backslashes: in the text with three of them, the first two form a pair and
    // the third escapes the quote, so the string goes on and the depth stays 1. Closing brackets
    // with nothing open must not take the count below zero, where an unsigned one would wrap to a
    // huge depth.
    const std::vector<Case> cases = {
        {"", 1, true},
        {"42", 0, true},
        {"[]", 1, true},
        {"[[]]", 1, false},
        {R"({"a": {"b": [1]}})", 3, true},
        {R"({"a": {"b": [1]}})", 2, false},
        {R"(["[[[[", "{{{{"])", 1, true},
        {R"(["a \"[[[[ \\", "]"])", 1, true},
        {R"(["\\"] [[)", 2, true},
        {R"(["\\\"[[[")", 1, true},
        {R"(["unterminated [[[[)", 1, true},
        {"]]]][[", 2, true},
        {nested(512), 512, true},
        {nested(513), 512, false},
    };
    for (const auto& c : cases) {
        // Cut to 40 bytes, since the deepest cases are over a thousand long.
        SCOPED_TRACE(c.text.size() > 40 ? c.text.substr(0, 40) + "…" : c.text);
        EXPECT_EQ(isJSONNestingWithin(c.text, c.limit), c.isWithin);
    }
}

// On every text the parser takes, the scan agrees with the depth the parser sees: strings, escapes and
// brackets mixed at random.
TEST(JSONNestingTest, AgreesWithTheParserOnEveryTextItTakes)
{
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(143);
    const std::string alphabet = "[]{}\"\\a:,1";
    std::size_t parsed = 0;
    for (int round = 0; round < 200000; ++round) {
        std::string text(random() % 24, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        int deepest = 0;
        auto json = nlohmann::json::parse(
            text,
            [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
                if (event == nlohmann::json::parse_event_t::object_start ||
                    event == nlohmann::json::parse_event_t::array_start)
                    deepest = std::max(deepest, depth + 1);
                // True keeps the value; the callback only watches and filters nothing.
                return true;
            },
            false);
        // With exceptions turned off, a text that does not parse comes back discarded, and then
        // there is no depth to compare.
        if (json.is_discarded()) continue;
        ++parsed;
        for (std::size_t limit : {0, 1, 2, 3})
            ASSERT_EQ(isJSONNestingWithin(text, limit), std::size_t(deepest) <= limit) << text << " " << limit;
    }
    // Guards against a loop that skipped nearly all its texts and so compared nothing.
    EXPECT_GT(parsed, 100u);
}

// A service answer or a file nested far deeper than anything written here is refused with each reader's own
// error for text that is not JSON, and never reaches the recursion that would run out of stack on it.
TEST(JSONNestingTest, TheReadersRefuseDeeperTextWithTheirOrdinaryError)
{
    const std::string deep = nested(100000, "1");
    try {
        JSONSerialization::JSONObjectWithData(Data(std::string_view(deep)));
        ADD_FAILURE() << "read";
    } catch (const NSError& error) {
        EXPECT_EQ(error.code(), 3840);
    }
    try {
        JSONDecoder().decode<nlohmann::json>(Data(std::string_view(deep)));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
    }
    // Objects are built apart from arrays, so that both kinds of bracket are shown to count.
    const std::string deepObjects = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i) text += R"({"a":)";
        return text + "1" + std::string(100000, '}');
    }();
    EXPECT_THROW(JSONSerialization::JSONObjectWithData(Data(std::string_view(deepObjects))), NSError);

    Any deepest = JSONSerialization::JSONObjectWithData(Data(std::string_view(nested(maximumJSONNesting, "1"))));
    // Takes off all levels but one: with a maximum of 3, "[[[1]]]" is unwrapped twice and leaves
    // "[1]".
    for (std::size_t level = 1; level < maximumJSONNesting; ++level) {
        ASSERT_TRUE(deepest.arrayValue() && deepest.arrayValue()->size() == 1) << level;
        // A new Any is built from the element before the value that holds it is overwritten.
        deepest = Any(deepest.arrayValue()->front());
    }
    ASSERT_TRUE(deepest.arrayValue());
    EXPECT_EQ(deepest.arrayValue()->front().intValue(), 1);
    EXPECT_NO_THROW(JSONDecoder().decode<nlohmann::json>(Data(std::string_view(nested(maximumJSONNesting)))));
}

}  // namespace
