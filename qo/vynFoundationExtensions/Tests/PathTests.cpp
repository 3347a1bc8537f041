/*
 * Pins down the path helpers, which mostly work on the text of a path without looking at the disk.
 * Tables cover extensions, last components, parents and joins, including roots, empty strings and
 * trailing slashes. Later tests cover tilde expansion, containment and relative paths between file
 * URLs. Two groups depend on their surroundings: the tilde test replaces HOME for its duration,
 * and the link test builds a real tree in a temporary directory.
 */
#include "vynFoundationExtensions/Path.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace qo {
namespace {

struct TextCase {
    const char* operation;
    // Holds any of the operations in one shape, so a single loop can run the whole table.
    std::function<std::string(const std::string&)> apply;
    std::string input;
    std::string expected;
};

TEST(PathTests, StringOperationsFollowThePlatformRules) {
    // The lambdas give every operation the same one-argument signature; appendA fixes its second
    // argument to "a.txt".
    auto ext = [](const std::string& p) { return pathExtension(p); };
    auto noExt = [](const std::string& p) { return deletingPathExtension(p); };
    auto last = [](const std::string& p) { return lastPathComponent(p); };
    auto parent = [](const std::string& p) { return deletingLastPathComponent(p); };
    auto appendA = [](const std::string& p) { return appendingPathComponent(p, "a.txt"); };
    // Only the last component decides the extension, so the dot in "/dir.d/file" does not count,
    // nor does the leading dot of ".profile". A trailing slash is ignored: "/tmp/lock/" has the
    // parent "/tmp".
    const TextCase cases[] = {
        {"pathExtension", ext, "archive.tar.gz", "gz"},
        {"pathExtension", ext, "/tmp/a.txt/", "txt"},
        {"pathExtension", ext, "/tmp/README", ""},
        {"pathExtension", ext, "/home/.profile", ""},
        {"pathExtension", ext, "/dir.d/file", ""},
        {"deletingPathExtension", noExt, "archive.tar.gz", "archive.tar"},
        {"deletingPathExtension", noExt, "/dir.d/file", "/dir.d/file"},
        {"lastPathComponent", last, "/tmp/", "tmp"},
        {"lastPathComponent", last, "/tmp/scratch.tiff", "scratch.tiff"},
        {"lastPathComponent", last, "/", "/"},
        {"lastPathComponent", last, "", ""},
        {"deletingLastPathComponent", parent, "/tmp/", "/"},
        {"deletingLastPathComponent", parent, "/tmp/lock/", "/tmp"},
        {"deletingLastPathComponent", parent, "/", "/"},
        {"deletingLastPathComponent", parent, "file.txt", ""},
        {"appendingPathComponent", appendA, "/tmp/", "/tmp/a.txt"},
        {"appendingPathComponent", appendA, "/tmp", "/tmp/a.txt"},
        {"appendingPathComponent", appendA, "/", "/a.txt"},
        {"appendingPathComponent", appendA, "", "a.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.apply(c.input), c.expected) << c.operation << "(" << c.input << ")";
}

TEST(PathTests, PathWrapperJoinsWithOneSeparator) {
    EXPECT_EQ(Path("/tmp/").appending("a.txt"), "/tmp/a.txt");
    EXPECT_EQ(Path("").appending("a.txt"), "a.txt");
    EXPECT_EQ(Path("/x").appending("y", "z", "f.txt"), "/x/y/z/f.txt");
    // Slashes at the end of one part and the start of the next collapse into one separator.
    EXPECT_EQ(Path("/x").appending(std::vector<std::string>{"y/", "/z"}), "/x/y/z");
    // Appending nothing returns the text untouched, even its trailing slash.
    EXPECT_EQ(Path("/x/").appending(std::vector<std::string>{}), "/x/");
    EXPECT_EQ(Path("/x/y.swift").pathExtension(), "swift");
    EXPECT_EQ(Path("/x/y.swift").lastPathComponent(), "y.swift");
    EXPECT_EQ(Path("/x/y.swift").deletingLastPathComponent(), "/x");
}

TEST(PathTests, DeletingSeveralComponents) {
    EXPECT_EQ(deletingLastPathComponents("/x/y/z/file.txt", 2), "/x/y");
    EXPECT_EQ(deletingLastPathComponents("/x/y/z/file.txt", 0), "/x/y/z/file.txt");
    // Going up stops at the root, however many components are asked for.
    EXPECT_EQ(deletingLastPathComponents("/x/y", 10), "/");
    // The cast gives the largest possible count. "a/b" becomes "a" and then empty, and the result
    // must stay empty from there on.
    EXPECT_EQ(deletingLastPathComponents("a/b", static_cast<std::size_t>(-1)), "");
}

TEST(PathTests, ComponentsAndExtensions) {
    using List = std::vector<std::string>;
    EXPECT_EQ(pathComponents("/tmp/scratch.tiff"), (List{"/", "tmp", "scratch.tiff"}));
    // Doubled slashes vanish, but a trailing slash is kept as a final "/" component.
    EXPECT_EQ(pathComponents("tmp//a/"), (List{"tmp", "a", "/"}));
    EXPECT_EQ(pathComponents(""), List{});
    EXPECT_EQ(appendingPathComponents("/a", {"b", "c.txt"}), "/a/b/c.txt");
    EXPECT_EQ(appendingPathExtension("/a/b", "swift"), "/a/b.swift");
    // The trailing slash is dropped first; otherwise the extension would land after it.
    EXPECT_EQ(appendingPathExtension("/a/b/", "swift"), "/a/b.swift");
    // An empty path and the root have no name to extend, and an extension containing a slash would
    // add a component, so these give nothing.
    EXPECT_EQ(appendingPathExtension("", "swift"), std::nullopt);
    EXPECT_EQ(appendingPathExtension("/", "swift"), std::nullopt);
    EXPECT_EQ(appendingPathExtension("/a", "x/y"), std::nullopt);
}

TEST(PathTests, TildeUsesTheHomeFolder) {
    const char* saved = std::getenv("HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
    // the variable.
    std::string previous = saved ? saved : "";
    setenv("HOME", "/home/tester", 1);
    EXPECT_EQ(expandingTildeInPath("~/docs/a.txt"), "/home/tester/docs/a.txt");
    EXPECT_EQ(expandingTildeInPath("~"), "/home/tester");
    // A tilde is expanded only at the start of the path.
    EXPECT_EQ(expandingTildeInPath("/abs/~"), "/abs/~");
    // An unknown user name leaves the path as it was.
    EXPECT_EQ(expandingTildeInPath("~no-such-user-here/x"), "~no-such-user-here/x");
    EXPECT_EQ(abbreviatingWithTildeInPath("/home/tester/docs"), "~/docs");
    EXPECT_EQ(abbreviatingWithTildeInPath("/home/tester"), "~");
    // "/home/tester" is a prefix of this text but not a whole component, so nothing is shortened.
    EXPECT_EQ(abbreviatingWithTildeInPath("/home/testers/docs"), "/home/testers/docs");
    // A HOME that was not set at the start is removed again, not left as an empty string.
    if (saved) setenv("HOME", previous.c_str(), 1);
    else unsetenv("HOME");
}

// A path is not a subpath of itself, "/a/bc" is not inside "/a/b" despite the shared text, and a
// relative path is not inside an absolute one.
TEST(PathTests, SubpathsCompareWholeComponents) {
    struct Case {
        const char* path;
        const char* other;
        bool expected;
    } cases[] = {
        {"/a/b/c", "/a/b", true},
        {"/a/bc", "/a/b", false},
        {"/a/b", "/a/b", false},
        {"/a", "/a/b", false},
        {"a/b", "/a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSubpath(c.path, c.other), c.expected) << c.path << " in " << c.other;
    EXPECT_TRUE(isSubpath(URL::fileURLWithPath("/a/b/c.txt", false), URL::fileURLWithPath("/a", true)));
}

TEST(PathTests, RelativePathBetweenFileURLs) {
    auto file = URL::fileURLWithPath("/a/b/c/d.txt", false);
    // The common part is "/a/b": one step up leaves x, then "c/d.txt" leads down to the file.
    EXPECT_EQ(relativePath(file, URL::fileURLWithPath("/a/b/x", true)), "../c/d.txt");
    EXPECT_EQ(relativePath(file, URL::fileURLWithPath("/a/b", true)), "c/d.txt");
    // The same file gives an empty path, which is distinct from the nullopt for URLs that cannot
    // be related.
    EXPECT_EQ(relativePath(file, file), "");
    // Dot parts are resolved first: "/a/./b/../c" is "/a/c", so two steps up from "/a/x/y" lead to
    // "/a" and then down to c.
    EXPECT_EQ(relativePath(URL::fileURLWithPath("/a/./b/../c", false), URL::fileURLWithPath("/a/x/y", true)), "../../c");
    EXPECT_EQ(relativePath(file, URL::fileURLWithPath("/", true)), "a/b/c/d.txt");

    auto web = URL::URLWithString("https://example.com/a/b");
    ASSERT_TRUE(web);
    EXPECT_EQ(relativePath(*web, file), std::nullopt);
    EXPECT_EQ(relativePath(file, *web), std::nullopt);
    // A relative file URL has the current folder as its base.
    EXPECT_EQ(relativePath(URL::fileURLWithPath("docs/a.txt", false), file), std::nullopt);
}

TEST(PathTests, ResolvedFileSystemPathFollowsLinks) {
    testsupport::TemporaryDirectory tree;
    auto target = tree.writeFile("real/target.txt", "x");
    std::filesystem::create_symlink(target, tree / "link.txt");
    // The expected path is resolved as well, since the temporary directory may itself be reached
    // through a link.
    auto canonical = std::filesystem::canonical(target).string();

    EXPECT_EQ(resolvedFileSystemPath(tree / "link.txt"), canonical);
    EXPECT_EQ(resolvedFileSystemPath(tree / "real/../real/target.txt"), canonical);
    // A path that does not exist cannot be resolved and comes back unchanged.
    EXPECT_EQ(resolvedFileSystemPath(tree / "missing.txt"), tree / "missing.txt");
}

} // namespace
} // namespace qo
