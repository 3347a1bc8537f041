#pragma once
// Path helpers: the Path wrapper, path operations on strings, relations between file URLs and the
// canonical path of an existing file. All but the last work on text only.

#include "Foundation/URL.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

// A path text; every operation answers a plain string.
class Path {
public:
    explicit Path(std::string path) : path(std::move(path)) {}

    std::string pathExtension() const;
    std::string appending(std::string_view component) const;
    template <typename... Components>
    std::string appending(std::string_view first, std::string_view second, Components&&... rest) const {
        return appending(std::vector<std::string>{std::string(first), std::string(second), std::string(rest)...});
    }
    // Joins from left to right; an empty list gives the path itself.
    std::string appending(const std::vector<std::string>& components) const;
    std::string deletingLastPathComponent() const;
    std::string lastPathComponent() const;

    std::string path;
};

std::string pathExtension(std::string_view path);
std::string deletingPathExtension(std::string_view path);
std::string lastPathComponent(std::string_view path);
std::string deletingLastPathComponent(std::string_view path);
std::string deletingLastPathComponents(std::string_view path, std::size_t count);
std::string appendingPathComponent(std::string_view path, std::string_view component);
std::string appendingPathComponents(std::string_view path, const std::vector<std::string>& components);
// None where the path cannot take an extension (empty, the root) or the extension holds "/".
std::optional<std::string> appendingPathExtension(std::string_view path, std::string_view extension);
std::vector<std::string> pathComponents(std::string_view path);
std::string expandingTildeInPath(std::string_view path);
std::string abbreviatingWithTildeInPath(std::string_view path);
// True when the path lies strictly inside the other, by whole components.
bool isSubpath(std::string_view path, std::string_view other);
// The file system's own path of an existing item (links resolved); the path itself when it cannot
// be opened or queried.
std::string resolvedFileSystemPath(const std::string& path);

// The path of a file URL relative to another, with ".." for each base component left over; none when
// either is not a file URL or has a base URL.
std::optional<std::string> relativePath(const URL& url, const URL& base);
bool isSubpath(const URL& url, const URL& other);

} // namespace qo
