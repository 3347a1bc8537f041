/*
 * Keeps a file's identity in an extended attribute and caches it in memory. Reads and writes on an
 * instance log their failures, while the static write lets them reach its caller.
 */
#include "vynFS/FileSystemItemID.h"

#include "vynFS/ExtendedAttributeIO.h"
#include "vynFS/FSLogger.h"

#include "Foundation/UUID.h"


namespace qo {

namespace {

const std::string& attributeName()
{
    static const std::string name = rawValue(XExtendedAttributeName::id);
    return name;
}

} // namespace

std::string makeUUIDString() { return UUID().uuidString(); }

void CFileSystemItemID::_read()
{
    try {
        auto text = SExtendedAttributeIO::readString(attributeName(), url_);
        if (text) fsLogger().verbose("Did read extended attribute «" + attributeName() + "» at «" + url_.absoluteString() + "»");
        // A missing attribute clears the value; a failed read throws before this line and leaves
        // it.
        _value = std::move(text);
    } catch (const std::exception& error) {
        fsLogger().error("Unable to read extended attribute «" + attributeName() + "»", error);
    }
}

std::string CFileSystemItemID::write(const URL& at)
{
    // Each call makes a new identity, replacing any stored one.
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
    // Looks only at memory, so call _read first, or an id already on the file is overwritten.
    if (!_value) _write();
}

std::string CFileSystemItemID::description() const
{
    return _value.value_or("-");
}

} // namespace qo
