/*
 * Tests reading, writing and removing extended attributes on real files, and the file identity
 * built on them. Stored bytes are also read straight through the system call, so an error shared
 * by the reading and writing code cannot hide. Failures are checked by kind and by error number or
 * data.
 */
#include "vynFS/ExtendedAttributeIO.h"
#include "vynFS/FileSystemItemID.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>

#include <sys/xattr.h>

using qo::SExtendedAttributeIO;
using Kind = SExtendedAttributeIO::Error::Kind;

namespace {

// A literal, so a change to the name in the code fails the first test. Ids already stored on files
// are found only under this name.
const std::string name = "com.quellanovarista.fs.fileIdentity";

// An absent attribute gives "<missing>" and an empty one "". A value over 256 bytes makes the call
// fail and so also reads as missing.
std::string rawBytes(const std::string& path, const std::string& attribute)
{
    char buffer[256];
    auto count = ::getxattr(path.c_str(), attribute.c_str(), buffer, sizeof buffer);
    return count < 0 ? "<missing>" : std::string(buffer, static_cast<std::size_t>(count));
}

// Returns the error for inspection. If nothing is thrown, the test is marked as failed and a
// placeholder error lets it go on.
template <class Call>
SExtendedAttributeIO::Error caught(Call call)
{
    try {
        call();
    } catch (const SExtendedAttributeIO::Error& error) {
        return error;
    }
    ADD_FAILURE() << "no error thrown";
    return SExtendedAttributeIO::Error::unexpectedState(0);
}

} // namespace

TEST(ExtendedAttributeName, RawValueRoundTripsAndNamespaceIsAdded)
{
    EXPECT_EQ(qo::rawValue(qo::XExtendedAttributeName::id), name);
    EXPECT_EQ(qo::extendedAttributeName(name), qo::XExtendedAttributeName::id);
    EXPECT_FALSE(qo::extendedAttributeName("com.quellanovarista.fs"));
    // Linux requires a namespace prefix; "user." is added only where the name has none.
    EXPECT_EQ(SExtendedAttributeIO::systemName(name), "user." + name);
    EXPECT_EQ(SExtendedAttributeIO::systemName("user.x"), "user.x");
    EXPECT_EQ(SExtendedAttributeIO::systemName("trusted.x"), "trusted.x");
}

TEST(ExtendedAttributeIO, ReadsWritesAndRemoves)
{
    qo::test::TempDirectory directory;
    QO_NEED_USER_XATTRS(directory);
    auto file = directory.file("f");

    EXPECT_FALSE(SExtendedAttributeIO::readData(name, file));
    EXPECT_FALSE(SExtendedAttributeIO::readString(name, URL::fileURLWithPath(file)));

    SExtendedAttributeIO::write(std::string("abc"), name, URL::fileURLWithPath(file));
    EXPECT_EQ(rawBytes(file, "user." + name), "abc");
    EXPECT_EQ(SExtendedAttributeIO::readString(name, file), "abc");

    // An empty value is stored and must stay distinct from no attribute.
    SExtendedAttributeIO::write(std::string(), name, file);
    EXPECT_EQ(rawBytes(file, "user." + name), "");
    EXPECT_EQ(SExtendedAttributeIO::readString(name, file), std::optional<std::string>(""));

    SExtendedAttributeIO::remove(name, file);
    EXPECT_FALSE(SExtendedAttributeIO::readData(name, file));
    auto error = caught([&] { SExtendedAttributeIO::remove(name, file); });
    EXPECT_EQ(error.kind(), Kind::unexpectedState);
    EXPECT_EQ(error.errorNumber(), ENODATA);
}

TEST(ExtendedAttributeIO, ValueThatShrankIsNotPadded)
{
    qo::test::TempDirectory directory;
    QO_NEED_USER_XATTRS(directory);
    auto file = directory.file("f");
    SExtendedAttributeIO::write(Data(std::string_view("long value")), name, file);
    SExtendedAttributeIO::write(Data(std::string_view("ab")), name, file);
    // Two bytes must come back, not the ten of the earlier value.
    EXPECT_EQ(SExtendedAttributeIO::readData(name, file), Data(std::string_view("ab")));
}

TEST(ExtendedAttributeIO, Failures)
{
    qo::test::TempDirectory directory;
    auto missing = directory.path() + "/missing";
    auto error = caught([&] { SExtendedAttributeIO::readData(name, missing); });
    EXPECT_EQ(error.kind(), Kind::unexpectedState);
    EXPECT_EQ(error.errorNumber(), ENOENT);
    // The byte 0xFF never occurs in UTF-8. The encoding error wins over the missing file, so the
    // text is checked before the disk is touched.
    EXPECT_EQ(caught([&] { SExtendedAttributeIO::write(std::string("\xff"), name, missing); }).kind(),
              Kind::unableToEncodeToUTF8);

    QO_NEED_USER_XATTRS(directory);
    auto file = directory.file("f");
    // 0xC3 opens a two-byte sequence that 0x28 cannot continue. Raw data may hold this, but
    // reading it as a string fails and the error carries the bytes.
    SExtendedAttributeIO::write(Data({0xC3, 0x28}), name, file);
    EXPECT_EQ(SExtendedAttributeIO::readData(name, file), Data({0xC3, 0x28}));
    error = caught([&] { SExtendedAttributeIO::readString(name, file); });
    EXPECT_EQ(error.kind(), Kind::unableToEncodeFromUTF8);
    EXPECT_EQ(error.data(), Data({0xC3, 0x28}));
}

TEST(FileSystemItemID, ReadsWritesAndCompares)
{
    qo::test::TempDirectory directory;
    QO_NEED_USER_XATTRS(directory);
    auto url = URL::fileURLWithPath(directory.file("f"));

    qo::CFileSystemItemID id(url);
    id._read();
    EXPECT_EQ(id.description(), "-");
    // Without a value an id does not even equal itself, so unidentified files are never taken for
    // one another.
    EXPECT_FALSE(id == id);

    id.writeIfNeeded();
    ASSERT_TRUE(id.value());
    EXPECT_TRUE(std::regex_match(*id.value(), std::regex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}")));
    auto first = *id.value();
    // A value is present, so nothing is written and the identity stays.
    id.writeIfNeeded();
    EXPECT_EQ(id.value(), first);

    auto moved = directory.path() + "/g";
    // Attributes belong to the file, not its name, so the id is found at the new path.
    std::filesystem::rename(url.path(), moved);
    qo::CFileSystemItemID other(URL::fileURLWithPath(moved));
    other._read();
    EXPECT_EQ(other.description(), first);
    EXPECT_TRUE(id == other);

    // The stored text need not be a UUID. The first object still holds the old value in memory, so
    // the two now differ.
    SExtendedAttributeIO::write(std::string("any text"), name, moved);
    other._read();
    EXPECT_EQ(other.value(), "any text");
    EXPECT_FALSE(id == other);
}

TEST(FileSystemItemID, FailuresLeaveTheValue)
{
    qo::test::TempDirectory directory;
    qo::CFileSystemItemID id(URL::fileURLWithPath(directory.path() + "/missing"));
    // Neither call may throw for a missing file, and a failed write must not leave a value that
    // was never stored.
    id._write();
    id._read();
    EXPECT_FALSE(id.value());
}
