/*
 * Checks writing and reading of property lists in the XML and binary formats. The round-trip tests
 * write a value with dataFromPropertyList, read it back with propertyListFrom and compare the two
 * with sameValue, which is stricter than plain equality; they run once for each format. The XML
 * tests pin the exact layout, accepted hand-written input and refused documents. The binary tests
 * build small files byte by byte, so that a broken offset, count or reference can be placed
 * exactly where it is wanted.
 */
#include "Foundation/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Format = PropertyListSerialization::PropertyListFormat;

Data bytes(std::string_view text) { return Data(text); }
std::string text(const Data& data) { return std::string(data.view()); }

// Equal values whose numbers also kept their kind (a Bool stays a Bool, 2.0 stays a Double).
::testing::AssertionResult sameValue(const Any& a, const Any& b, const std::string& path = "") {
    // The branches below read b through the accessor picked by a's kind, so the kinds have to
    // agree before anything is dereferenced.
    if (a.kind() != b.kind())
        return ::testing::AssertionFailure() << path << ": " << a.typeName() << " against " << b.typeName();
    if (a.kind() == Any::Kind::array) {
        // The loop indexes both arrays up to a's size, so the sizes must match first.
        if (a.arrayValue()->size() != b.arrayValue()->size()) return ::testing::AssertionFailure() << path << ": size";
        for (std::size_t i = 0; i < a.arrayValue()->size(); ++i)
            if (auto r = sameValue((*a.arrayValue())[i], (*b.arrayValue())[i], path + "/" + std::to_string(i)); !r)
                return r;
        return ::testing::AssertionSuccess();
    }
    if (a.kind() == Any::Kind::dictionary) {
        // Equal key lists also mean that the lookup in b below has an entry for each key of a.
        // Order counts: the same pairs in another order are a failure.
        if (a.dictionaryValue()->keys() != b.dictionaryValue()->keys())
            return ::testing::AssertionFailure() << path << ": keys or their order";
        // The path of a failure is built from the key's text, so dictionaries compared here need
        // string keys.
        for (const auto& [key, value] : *a.dictionaryValue())
            if (auto r = sameValue(value, *b.dictionaryValue()->find(key), path + "/" + *key.stringValue()); !r)
                return r;
        return ::testing::AssertionSuccess();
    }
    // NaN is unequal to itself, so a pair of NaNs is accepted here before the comparison at the
    // end can see it.
    if (a.kind() == Any::Kind::real && std::isnan(*a.doubleValue()) && std::isnan(*b.doubleValue()))
        return ::testing::AssertionSuccess();
    // As doubles, 0.0 and -0.0 compare equal, so a minus sign lost on the way would pass without
    // this look at the sign bit.
    if (a.kind() == Any::Kind::real && std::signbit(*a.doubleValue()) != std::signbit(*b.doubleValue()))
        return ::testing::AssertionFailure() << path << ": sign of zero";
    if (!(a == b)) return ::testing::AssertionFailure() << path << ": values differ";
    return ::testing::AssertionSuccess();
}

// Builds the value for the round trip with numbers that need different widths: 200 fits in one
// byte, 70000 is past 16 bits and 2^40 past 32. Text and data come empty, short and long. A kind
// added to the format should get an entry here, since the round-trip test sees only what this
// holds.
Any everyKind() {
    std::vector<std::uint8_t> bytes200(200);
    // The product wraps at 256, so i = 37 gives 259 and is stored as 3. As 7 and 256 share no
    // factor, the 200 bytes are all different and a shifted or swapped byte shows.
    for (std::size_t i = 0; i < bytes200.size(); ++i) bytes200[i] = std::uint8_t(i * 7);
    Data longData(bytes200);
    AnyArray twenty;
    // A binary marker byte has room for counts up to 14. Twenty items, like the 40 characters and
    // 200 bytes below, make the writer put the count in a separate integer.
    for (int i = 0; i < 20; ++i) twenty.push_back(i * 1000);
    // The "repeated" entry puts 1, true and 1.0 side by side: a writer that shares equal objects
    // must not merge these, or sameValue reports a changed kind.
    return AnyDictionary{
        {"true", true},
        {"false", false},
        {"zero", 0},
        {"small", 200},
        {"medium", 70000},
        {"large", std::int64_t(1) << 40},
        {"negative", -5},
        {"minimum", std::numeric_limits<std::int64_t>::min()},
        {"maximum", std::numeric_limits<std::int64_t>::max()},
        {"real", 1.5},
        {"whole real", 2.0},
        {"tiny real", 5e-324},
        {"negative zero", -0.0},
        {"infinity", -INFINITY},
        {"not a number", NAN},
        {"text", "plain"},
        {"escaped", "a < b && c > d\r\n\ttab"},
        {"unicode", "caf\u00e9 \U0001F600 \u4e2d"},
        {"long text", std::string(40, 'x')},
        {"empty text", ""},
        {"data", Data{0, 1, 2, 0xFF}},
        {"long data", longData},
        {"empty data", Data{}},
        {"date", Date(-978307200)},
        {"twenty", twenty},
        {"repeated", AnyArray{"same", "same", 1, true, 1.0}},
        {"nested", AnyDictionary{{"list", AnyArray{AnyDictionary{{"deep", "yes"}}, AnyArray{}}}}},
        {"empty dictionary", AnyDictionary{}},
    };
}

class PropertyListRoundTripTests : public ::testing::TestWithParam<Format> {};

TEST_P(PropertyListRoundTripTests, EveryKindReadsBackAsWritten) {
    Any original = everyKind();
    Data data = PropertyListSerialization::dataFromPropertyList(original, GetParam());
    // Starts as xml, so in the binary run the check below passes only if the reader has set it.
    Format format = Format::xml;
    Any read = PropertyListSerialization::propertyListFrom(data, &format);
    EXPECT_EQ(format, GetParam());
    EXPECT_TRUE(sameValue(original, read));
}

TEST_P(PropertyListRoundTripTests, TopLevelScalarsAndArrays) {
    // A property list may be a single value with no container around it, so scalars are written at
    // the top level as well as an array.
    for (const Any& value : {Any("only"), Any(42), Any(AnyArray{1, "two"}), Any(Date(123456789))}) {
        SCOPED_TRACE(value.typeName());
        Any read = PropertyListSerialization::propertyListFrom(
            PropertyListSerialization::dataFromPropertyList(value, GetParam()));
        EXPECT_TRUE(sameValue(value, read));
    }
}

TEST_P(PropertyListRoundTripTests, ValuesWithoutPropertyListFormAreRefused) {
    struct Opaque {};
    // Each unfit part sits inside a container, so the writer has to check what is nested and not
    // just the top value. In the last case 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is no
    // continuation byte.
    const std::pair<const char*, Any> cases[] = {
        {"null", AnyDictionary{{"a", Any()}}},
        {"object", AnyArray{Any(Opaque{})}},
        {"number key", AnyDictionary{{1, "one"}}},
        {"invalid UTF-8", AnyArray{std::string("\xC3\x28")}},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(PropertyListSerialization::dataFromPropertyList(value, GetParam()),
                     PropertyListSerialization::WriteError);
    }
}

// The lambda turns the parameter into a readable suffix, so a failing run is listed under XML or
// Binary instead of an index.
INSTANTIATE_TEST_SUITE_P(Formats, PropertyListRoundTripTests, ::testing::Values(Format::xml, Format::binary),
                         [](const auto& info) { return info.param == Format::xml ? "XML" : "Binary"; });

TEST(PropertyListXMLTests, WritesThePlatformLayout) {
    Any value = AnyDictionary{{"name", "A & B"}, {"items", AnyArray{1, 2.5, true}}, {"empty", AnyArray{}},
                              {"bytes", Data{'h', 'i'}}};
    // The text is compared whole, so indentation and key order count. The children of the outer
    // dict have one tab and the array's items two, an empty array shrinks to a single tag, and
    // base64 text is indented like its data tag: the bytes of "hi" become aGk=.
    EXPECT_EQ(text(PropertyListSerialization::dataFromPropertyList(value, Format::xml)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>name</key>\n"
              "\t<string>A &amp; B</string>\n"
              "\t<key>items</key>\n"
              "\t<array>\n"
              "\t\t<integer>1</integer>\n"
              "\t\t<real>2.5</real>\n"
              "\t\t<true/>\n"
              "\t</array>\n"
              "\t<key>empty</key>\n"
              "\t<array/>\n"
              "\t<key>bytes</key>\n"
              "\t<data>\n"
              "\taGk=\n"
              "\t</data>\n"
              "</dict>\n"
              "</plist>\n");
}

TEST(PropertyListXMLTests, ReadsHandWrittenForms) {
    // Covers forms the writer test does not show: blanks around a hexadecimal integer, a CDATA
    // section, a character reference and base64 broken over lines. There AAEC stands for the bytes
    // 0, 1, 2 and /w== for 0xFF.
    Any read = PropertyListSerialization::propertyListFrom(bytes(
        "<plist><dict>"
        "<key>hex</key><integer> 0x1F </integer>"
        "<key>inf</key><real>+infinity</real>"
        "<key>cdata</key><string><![CDATA[<raw>]]></string>"
        "<key>ref</key><string>&#x41;&lt;</string>"
        "<key>date</key><date>2024-02-29T12:30:05Z</date>"
        "<key>data</key><data>\n  AAEC\n  /w==\n</data>"
        "</dict></plist>"));
    const AnyDictionary& d = *read.dictionaryValue();
    EXPECT_EQ(*d.find("hex"), Any(31));
    EXPECT_EQ(*d.find("inf"), Any(INFINITY));
    EXPECT_EQ(*d.find("cdata"), Any("<raw>"));
    EXPECT_EQ(*d.find("ref"), Any("A<"));
    // February 29 exists in 2024. Midnight UTC of that day is 1709164800, and 12:30:05 adds 45005
    // seconds.
    EXPECT_EQ(d.find("date")->dateValue()->timeIntervalSince1970(), 1709209805.0);
    EXPECT_EQ(*d.find("data"), Any(Data{0, 1, 2, 0xFF}));
    // A bare value without the <plist> element is read too.
    EXPECT_EQ(PropertyListSerialization::propertyListFrom(bytes("<string>x</string>")), Any("x"));
}

TEST(PropertyListXMLTests, MalformedDocumentsAreReadErrors) {
    // Some of these are well-formed XML and fail on their content: 9223372036854775808 is 2^63,
    // one more than a signed 64-bit integer holds, and 2023 has no February 29. A key without a
    // value, a dict entry without a key and a second top-level value are refused too.
    const char* documents[] = {
        "",
        "<plist><dict>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>a</string><string>b</string></dict></plist>",
        "<plist><integer>12x</integer></plist>",
        "<plist><integer>9223372036854775808</integer></plist>",
        "<plist><real>one</real></plist>",
        "<plist><date>2023-02-29T00:00:00Z</date></plist>",
        "<plist><data>!!!!</data></plist>",
        "<plist><set/></plist>",
        "<plist><string>a</string><string>b</string></plist>",
        "<plist><array>loose text</array></plist>",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        EXPECT_THROW(PropertyListSerialization::propertyListFrom(bytes(document)), PropertyListSerialization::ReadError);
    }
}

TEST(PropertyListXMLTests, EntitiesReachNoFilesAndDoNotExpand) {
    // If entities were resolved, the first document would put a local file's text into the string,
    // and the second would turn one reference into 7 times 10 characters. Both must end as read
    // errors instead of giving a value.
    const char* documents[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<plist><string>&x;</string></plist>",
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<plist><string>&b;</string></plist>",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        EXPECT_THROW(PropertyListSerialization::propertyListFrom(bytes(document)), PropertyListSerialization::ReadError);
    }
}

TEST(PropertyListXMLTests, TextThatXMLCannotCarryIsRefused) {
    // XML 1.0 does not allow the bell character, not even as a character reference. The date below
    // lies more than 30 million years out, far beyond a four-digit year.
    EXPECT_THROW(PropertyListSerialization::dataFromPropertyList(Any("bell\a"), Format::xml),
                 PropertyListSerialization::WriteError);
    EXPECT_THROW(PropertyListSerialization::dataFromPropertyList(Any(Date(1e15)), Format::xml),
                 PropertyListSerialization::WriteError);
    // The binary format carries both.
    EXPECT_NO_THROW(PropertyListSerialization::dataFromPropertyList(Any("bell\a"), Format::binary));
}

// Assembles a binary property list: the eight-byte header, the objects, a table with one-byte
// offsets and the 32-byte trailer. Offsets count from the start of the file, so the first object
// is at 8. Object 0 is the top one. Nothing is checked, which lets the tests pass in wrong offsets
// or reference sizes.
Data binary(std::initializer_list<std::uint8_t> objects, std::initializer_list<std::uint8_t> offsets,
                  std::uint8_t refSize = 1) {
    std::vector<std::uint8_t> data{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    data.insert(data.end(), objects);
    std::uint64_t table = data.size();
    data.insert(data.end(), offsets);
    // The trailer opens with six bytes left at zero, followed by the width of an offset and the
    // width of an object reference.
    data.insert(data.end(), 6, 0);
    data.push_back(1);
    data.push_back(refSize);
    // Object count, index of the top object and position of the table follow as eight bytes each,
    // highest byte first. A table at 20 is written as seven zeros and 0x14.
    for (std::uint64_t value : {std::uint64_t(offsets.size()), std::uint64_t(0), table})
        for (int i = 7; i >= 0; --i) data.push_back(std::uint8_t(value >> (8 * i)));
    return Data(std::move(data));
}

TEST(PropertyListBinaryTests, ReadsAHandMadeFile) {
    // [ "ab", 5, { "ab": 5 } ] with shared objects.
    Any read = PropertyListSerialization::propertyListFrom(
        binary({0xA3, 1, 2, 3, 0x52, 'a', 'b', 0x10, 5, 0xD1, 1, 2}, {8, 12, 15, 17}));
    // Object 0 at 8 is an array of the references 1, 2 and 3. Object 3 at 17 is a dictionary whose
    // key is object 1 and whose value is object 2, so "ab" and 5 are each stored once and used
    // twice.
    EXPECT_TRUE(sameValue(read, Any(AnyArray{"ab", 5, AnyDictionary{{"ab", 5}}})));
}

TEST(PropertyListBinaryTests, CorruptFilesAreReadErrors) {
    // Each file breaks one rule. With one object byte at 8 the table begins at 9, so an offset of
    // 9 points into it. The marker 0x5F with 0x10, 200 announces 200 characters where one follows,
    // and 0x61 announces a single UTF-16 unit, here the first half of a surrogate pair.
    const std::pair<const char*, Data> cases[] = {
        {"too short", bytes("bplist00")},
        {"array holds itself", binary({0xA1, 0}, {8})},
        {"reference past the objects", binary({0xA1, 9}, {8})},
        {"offset into the table", binary({0x09}, {9})},
        {"count past the end", binary({0x5F, 0x10, 200, 'a'}, {8})},
        {"unknown marker", binary({0x70}, {8})},
        {"lone surrogate", binary({0x61, 0xD8, 0x00}, {8})},
        {"bad reference size", binary({0x09}, {8}, 0)},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(PropertyListSerialization::propertyListFrom(data), PropertyListSerialization::ReadError);
    }
}

TEST(PropertyListBinaryTests, SharedContainersAreReadOnce) {
    // Thirty levels of arrays that each hold the next one twice: 2^30 paths, 31 objects.
    std::vector<std::uint8_t> data{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<std::uint8_t> offsets;
    // Object i refers to object i + 1 twice and takes three bytes. The last offset is 8 + 30 * 3 =
    // 98, so the offsets still fit in one byte; beyond 82 levels the casts would cut them off.
    for (std::uint8_t i = 0; i < 30; ++i) {
        offsets.push_back(std::uint8_t(data.size()));
        data.insert(data.end(), {0xA2, std::uint8_t(i + 1), std::uint8_t(i + 1)});
    }
    // Object 30 ends the chain with the value true, which brings the count to 31.
    offsets.push_back(std::uint8_t(data.size()));
    data.push_back(0x09);
    std::uint64_t table = data.size();
    data.insert(data.end(), offsets.begin(), offsets.end());
    data.insert(data.end(), 6, 0);
    data.push_back(1);
    data.push_back(1);
    for (std::uint64_t value : {std::uint64_t(offsets.size()), std::uint64_t(0), table})
        for (int i = 7; i >= 0; --i) data.push_back(std::uint8_t(value >> (8 * i)));
    Any read = PropertyListSerialization::propertyListFrom(Data(std::move(data)));
    // Just the top level is looked at, because walking the whole value would again follow 2^30
    // paths.
    EXPECT_EQ(read.arrayValue()->size(), 2u);
}

}  // namespace
