#include "Foundation/URL.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(URLTests, FileURLsFromPaths) {
    auto file = URL::fileURLWithPath("/tmp/a b/c.txt", false);
    EXPECT_TRUE(file.isFileURL());
    EXPECT_EQ(file.absoluteString(), "file:///tmp/a%20b/c.txt");
    EXPECT_EQ(file.path(), "/tmp/a b/c.txt");
    EXPECT_EQ(file.baseURL(), nullptr);
    EXPECT_FALSE(file.hasDirectoryPath());

    auto folder = URL::fileURLWithPath("/tmp//x", true);
    EXPECT_EQ(folder.absoluteString(), "file:///tmp/x/");
    EXPECT_EQ(folder.path(), "/tmp/x");
    EXPECT_EQ(folder.appendingPathComponent("y.txt").path(), "/tmp/x/y.txt");
    EXPECT_EQ(folder.deletingLastPathComponent().absoluteString(), "file:///tmp/");
    EXPECT_EQ(URL::fileURLWithPath("/", std::nullopt).path(), "/");
}

TEST(URLTests, ExistingFoldersAndRelativePaths) {
    testsupport::TemporaryDirectory tree;
    tree.makeDirectory("folder");
    EXPECT_TRUE(URL::fileURLWithPath(tree / "folder").hasDirectoryPath());
    EXPECT_FALSE(URL::fileURLWithPath(tree / "missing").hasDirectoryPath());

    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    auto relative = URL::fileURLWithPath("docs/../a.txt", false);
    ASSERT_NE(relative.baseURL(), nullptr);
    EXPECT_EQ(relative.relativeString(), "docs/../a.txt");
    EXPECT_EQ(relative.path(), std::string(cwd) + "/a.txt");
}

TEST(URLTests, TextIsParsedAndResolved) {
    auto web = URL::URLWithString("https://example.com:8080/a/b?q=1#top");
    ASSERT_TRUE(web);
    EXPECT_FALSE(web->isFileURL());
    EXPECT_EQ(web->scheme(), "https");
    EXPECT_EQ(web->host(), "example.com");
    EXPECT_EQ(web->path(), "/a/b");

    EXPECT_EQ(URL::URLWithString("not a url"), std::nullopt);
    EXPECT_EQ(URL::URLWithString("bad%zzescape"), std::nullopt);
    EXPECT_EQ(URL::URLWithString(""), std::nullopt);

    const std::pair<const char*, const char*> cases[] = {
        {"c/d", "https://example.com/a/c/d"},  {"../x", "https://example.com/x"},
        {"/root", "https://example.com/root"}, {"?q", "https://example.com/a/b?q"},
        {"//other.org/p", "https://other.org/p"}, {"ftp://h/p", "ftp://h/p"},
    };
    auto base = URL::URLWithString("https://example.com/a/b");
    for (auto [reference, expected] : cases) {
        auto url = URL::URLWithString(reference, base);
        ASSERT_TRUE(url) << reference;
        EXPECT_EQ(url->absoluteString(), expected) << reference;
    }
}

TEST(URLTests, StandardizedRemovesDotSegments) {
    auto url = URL::fileURLWithPath("/a/./b/../c/d.txt", false);
    EXPECT_EQ(url.path(), "/a/./b/../c/d.txt");
    EXPECT_EQ(url.standardized().path(), "/a/c/d.txt");
    using List = std::vector<std::string>;
    EXPECT_EQ(url.standardized().pathComponents(), (List{"/", "a", "c", "d.txt"}));
    EXPECT_EQ(URL::fileURLWithPath("/a/b/", true).pathComponents(), (List{"/", "a", "b"}));
    EXPECT_EQ(URL::fileURLWithPath("/a/b", true), URL::fileURLWithPath("/a/b/", std::nullopt));
}

TEST(URLTests, WithoutUserInfoLeavesOnlyWhatMayBeLogged) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://ann:secret@collector.example/c", "https://collector.example/c"},
        {"https://ann@collector.example:8443/c?q=1", "https://collector.example:8443/c?q=1"},
        {"http://a@b:p@ss@127.0.0.1:6521", "http://127.0.0.1:6521"},
        {"//ann:secret@host/x", "//host/x"},
        // An "@" after the authority belongs to the path or the query.
        {"https://host/@ann?to=a@b", "https://host/@ann?to=a@b"},
        {"mailto:ann@example.org", "mailto:ann@example.org"},
        {"not a url ann:secret@x", "not a url ann:secret@x"},
        {"", ""},
    };
    for (const auto& [address, logged] : cases) EXPECT_EQ(withoutUserInfo(address), logged) << address;
}
