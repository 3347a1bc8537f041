/*
 * Does path arithmetic by handing text to NSStringPath, so the members of Path and the free
 * functions of the same purpose agree with each other. The relations are built on component lists:
 * isSubpath compares them one by one, and relativePath counts the leading components that two
 * standardized URLs share. resolvedFileSystemPath stands apart, since it opens the item and asks
 * the kernel for its name.
 */
#include "vynFoundationExtensions/Path.h"

#include "Foundation/NSPathUtilities.h"
#include "vynFoundationExtensions/UTF8.h"

#include <fcntl.h>
#include <unistd.h>

namespace qo {

std::string Path::pathExtension() const { return NSStringPath::pathExtension(path); }

std::string Path::appending(std::string_view component) const {
    return NSStringPath::stringByAppendingPathComponent(path, component);
}

std::string Path::appending(const std::vector<std::string>& components) const {
    return appendingPathComponents(path, components);
}

std::string Path::deletingLastPathComponent() const { return NSStringPath::stringByDeletingLastPathComponent(path); }

std::string Path::lastPathComponent() const { return NSStringPath::lastPathComponent(path); }

std::string pathExtension(std::string_view path) { return NSStringPath::pathExtension(path); }

std::string deletingPathExtension(std::string_view path) { return NSStringPath::stringByDeletingPathExtension(path); }

std::string lastPathComponent(std::string_view path) { return NSStringPath::lastPathComponent(path); }

std::string deletingLastPathComponent(std::string_view path) {
    return NSStringPath::stringByDeletingLastPathComponent(path);
}

// Takes off one component per round, so "/a/b/c" with a count of 2 becomes "/a/b" and then "/a". A
// count of 0 returns the text as it came.
std::string deletingLastPathComponents(std::string_view path, std::size_t count) {
    std::string result(path);
    for (std::size_t i = 0; i < count; ++i) {
        auto shorter = NSStringPath::stringByDeletingLastPathComponent(result);
        // The root and the empty path stay as they are, so a huge count ends here.
        if (shorter == result) break;
        result = std::move(shorter);
    }
    return result;
}

std::string appendingPathComponent(std::string_view path, std::string_view component) {
    return NSStringPath::stringByAppendingPathComponent(path, component);
}

std::string appendingPathComponents(std::string_view path, const std::vector<std::string>& components) {
    std::string result(path);
    for (const auto& component : components) result = NSStringPath::stringByAppendingPathComponent(result, component);
    return result;
}

std::optional<std::string> appendingPathExtension(std::string_view path, std::string_view extension) {
    return NSStringPath::stringByAppendingPathExtension(path, extension);
}

std::vector<std::string> pathComponents(std::string_view path) { return NSStringPath::pathComponents(path); }

std::string expandingTildeInPath(std::string_view path) { return NSStringPath::stringByExpandingTildeInPath(path); }

std::string abbreviatingWithTildeInPath(std::string_view path) {
    return NSStringPath::stringByAbbreviatingWithTildeInPath(path);
}

// Whole components are compared, so "/a/bc" is not inside "/a/b" although the characters match.
// The components are taken as text, without resolving links.
bool isSubpath(std::string_view path, std::string_view other) {
    auto mine = pathComponents(path);
    auto theirs = pathComponents(other);
    // Equal paths end here, because a path is not inside itself. The check also keeps mine[i] in
    // range in the loop below.
    if (mine.size() <= theirs.size()) return false;
    for (std::size_t i = 0; i < theirs.size(); ++i)
        if (mine[i] != theirs[i]) return false;
    return true;
}

// Opens the item and reads the link that /proc keeps for the descriptor, which names the opened
// file with symbolic links already followed. Every failure falls back to the path as given.
std::string resolvedFileSystemPath(const std::string& path) {
    // Non-blocking, so that a named pipe does not wait for a writer.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return path;
    std::string buffer(path.size() + 1024, '\0');
    auto link = "/proc/self/fd/" + std::to_string(fd);
    auto length = readlink(link.c_str(), buffer.data(), buffer.size() - 1);
    // The link exists only while the descriptor is open, so closing comes after readlink, and
    // before the length check so that both outcomes release it.
    close(fd);
    if (length < 0) return path;
    // readlink adds no terminator and reports how many bytes it wrote, so the text is cut to that
    // count.
    buffer.resize(static_cast<std::size_t>(length));
    if (auto zero = buffer.find('\0'); zero != std::string::npos) buffer.resize(zero);
    return utf8::repaired(buffer);
}

// For "/a/b/c.txt" against the base "/a/d", the shared components are "/" and "a". The leftover
// "d" gives one "..", then "b" and "c.txt" follow, making "../b/c.txt". Equal URLs give an empty
// text, not none.
std::optional<std::string> relativePath(const URL& url, const URL& base) {
    if (!url.isFileURL() || !base.isFileURL() || url.baseURL() || base.baseURL()) return std::nullopt;
    // Standardizing first removes "." and ".." components, which would otherwise spoil the
    // comparison from the front.
    auto mine = url.standardized().pathComponents();
    auto theirs = base.standardized().pathComponents();
    std::size_t shared = 0;
    while (shared < mine.size() && shared < theirs.size() && mine[shared] == theirs[shared]) ++shared;
    std::string result;
    auto add = [&result](const std::string& part) {
        if (!result.empty()) result += '/';
        result += part;
    };
    for (std::size_t i = shared; i < theirs.size(); ++i) add("..");
    for (std::size_t i = shared; i < mine.size(); ++i) add(mine[i]);
    return result;
}

bool isSubpath(const URL& url, const URL& other) { return isSubpath(url.path(), other.path()); }

} // namespace qo
