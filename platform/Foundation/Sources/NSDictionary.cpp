/*
 * Looks up values in a wrapped AnyDictionary and moves it to and from property-list files. Saving
 * serializes the whole content before it touches the target, so a dictionary that cannot be
 * written as a property list leaves an existing file as it was.
 */
#include "Foundation/NSDictionary.h"

#include "Foundation/FileManager.h"
#include "Foundation/PropertyListSerialization.h"

#include <fcntl.h>
#include <unistd.h>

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
        // For "a.b" the first pass looks up "a" and the second "b". On the last key dot is npos,
        // and the huge length from the subtraction makes substr take the rest.
        const Any* value = current->find(Any::string(keyPath.substr(start, dot - start)));
        if (!value) return std::nullopt;
        if (dot == std::string::npos) return *value;
        current = value->dictionaryValue();
        if (!current) return std::nullopt;
        start = dot + 1;
    }
}

std::optional<NSDictionary> NSDictionary::dictionaryWithContentsOfURL(const URL& url) {
    if (!url.isFileURL()) return std::nullopt;
    auto data = FileManager::defaultManager()->contentsAtPath(url.path());
    if (!data) return std::nullopt;
    // Only ReadError becomes an empty result; other exceptions pass on to the caller.
    try {
        Any value = PropertyListSerialization::propertyListFrom(Data(std::move(*data)));
        if (const AnyDictionary* dictionary = value.dictionaryValue()) return NSDictionary(*dictionary);
    } catch (const PropertyListSerialization::ReadError&) {
    }
    return std::nullopt;
}

bool NSDictionary::writeToFile(const std::string& path, bool atomically) const {
    Data data;
    try {
        data = PropertyListSerialization::dataFromPropertyList(Any::dictionary(dictionary_),
                                                               PropertyListSerialization::PropertyListFormat::xml);
    } catch (const PropertyListSerialization::WriteError&) {
        return false;
    }
    if (atomically)
        return FileManager::defaultManager()->createFileAtPath(path, data);
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    std::size_t written = 0;
    // write may take fewer bytes than offered: after 10 of 25, the next call offers the remaining
    // 15.
    while (written < data.count()) {
        ssize_t n = ::write(descriptor, data.bytes() + written, data.count() - written);
        if (n < 0) break;
        written += std::size_t(n);
    }
    // close comes first so the descriptor is released even after a failed write, and its own error
    // also counts as failure.
    return ::close(descriptor) == 0 && written == data.count();
}
