/*
 * Tests typed reading, key-path access, merging, mirroring and property-list storage of
 * dictionaries. The plain getters answer a missing or mistyped value with an empty optional, while
 * the required ones throw an error that names the key. Most error checks run a call through one
 * helper that turns the thrown key error into its text, so tables can pair a call with the
 * expected message. The file tests work in a temporary folder and look at the error's kind and
 * location instead.
 */
#include "vynFoundationExtensions/DictionaryExtensions.h"

#include "Foundation/PropertyListSerialization.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace qo {
namespace {

using Strings = Dictionary<std::string, Any>;

// The text of the DictionaryError::Key that the call throws, or "no error".
std::string keyError(const std::function<void()>& call) {
    try {
        // Only key errors are turned into text; an exception of another type passes through and
        // fails the test that made the call.
        call();
    } catch (const DictionaryError::Key& error) {
        return error.what();
    }
    return "no error";
}

TEST(DictionaryErrorTests, KeyErrorTexts) {
    auto missed = DictionaryError::Key::requiredKeyIsMissed("name");
    auto wrong = DictionaryError::Key::requiredKeyHasWrongType("age", "Int");
    EXPECT_STREQ(missed.what(), "Missed key: key=name");
    EXPECT_STREQ(wrong.what(), "Wrong type: key=age; type=Int");
    EXPECT_EQ(wrong.description(), wrong.localizedDescription());
    EXPECT_EQ(wrong.kind(), DictionaryError::Key::Kind::requiredKeyHasWrongType);
    EXPECT_EQ(wrong.key(), "age");
    EXPECT_EQ(wrong.type(), "Int");
}

// The type in a "Wrong type" message is the one found in the dictionary, not the one asked for:
// reading age as a string reports Int, because 30 is stored there.
TEST(DictionaryExtensionsTests, RequiredValuesNameTheKeyAndTheFoundType) {
    const Strings person{{"name", "Ann"}, {"age", std::int64_t(30)}, {"tags", AnyArray{"a"}}};
    const Dictionary<std::int64_t, Any> numbered{{7, "seven"}};
    const Dictionary<std::string, std::int64_t> typed{{"n", 1}};
    // Each call carries its own value check where it should succeed, so "no error" means both that
    // nothing was thrown and that the inner expectation ran.
    const std::pair<std::string, std::function<void()>> cases[] = {
        {"no error", [&] { EXPECT_EQ(requiredStringForKey(person, std::string("name")), "Ann"); }},
        {"no error", [&] { EXPECT_EQ(requiredValueForKey<std::int64_t>(person, std::string("age")), 30); }},
        {"Missed key: key=email", [&] { requiredStringForKey(person, std::string("email")); }},
        {"Wrong type: key=age; type=Int", [&] { requiredStringForKey(person, std::string("age")); }},
        {"Wrong type: key=name; type=String", [&] { requiredValueForKey<bool>(person, std::string("name")); }},
        {"Wrong type: key=tags; type=Array<Any>", [&] { requiredValueForKey<std::vector<std::int64_t>>(person, std::string("tags")); }},
        {"Missed key: key=8", [&] { requiredStringForKey(numbered, std::int64_t(8)); }},
        {"Wrong type: key=n; type=Int", [&] { requiredStringForKey(typed, std::string("n")); }},
    };
    for (const auto& [expected, call] : cases) EXPECT_EQ(keyError(call), expected);

    EXPECT_EQ(stringForKey(person, std::string("age")), std::nullopt);
    // The integer 1 converts to true, whereas the string "Ann" above is refused as a bool, so
    // typed reads convert between numbers but not from text.
    EXPECT_EQ(valueForKey<bool>(typed, std::string("n")), true);
    EXPECT_TRUE(containsKey(numbered, std::int64_t(7)));
}

// The text getter reports both an absent and a mistyped value as missed, while the array getter
// keeps the two apart. For a.number.deeper the step a.number holds 5, which can't be entered, so
// the path counts as missing rather than mistyped.
TEST(DictionaryExtensionsTests, KeyPathGettersTellMissingFromMistyped) {
    const Strings settings{{"a", Strings{{"number", 5}, {"text", "t"}, {"list", AnyArray{1, 2}}, {"words", AnyArray{"x"}}}}};
    const std::pair<std::string, std::function<void()>> cases[] = {
        {"no error", [&] { EXPECT_EQ(requiredStringForKeyPath(settings, "a.text"), "t"); }},
        // A value of another type at the path counts as missing for text.
        {"Missed key: key=a.number", [&] { requiredStringForKeyPath(settings, "a.number"); }},
        {"Missed key: key=a.none", [&] { requiredStringForKeyPath(settings, "a.none"); }},
        {"no error", [&] { EXPECT_EQ(requiredArrayForKeyPath<std::int64_t>(settings, "a.list"), (std::vector<std::int64_t>{1, 2})); }},
        {"Wrong type: key=a.number; type=Int", [&] { requiredArrayForKeyPath<std::int64_t>(settings, "a.number"); }},
        {"Wrong type: key=a.words; type=Array<Any>", [&] { requiredArrayForKeyPath<std::int64_t>(settings, "a.words"); }},
        {"Missed key: key=a.number.deeper", [&] { requiredArrayForKeyPath<std::int64_t>(settings, "a.number.deeper"); }},
    };
    for (const auto& [expected, call] : cases) EXPECT_EQ(keyError(call), expected);
}

// One row of the key-path table: writing "v" at the path into start must give expected. Rows that
// must be refused repeat the start value as the expected one.
struct SetCase {
    const char* name;
    Strings start;
    const char* path;
    const char* separator;
    Strings expected;
};

// A path is followed only if each piece is non-empty and each step on the way is a dictionary or
// absent. Otherwise nothing changes, not even partly: with a = 5, writing a.b.c leaves a = 5 and
// creates no b.
TEST(DictionaryExtensionsTests, SetValueAtKeyPathIsAllOrNothing) {
    const Strings withNumber{{"a", 5}};
    // The siblings x and z reveal a write that replaces a whole nested dictionary instead of
    // changing one entry in it.
    const Strings withSibling{{"a", Strings{{"x", 1}, {"b", 0}}}, {"z", 9}};
    const SetCase cases[] = {
        {"creates the path", {}, "a.b.c", ".", {{"a", Strings{{"b", Strings{{"c", "v"}}}}}}},
        {"one piece", {{"k", 1}}, "k", ".", {{"k", "v"}}},
        {"keeps what lies beside", withSibling, "a.b", ".", {{"a", Strings{{"x", 1}, {"b", "v"}}}, {"z", 9}}},
        {"adds beside", withSibling, "a.c", ".", {{"a", Strings{{"x", 1}, {"b", 0}, {"c", "v"}}}, {"z", 9}}},
        {"other separator", {}, "a/b", "/", {{"a", Strings{{"b", "v"}}}}},
        {"a step holds a number", withNumber, "a.b.c", ".", withNumber},
        {"an empty piece", withSibling, "a..b", ".", withSibling},
        {"a trailing separator", withSibling, "a.b.", ".", withSibling},
        {"a leading separator", withSibling, ".a", ".", withSibling},
        {"an empty path", withSibling, "", ".", withSibling},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The write changes its argument in place, so each row works on a copy and the shared
        // table stays intact.
        Strings dictionary = c.start;
        setValueForKeyPath(dictionary, "v", c.path, c.separator);
        EXPECT_EQ(Any(dictionary), Any(c.expected));
    }
}

// The values here can only be integers. The text "text" doesn't fit and a.b would need a nested
// dictionary as a value, so both writes are dropped without an error and only k = 5 remains.
TEST(DictionaryExtensionsTests, SetValueAtKeyPathRespectsTheValueType) {
    Dictionary<std::string, std::int64_t> counts{{"k", 1}};
    setValueForKeyPath(counts, 5, "k");
    setValueForKeyPath(counts, "text", "k");
    setValueForKeyPath(counts, 7, "a.b");
    EXPECT_EQ(counts, (Dictionary<std::string, std::int64_t>{{"k", 5}}));
}

TEST(DictionaryExtensionsTests, CombinedKeepsTheFirstAndMergeTakesTheOther) {
    using Counts = Dictionary<std::string, int>;
    const Counts one{{"k", 1}, {"a", 1}};
    const Counts two{{"k", 2}, {"b", 2}};
    // For the shared key k the first dictionary wins, giving 1; the merge further down lets the
    // other one win, giving 2. An empty optional changes nothing in either case.
    EXPECT_EQ(combined(one, std::optional<Counts>(two)), (Counts{{"k", 1}, {"a", 1}, {"b", 2}}));
    EXPECT_EQ(combined(one, std::optional<Counts>()), one);

    Counts target = one;
    merge(target, std::optional<Counts>(two));
    EXPECT_EQ(target, (Counts{{"k", 2}, {"a", 1}, {"b", 2}}));
    merge(target, std::optional<Counts>());
    EXPECT_EQ(target, (Counts{{"k", 2}, {"a", 1}, {"b", 2}}));
}

TEST(DictionaryExtensionsTests, BuildingAndRebuilding) {
    // A repeated key is allowed and the last pair wins, so k ends as 2.
    auto built = dictionaryWithPairs<std::string, int>({{"k", 1}, {"j", 3}, {"k", 2}});
    EXPECT_EQ(built, (Dictionary<std::string, int>{{"k", 2}, {"j", 3}}));
    // Updating returns the value that was replaced, or an empty optional when the key is new.
    // Afterwards the dictionary holds k = 5, j = 3 and new = 6, which the steps below build on.
    EXPECT_EQ(update(built, std::string("k"), 5), 2);
    EXPECT_EQ(update(built, std::string("new"), 6), std::nullopt);

    // The new key is value % 2, so k (5) and j (3) both map to 1 and the later one, j, stays; new
    // (6) maps to 0. Key 1 keeps the place it got from k, hence the order 1, 0.
    auto inverted = mapPairs(built, [](const std::string& key, int value) { return std::pair(value % 2, key); });
    EXPECT_EQ(inverted, (Dictionary<int, std::string>{{1, "j"}, {0, "new"}}));
    EXPECT_EQ(inverted.keys(), (std::vector<int>{1, 0}));

    auto odd = filtered(built, [](const std::string&, int value) { return value % 2 == 1; });
    EXPECT_EQ(odd, (Dictionary<std::string, int>{{"k", 5}, {"j", 3}}));

    // An exception from the caller's function must come out of the mapping and the filtering
    // unchanged rather than be swallowed.
    auto failing = [](const std::string&, int) -> std::pair<int, int> { throw std::runtime_error("stop"); };
    EXPECT_THROW(mapPairs(built, failing), std::runtime_error);
    EXPECT_THROW(filtered(built, [](const std::string&, int) -> bool { throw std::runtime_error("stop"); }),
                 std::runtime_error);
}

// The children come from the given dictionary, not from the fields of the subject, which has none.
// Their order must follow the dictionary, so they are checked by index.
TEST(DictionaryExtensionsTests, MirrorShowsThePairsInOrder) {
    struct Theme {};
    Mirror mirror = mirrorWithDictionary(Theme{}, Strings{{"id", "system"}, {"size", 13}},
                                         Mirror::AncestorRepresentation::generated());
    ASSERT_EQ(mirror.children().size(), 2u);
    EXPECT_EQ(mirror.children()[0].label, "id");
    EXPECT_EQ(mirror.children()[0].value, Any("system"));
    EXPECT_EQ(mirror.children()[1].label, "size");
    EXPECT_EQ(mirror.displayStyle(), std::nullopt);
    EXPECT_EQ(mirror.ancestorRepresentation().kind, Mirror::AncestorRepresentation::Kind::generated);
}

TEST(NSDictionaryExtensionsTests, TypedReads) {
    const NSDictionary dictionary(AnyDictionary{{"a", AnyDictionary{{"whole", 2.0}, {"half", 2.5}, {"text", "t"}}}});
    // A double is read as an integer only if nothing is lost: 2.0 gives 2, but 2.5 gives an empty
    // optional instead of being cut to 2.
    EXPECT_EQ(intForKeyPath(dictionary, "a.whole"), 2);
    EXPECT_EQ(intForKeyPath(dictionary, "a.half"), std::nullopt);
    EXPECT_EQ(intForKeyPath(dictionary, "a.text"), std::nullopt);
    EXPECT_EQ(stringForKeyPath(dictionary, "a.text"), "t");
    EXPECT_EQ(stringForKeyPath(dictionary, "a.none"), std::nullopt);
    EXPECT_EQ(valueForKey<AnyDictionary>(dictionary, "a")->size(), 3u);
    EXPECT_EQ(valueForKey<std::string>(dictionary, "a"), std::nullopt);
    EXPECT_EQ(keyError([&] { requiredValueForKey<std::string>(dictionary, "a"); }),
              "Wrong type: key=a; type=Dictionary<AnyHashable, Any>");
    EXPECT_EQ(keyError([&] { requiredValueForKey<std::string>(dictionary, "b"); }), "Missed key: key=b");
}

// Gives each test its own temporary folder. Members are initialized in the order they are
// declared, so directory must stay above folder, which takes its path from it.
class DictionaryFileTests : public ::testing::Test {
protected:
    testsupport::TemporaryDirectory directory;
    std::filesystem::path folder{directory.path()};
};

TEST_F(DictionaryFileTests, ReadAndWriteOrSayWhy) {
    const NSDictionary dictionary(AnyDictionary{{"name", "x"}, {"count", 2}});
    std::string path = folder / "good.plist";
    writeThrowingToFile(dictionary, path, true);
    // Reading back what was just written must give an equal dictionary, with the string and the
    // integer both keeping their values.
    EXPECT_EQ(dictionaryContentsOf(URL::fileURLWithPath(path)), dictionary.dictionary());

    // This is a well-formed property list whose root is an array, so the read must fail on the
    // type of the root and not on parsing. The unnamed stream closes at the end of the statement,
    // so the text is on disk before it is read.
    std::ofstream(folder / "list.plist") << "<plist><array/></plist>";
    for (const char* name : {"list.plist", "missing.plist"}) {
        SCOPED_TRACE(name);
        try {
            dictionaryContentsOf(URL::fileURLWithPath((folder / name).string()));
            // Unlike FAIL, this doesn't leave the test, so the loop still tries the next name.
            ADD_FAILURE() << "no error";
        } catch (const DictionaryError::IO& error) {
            EXPECT_EQ(error.kind(), DictionaryError::IO::Kind::unableToReadFromURL);
            EXPECT_EQ(error.url(), URL::fileURLWithPath((folder / name).string()));
        }
    }

    // The parent folder is never created, so the write can't succeed, and the error must carry the
    // very path that was passed in.
    std::string unwritable = folder / "no-folder" / "x.plist";
    try {
        writeThrowingToFile(dictionary, unwritable, false);
        ADD_FAILURE() << "no error";
    } catch (const DictionaryError::IO& error) {
        EXPECT_EQ(error.kind(), DictionaryError::IO::Kind::unableToWriteToFile);
        EXPECT_EQ(error.path(), unwritable);
    }
}

}  // namespace
}  // namespace qo
