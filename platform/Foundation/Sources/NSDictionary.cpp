#include "Foundation/NSDictionary.h"

#include "Foundation/PropertyListSerialization.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int descriptor, const Any::Bytes& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(descriptor, data.data() + written, data.size() - written);
        if (n < 0) return false;
        written += std::size_t(n);
    }
    return true;
}

}  // namespace

std::optional<Any> NSDictionary::objectForKey(const Any& key) const {
    if (const Any* value = dictionary_.find(key)) return *value;
    return std::nullopt;
}

std::optional<Any> NSDictionary::valueForKey(const std::string& key) const { return objectForKey(Any::string(key)); }

std::optional<Any> NSDictionary::valueForKeyPath(const std::string& keyPath) const {
    const AnyDictionary* current = &dictionary_;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = keyPath.find('.', start);
        const Any* value = current->find(Any::string(keyPath.substr(start, dot - start)));
        if (!value) return std::nullopt;
        if (dot == std::string::npos) return *value;
        current = value->dictionaryValue();
        if (!current) return std::nullopt;
        start = dot + 1;
    }
}

bool NSDictionary::writeToFile(const std::string& path, bool atomically) const {
    Any::Bytes data;
    try {
        data = PropertyListSerialization::dataFromPropertyList(Any::dictionary(dictionary_),
                                                               PropertyListSerialization::PropertyListFormat::xml);
    } catch (const PropertyListSerialization::WriteError&) {
        return false;
    }
    if (!atomically) {
        int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (descriptor < 0) return false;
        bool ok = writeAll(descriptor, data);
        return ::close(descriptor) == 0 && ok;
    }
    std::string temporary = path + ".XXXXXX";
    int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return false;
    bool ok = ::fchmod(descriptor, 0644) == 0 && writeAll(descriptor, data) && ::fsync(descriptor) == 0;
    ok = ::close(descriptor) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}
