/*
 * Reads, writes and removes extended attributes through the Linux xattr calls. The URL overloads
 * hand their path to the path overloads, and the string ones check UTF-8 and go on to the Data
 * ones, so only three methods make system calls. Each of those passes the name through systemName,
 * so a value is found again under the name it was written with. Reading a missing attribute gives
 * nullopt, while other failures throw Error.
 */
#include "vynFS/ExtendedAttributeIO.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <sys/xattr.h>

namespace qo {

namespace {

constexpr const char* idRawValue = "com.quellanovarista.fs.fileIdentity";
// A value that keeps changing size between the size query and the read gives up after this many tries.
constexpr int readAttempts = 4;

} // namespace

std::string rawValue(XExtendedAttributeName name)
{
    switch (name) {
    case XExtendedAttributeName::id: return idRawValue;
    }
    // Reached only by a value cast in from outside the enumerators.
    return {};
}

std::optional<XExtendedAttributeName> extendedAttributeName(std::string_view raw)
{
    if (raw == idRawValue) return XExtendedAttributeName::id;
    return std::nullopt;
}

// Callers pass errno as the argument, which copies it before the message is built and library
// calls can change it.
SExtendedAttributeIO::Error SExtendedAttributeIO::Error::unexpectedState(std::int32_t errorNumber)
{
    Error error(Kind::unexpectedState,
                "Unexpected state: error " + std::to_string(errorNumber) + " (" + std::strerror(errorNumber) + ")");
    error.errorNumber_ = errorNumber;
    return error;
}

SExtendedAttributeIO::Error SExtendedAttributeIO::Error::unableToEncodeToUTF8(std::string string)
{
    Error error(Kind::unableToEncodeToUTF8, "Unable to encode to UTF-8");
    error.string_ = std::move(string);
    return error;
}

SExtendedAttributeIO::Error SExtendedAttributeIO::Error::unableToEncodeFromUTF8(Data data)
{
    // The byte count goes into the message before `data` is moved away on the next line.
    Error error(Kind::unableToEncodeFromUTF8, "Unable to decode UTF-8 from " + std::to_string(data.count()) + " bytes");
    error.data_ = std::move(data);
    return error;
}

const std::int32_t SExtendedAttributeIO::attributeNotFound = ENODATA;

std::string SExtendedAttributeIO::systemName(const std::string& name)
{
    // The dot is part of the test: "security.selinux" stays as it is, while "username" becomes
    // "user.username".
    for (const char* space : {"user.", "trusted.", "security.", "system."})
        if (name.starts_with(space)) return name;
    return "user." + name;
}

std::optional<Data> SExtendedAttributeIO::readData(const std::string& name, const std::string& path)
{
    auto attribute = systemName(name);
    // Each round asks for the size, then reads into a buffer of that size. If 10 bytes grow to 20
    // in between, the read fails with ERANGE and the next round asks again; on the fourth such
    // failure the error is thrown.
    for (int attempt = 1;; ++attempt) {
        auto size = ::getxattr(path.c_str(), attribute.c_str(), nullptr, 0);
        if (size < 0) {
            if (errno == ENODATA) return std::nullopt;
            throw Error::unexpectedState(errno);
        }
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
        auto count = ::getxattr(path.c_str(), attribute.c_str(), buffer.data(), buffer.size());
        // A value that shrank after the query still reads correctly, because the length comes from
        // this second call and not from the buffer.
        if (count >= 0) return Data(buffer.data(), static_cast<std::size_t>(count));
        // The value grew after the size query: ask again.
        if (errno == ERANGE && attempt < readAttempts) continue;
        // Removed after the size query.
        if (errno == ENODATA) return std::nullopt;
        throw Error::unexpectedState(errno);
    }
}

std::optional<Data> SExtendedAttributeIO::readData(const std::string& name, const URL& url)
{
    return readData(name, url.path());
}

std::optional<std::string> SExtendedAttributeIO::readString(const std::string& name, const std::string& path)
{
    auto data = readData(name, path);
    if (!data) return std::nullopt;
    std::string text(data->view());
    if (!::isValidUTF8(text)) throw Error::unableToEncodeFromUTF8(*data);
    return text;
}

std::optional<std::string> SExtendedAttributeIO::readString(const std::string& name, const URL& url)
{
    return readString(name, url.path());
}

void SExtendedAttributeIO::write(const Data& value, const std::string& name, const std::string& path)
{
    // Flags of 0 let setxattr both create a new attribute and replace an existing one.
    if (::setxattr(path.c_str(), systemName(name).c_str(), value.bytes(), value.count(), 0) != 0)
        throw Error::unexpectedState(errno);
}

void SExtendedAttributeIO::write(const Data& value, const std::string& name, const URL& url)
{
    write(value, name, url.path());
}

void SExtendedAttributeIO::write(const std::string& value, const std::string& name, const std::string& path)
{
    // Checked before the system call, so a rejected string leaves the stored value untouched.
    if (!::isValidUTF8(value)) throw Error::unableToEncodeToUTF8(value);
    write(Data(std::string_view(value)), name, path);
}

void SExtendedAttributeIO::write(const std::string& value, const std::string& name, const URL& url)
{
    write(value, name, url.path());
}

void SExtendedAttributeIO::remove(const std::string& name, const std::string& path)
{
    // Unlike a read, removing a missing attribute throws, with attributeNotFound as the error
    // number.
    if (::removexattr(path.c_str(), systemName(name).c_str()) != 0) throw Error::unexpectedState(errno);
}

} // namespace qo
