/*
 * Takes path strings apart and joins them purely as text, and finds the home and temporary
 * folders. Most path functions first bring their input into a fixed form with fixSlashes() and
 * then cut it at an index, so the index helpers expect fixed text. Only the tilde functions depend
 * on the environment or the user database, through the home folder functions at the end.
 */
#include "Foundation/NSPathUtilities.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Collapses runs of "/" and drops a trailing "/" unless the path is the root.
std::string fixSlashes(std::string_view path) {
    // "//a///b/" becomes "/a/b/" in the loop and "/a/b" after the last step, while "///" becomes
    // "/" and stays so.
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out.push_back(c);
    }
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// Index of the first character of the last component of a fixed path.
std::size_t lastComponentStart(const std::string& fixed) {
    auto slash = fixed.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Index of the extension's dot in a fixed path, or npos.
std::size_t extensionDot(const std::string& fixed) {
    if (fixed.empty() || fixed == "/") return std::string::npos;
    auto start = lastComponentStart(fixed);
    auto dot = fixed.rfind('.');
    // The comparison rejects a leading dot and also a dot in an earlier folder: in "/a.b/c" the
    // dot is at 2 and the last component starts at 5.
    if (dot == std::string::npos || dot <= start) return std::string::npos;
    return dot;
}

std::optional<std::string> passwordHome(const passwd* record) {
    if (record == nullptr || record->pw_dir == nullptr) return std::nullopt;
    return std::string(record->pw_dir);
}

// A null name looks up the current user by user ID. The record's strings point into buffer, so
// passwordHome() must copy the folder before this returns. The fixed size serves when sysconf
// gives no limit.
std::optional<std::string> userRecordHome(const char* name) {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd record{};
    passwd* found = nullptr;
    int rc = name ? getpwnam_r(name, &record, buffer.data(), buffer.size(), &found)
                  : getpwuid_r(getuid(), &record, buffer.data(), buffer.size(), &found);
    if (rc != 0) return std::nullopt;
    return passwordHome(found);
}

} // namespace

namespace NSStringPath {

std::string lastPathComponent(std::string_view path) {
    auto fixed = fixSlashes(path);
    // The root has to return here, as cutting after its slash would leave an empty string.
    if (fixed.size() <= 1) return fixed;
    return fixed.substr(lastComponentStart(fixed));
}

std::string stringByDeletingLastPathComponent(std::string_view path) {
    auto fixed = fixSlashes(path);
    if (fixed == "/") return fixed;
    // "/a/b" gives "/a", "/a" gives "/" so that the path stays absolute, and "a" gives an empty
    // string.
    auto slash = fixed.rfind('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return fixed.substr(0, slash);
}

std::string pathExtension(std::string_view path) {
    auto fixed = fixSlashes(path);
    auto dot = extensionDot(fixed);
    return dot == std::string::npos ? std::string() : fixed.substr(dot + 1);
}

std::string stringByDeletingPathExtension(std::string_view path) {
    auto fixed = fixSlashes(path);
    auto dot = extensionDot(fixed);
    // Only the last extension goes: "archive.tar.gz" becomes "archive.tar".
    return dot == std::string::npos ? fixed : fixed.substr(0, dot);
}

std::string stringByAppendingPathComponent(std::string_view path, std::string_view component) {
    // An empty path adds no separator, or a relative component would turn absolute. Otherwise the
    // added "/" may double one already there, which fixSlashes() undoes: "a" and "/b" give "a//b",
    // then "a/b".
    if (path.empty()) return fixSlashes(component);
    if (component.empty()) return fixSlashes(path);
    std::string joined(path);
    joined += '/';
    joined += component;
    return fixSlashes(joined);
}

std::optional<std::string> stringByAppendingPathExtension(std::string_view path, std::string_view extension) {
    auto fixed = fixSlashes(path);
    if (fixed.empty() || fixed == "/" || extension.find('/') != std::string_view::npos) return std::nullopt;
    fixed += '.';
    fixed += extension;
    return fixed;
}

// Works on the raw path, skipping the empty stretches between slashes: "/a//b/" gives "/", "a",
// "b", "/". hasName keeps "/" and "//" from yielding a second "/" at the end.
std::vector<std::string> pathComponents(std::string_view path) {
    std::vector<std::string> out;
    if (path.empty()) return out;
    if (path.front() == '/') out.emplace_back("/");
    std::size_t i = 0;
    bool hasName = false;
    while (i < path.size()) {
        auto next = path.find('/', i);
        if (next == std::string_view::npos) next = path.size();
        if (next > i) {
            out.emplace_back(path.substr(i, next - i));
            hasName = true;
        }
        i = next + 1;
    }
    if (hasName && path.back() == '/') out.emplace_back("/");
    return out;
}

std::string stringByExpandingTildeInPath(std::string_view path) {
    if (path.empty() || path.front() != '~') return std::string(path);
    auto slash = path.find('/');
    // For "~bob/docs" the slash is at 4, so three characters from 1 give "bob". For "~" or
    // "~/docs" the name is empty and the current user's home is used.
    auto user = path.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
    std::optional<std::string> home = user.empty() ? std::optional<std::string>(NSHomeDirectory())
                                                   : NSHomeDirectoryForUser(user);
    // A user without a known home leaves the path exactly as given.
    if (!home) return std::string(path);
    if (slash == std::string_view::npos) return fixSlashes(*home);
    return stringByAppendingPathComponent(*home, path.substr(slash + 1));
}

std::string stringByAbbreviatingWithTildeInPath(std::string_view path) {
    return stringByAbbreviatingWithTildeInPath(path, NSHomeDirectory());
}

std::string stringByAbbreviatingWithTildeInPath(std::string_view path, std::string_view homeFolder) {
    auto home = fixSlashes(homeFolder);
    auto fixed = fixSlashes(path);
    if (home.empty() || home == "/") return std::string(path);
    if (fixed == home) return "~";
    // The character after the prefix must be "/", so home "/home/al" does not shorten
    // "/home/alice". A path that is not shortened comes back as given, without slash fixing.
    if (fixed.size() > home.size() && fixed.compare(0, home.size(), home) == 0 && fixed[home.size()] == '/')
        return "~" + fixed.substr(home.size());
    return std::string(path);
}

} // namespace NSStringPath

std::string NSHomeDirectory() {
    // An empty HOME counts as unset, and "/" is the last resort when the user database has no
    // answer.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    return userRecordHome(nullptr).value_or("/");
}

std::optional<std::string> NSHomeDirectoryForUser(std::string_view userName) {
    // The view need not end in a null character, which the C lookup requires, hence the copy; it
    // lives until the call returns.
    return userRecordHome(std::string(userName).c_str());
}

std::string NSTemporaryDirectory() {
    std::string dir = "/tmp";
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) dir = tmp;
    // Fixing first leaves exactly one trailing slash: "/tmp//" becomes "/tmp", then "/tmp/". The
    // root already ends in one.
    dir = fixSlashes(dir);
    if (dir != "/") dir += '/';
    return dir;
}
