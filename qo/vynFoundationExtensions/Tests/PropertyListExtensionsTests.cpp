/*
 * Reads property lists from bytes and from file URLs and requires a dictionary at the root.
 * Unreadable bytes, a root of another type and a failed file access each surface as a different
 * error type, so callers can tell them apart.
 */
#include "vynFoundationExtensions/PropertyListExtensions.h"

#include "Foundation/NSError.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(PropertyListExtensionsTests, DictionaryFromBytes) {
    Data xml(std::string_view("<plist><dict><key>a</key><integer>1</integer></dict></plist>"));
    EXPECT_EQ(propertyListDictionaryFrom(xml), (AnyDictionary{{"a", 1}}));

    // The same call takes the binary format without being told which format it gets.
    Data binary = PropertyListSerialization::dataFromPropertyList(AnyDictionary{{"b", true}},
                                                                  PropertyListSerialization::PropertyListFormat::binary);
    EXPECT_EQ(propertyListDictionaryFrom(binary), (AnyDictionary{{"b", true}}));

    try {
        propertyListDictionaryFrom(Data(std::string_view("<plist><array><string>x</string></array></plist>")));
        ADD_FAILURE() << "no error";
    } catch (const PropertyListSerialization::Error& error) {
        EXPECT_EQ(error.kind(), PropertyListSerialization::Error::Kind::unexpectedType);
        // Both type names are reported: the one asked for and the one found at the root.
        EXPECT_EQ(error.expected(), "Dictionary<AnyHashable, Any>");
        EXPECT_EQ(error.observed(), "Array<Any>");
    }
    EXPECT_THROW(propertyListDictionaryFrom(Data(std::string_view("not a plist"))), PropertyListSerialization::ReadError);
}

TEST(PropertyListExtensionsTests, DictionaryFromFiles) {
    testsupport::TemporaryDirectory directory;
    std::string path = directory.writeFile("a.plist", "<plist><dict><key>k</key><string>v</string></dict></plist>");
    EXPECT_EQ(propertyListDictionaryContentsOf(URL::fileURLWithPath(path)), (AnyDictionary{{"k", "v"}}));
    // A missing file and a URL that is not a file URL both end in NSError.
    EXPECT_THROW(propertyListDictionaryContentsOf(URL::fileURLWithPath(directory / "missing.plist")), NSError);
    EXPECT_THROW(propertyListDictionaryContentsOf(*URL::URLWithString("https://example.org/a.plist")), NSError);
}

}  // namespace
}  // namespace qo
