#include "vynFS/FileSystemItemID.h"

#include "vynFS/ExtendedAttributeIO.h"
#include "vynFS/FSLogger.h"

#include <array>
#include <cstdio>
#include <random>

namespace qo {

namespace {

const std::string& attributeName()
{
    static const std::string name = rawValue(XExtendedAttributeName::id);
    return name;
}

} // namespace

std::string makeUUIDString()
{
    static thread_local std::random_device device;
    std::array<unsigned char, 16> bytes;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        auto word = device();
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

void CFileSystemItemID::_read()
{
    try {
        auto text = SExtendedAttributeIO::readString(attributeName(), url_);
        if (text) fsLogger().verbose("Did read extended attribute «" + attributeName() + "» at «" + url_.absoluteString() + "»");
        _value = std::move(text);
    } catch (const std::exception& error) {
        fsLogger().error("Unable to read extended attribute «" + attributeName() + "»", error);
    }
}

std::string CFileSystemItemID::write(const URL& at)
{
    auto text = makeUUIDString();
    SExtendedAttributeIO::write(text, attributeName(), at.path());
    fsLogger().verbose("Did write extended attribute «" + attributeName() + "» at «" + at.absoluteString() + "»");
    return text;
}

void CFileSystemItemID::_write()
{
    try {
        _value = write(url_);
    } catch (const std::exception& error) {
        fsLogger().error("Unable to write extended attribute «" + attributeName() + "»", error);
    }
}

void CFileSystemItemID::writeIfNeeded()
{
    if (!_value) _write();
}

std::string CFileSystemItemID::description() const
{
    return _value.value_or("-");
}

} // namespace qo
