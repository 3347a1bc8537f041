#pragma once
// An immutable dictionary object: key-value coding lookups and property-list files.

#include "Foundation/Any.h"
#include "Foundation/URL.h"

#include <optional>
#include <string>

class NSDictionary {
public:
    NSDictionary() = default;
    explicit NSDictionary(AnyDictionary dictionary) : dictionary_(std::move(dictionary)) {}

    const AnyDictionary& dictionary() const { return dictionary_; }
    std::size_t count() const { return dictionary_.size(); }

    std::optional<Any> objectForKey(const Any& key) const;
    // The value under the text key.
    std::optional<Any> valueForKey(const std::string& key) const;
    // Keys separated by full stops, each looked up in the dictionary the previous one reached;
    // nothing when a step is missing or reaches a value that is not a dictionary.
    std::optional<Any> valueForKeyPath(const std::string& keyPath) const;

    // The dictionary of a property-list file (XML or binary); nothing when the URL is not a file
    // URL, the file cannot be read or is not a property list, or its top level is not a dictionary.
    static std::optional<NSDictionary> dictionaryWithContentsOfURL(const URL& url);

    // Writes the dictionary as an XML property list; false when it is not a property list or the
    // file cannot be written. Atomically: through a temporary file renamed over the path.
    bool writeToFile(const std::string& path, bool atomically) const;

private:
    AnyDictionary dictionary_;
};
