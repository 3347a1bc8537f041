/*
 * Checks that keyed values survive a trip through an archive, and that damaged or misused archives
 * are refused. archive() runs a caller's encoding steps, finishes and hands back the bytes, which
 * an NSKeyedUnarchiver then reads by key. Bad input shows at two moments: a malformed archive
 * throws from the unarchiver's constructor, while a value of the wrong type throws only when it is
 * decoded. Using a coder in the wrong state or direction raises NSException instead of NSError.
 */
#include "Foundation/NSException.h"
#include "Foundation/NSKeyedArchiver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

Data archive(const std::function<void(NSKeyedArchiver&)>& encode) {
    NSKeyedArchiver archiver(true);
    encode(archiver);
    archiver.finishEncoding();
    return archiver.encodedData();
}

void expectCorrupt(const Data& data, const std::string& what) {
    try {
        // The constructor alone must throw, with no decode call; getting past it is the failure.
        NSKeyedUnarchiver unarchiver(data);
        ADD_FAILURE() << what << " was read";
    } catch (const NSError& error) {
        EXPECT_EQ(error.domain(), NSCocoaErrorDomain) << what;
        EXPECT_EQ(error.code(), NSCoderReadCorruptError) << what;
    }
}

}  // namespace

TEST(NSKeyedArchiver, TypedValuesReadBackByKey) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    Data data = archive([&](NSKeyedArchiver& archiver) {
        archiver.encodeBool(true, "flag");
        archiver.encodeInt64(INT64_MIN, "small");
        archiver.encodeInt64(7, "count");
        archiver.encodeDouble(0.1, "tenth");
        // JSON has no numbers for infinity or NaN, so these two values need a form of their own in
        // the archive.
        archiver.encodeDouble(-inf, "low");
        archiver.encodeDouble(std::nan(""), "unknown");
        archiver.encodeString("gr\u00fcn \"quoted\"", NSKeyedArchiveRootObjectKey);
        // Encoding a key again replaces both its value and its type, so the integer must not stay
        // beside the string.
        archiver.encodeInt64(1, "replaced");
        archiver.encodeString("later", "replaced");
    });
    NSKeyedUnarchiver unarchiver(data);
    EXPECT_TRUE(unarchiver.requiresSecureCoding());
    EXPECT_TRUE(unarchiver.decodeBoolForKey("flag"));
    EXPECT_EQ(unarchiver.decodeInt64ForKey("small"), INT64_MIN);
    EXPECT_EQ(unarchiver.decodeDoubleForKey("tenth"), 0.1);
    EXPECT_EQ(unarchiver.decodeDoubleForKey("low"), -inf);
    EXPECT_TRUE(std::isnan(unarchiver.decodeDoubleForKey("unknown")));
    EXPECT_EQ(unarchiver.decodeStringForKey("root"), "gr\u00fcn \"quoted\"");
    EXPECT_EQ(unarchiver.decodeStringForKey("replaced"), "later");
    // Integers widen to reals; absent keys answer the empty values.
    EXPECT_EQ(unarchiver.decodeDoubleForKey("count"), 7.0);
    // A missing key decodes to false, 0 or nullopt, so containsValueForKey is the way to tell a
    // stored 0 from no value.
    EXPECT_FALSE(unarchiver.containsValueForKey("missing"));
    EXPECT_FALSE(unarchiver.decodeBoolForKey("missing"));
    EXPECT_EQ(unarchiver.decodeInt64ForKey("missing"), 0);
    EXPECT_EQ(unarchiver.decodeStringForKey("missing"), std::nullopt);
}

TEST(NSKeyedArchiver, ValueOfAnotherTypeThrowsReadCorrupt) {
    Data data = archive([](NSKeyedArchiver& archiver) {
        archiver.encodeString("text", "name");
        archiver.encodeDouble(0.5, "half");
    });
    NSKeyedUnarchiver unarchiver(data);
    EXPECT_TRUE(unarchiver.containsValueForKey("name"));
    // Each read sits in its own function, so one throw does not end the rest. Widening goes one
    // way only: an integer 7 reads as 7.0, yet 0.5 does not read as an integer.
    const std::vector<std::pair<std::string, std::function<void()>>> reads = {
        {"string as real", [&] { unarchiver.decodeDoubleForKey("name"); }},
        {"string as Boolean", [&] { unarchiver.decodeBoolForKey("name"); }},
        {"real as integer", [&] { unarchiver.decodeInt64ForKey("half"); }},
        {"real as string", [&] { unarchiver.decodeStringForKey("half"); }},
    };
    for (const auto& [what, read] : reads) {
        try {
            read();
            ADD_FAILURE() << what << " was read";
        } catch (const NSError& error) {
            EXPECT_EQ(error.code(), NSCoderReadCorruptError) << what;
        }
    }
}

TEST(NSKeyedUnarchiver, DataThatIsNotAnArchiveThrowsReadCorrupt) {
    Data good = archive([](NSKeyedArchiver& archiver) { archiver.encodeDouble(1, "one"); });
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(60);
    Data::Bytes noise(200);
    for (auto& byte : noise) byte = std::uint8_t(random());

    // The last six cases keep the archive marker and break one other thing each. A readable
    // archive also needs version 1 and a top level in which each value is an object naming exactly
    // one known type, whose content fits that type: an int holding the text "1" is refused.
    const std::vector<std::pair<std::string, Data>> cases = {
        {"empty data", Data()},
        {"random bytes", Data(noise)},
        {"a truncated archive", Data(good.view().substr(0, good.count() - 3))},
        {"JSON of another kind", Data(std::string_view(R"({"one": 1})"))},
        {"a JSON array", Data(std::string_view("[1, 2]"))},
        {"another version", Data(std::string_view(R"({"$archiver": "OndrixKeyedArchive", "$version": 2, "$top": {}})"))},
        {"no top level", Data(std::string_view(R"({"$archiver": "OndrixKeyedArchive", "$version": 1})"))},
        {"an untyped value", Data(std::string_view(R"({"$archiver": "OndrixKeyedArchive", "$version": 1, "$top": {"a": 1}})"))},
        {"a mistyped value",
         Data(std::string_view(R"({"$archiver": "OndrixKeyedArchive", "$version": 1, "$top": {"a": {"int": "1"}}})"))},
        {"an unknown type",
         Data(std::string_view(R"({"$archiver": "OndrixKeyedArchive", "$version": 1, "$top": {"a": {"date": 1}}})"))},
        {"two types",
         Data(std::string_view(
             R"({"$archiver": "OndrixKeyedArchive", "$version": 1, "$top": {"a": {"int": 1, "bool": true}}})"))},
    };
    for (const auto& [what, data] : cases) expectCorrupt(data, what);
}

TEST(NSKeyedArchiver, EncodingIsRefusedAfterTheArchiveIsFinishedOrForTextThatIsNotUTF8) {
    NSKeyedArchiver archiver(true);
    // The byte 0xff occurs nowhere in valid UTF-8. The refused string leaves the archiver usable
    // and adds no entry, as the last check of this test shows.
    EXPECT_THROW(archiver.encodeString("\xff", "bad"), NSException);
    archiver.encodeBool(true, "flag");
    // Asking for the data ends the encoding even without finishEncoding, so the next encode throws
    // and flag keeps its first value.
    const Data& data = archiver.encodedData();
    EXPECT_THROW(archiver.encodeBool(false, "flag"), NSException);
    EXPECT_TRUE(NSKeyedUnarchiver(data).decodeBoolForKey("flag"));
    EXPECT_FALSE(NSKeyedUnarchiver(data).containsValueForKey("bad"));
}

TEST(NSCoder, TheAbstractCoderRaisesForEveryCall) {
    NSCoder coder;
    EXPECT_THROW(coder.encodeDouble(1, "x"), NSException);
    EXPECT_THROW(coder.decodeDoubleForKey("x"), NSException);
    NSKeyedArchiver archiver(false);
    EXPECT_THROW(archiver.decodeBoolForKey("x"), NSException);
}
