#pragma once
// The identity of a file that survives renames and moves: a UUID text in an extended attribute.

#include "Foundation/URL.h"

#include <optional>
#include <string>

namespace qo {

class CFileSystemItemID {
public:
    explicit CFileSystemItemID(URL url) : url_(std::move(url)) {}

    const URL& url() const { return url_; }
    const std::optional<std::string>& value() const { return _value; }

    // Never throw; failures are logged and leave the value as it was.
    void _read();
    void _write();
    void writeIfNeeded();

    // Stores a fresh UUID text on the file and returns it.
    static std::string write(const URL& at);

    // The value, or "-".
    std::string description() const;

    // Equal only when both have a value and the values match.
    friend bool operator==(const CFileSystemItemID& a, const CFileSystemItemID& b)
    {
        return a._value && b._value && *a._value == *b._value;
    }

private:
    URL url_;
    std::optional<std::string> _value;
};

// A random UUID in upper-case text form.
std::string makeUUIDString();

} // namespace qo
