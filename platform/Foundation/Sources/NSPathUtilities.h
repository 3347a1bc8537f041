#pragma once
// Path rules of the platform's strings over UTF-8 text, and the user's home and temporary folders.
// "/" is the only separator; joining never doubles it; a leading "/" is a component of its own;
// a trailing "/" makes no empty last component.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace NSStringPath {

std::string lastPathComponent(std::string_view path);
std::string stringByDeletingLastPathComponent(std::string_view path);
// The text after the last "." of the last component; none for a leading dot (".profile").
std::string pathExtension(std::string_view path);
std::string stringByDeletingPathExtension(std::string_view path);
std::string stringByAppendingPathComponent(std::string_view path, std::string_view component);
// None for an empty path, the root, or an extension holding "/".
std::optional<std::string> stringByAppendingPathExtension(std::string_view path, std::string_view extension);
// "/a/b/" gives "/", "a", "b", "/": the separator stands for itself at either end.
std::vector<std::string> pathComponents(std::string_view path);
// Joins components as stringByAppendingPathComponent would, one after the other.
std::string pathWithComponents(const std::vector<std::string>& components);
std::string stringByExpandingTildeInPath(std::string_view path);
std::string stringByAbbreviatingWithTildeInPath(std::string_view path);
// The same against the given home folder: it becomes "~" only as the whole path or a leading folder followed by
// "/"; "/" or an empty home shortens nothing.
std::string stringByAbbreviatingWithTildeInPath(std::string_view path, std::string_view home);

} // namespace NSStringPath

// $HOME, or the user database's home of the current user when it is unset.
std::string NSHomeDirectory();
// The home folder of a named user from the user database; none when there is no such user.
std::optional<std::string> NSHomeDirectoryForUser(std::string_view userName);
// $TMPDIR (or "/tmp") with one trailing "/".
std::string NSTemporaryDirectory();
