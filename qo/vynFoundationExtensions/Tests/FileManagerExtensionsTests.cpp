/*
 * Tests file checks, folder listings, recursive walks, writing, copying, extended attributes and
 * the standard folder locations against the real file system. Most tests start from the same small
 * tree in a temporary folder and compare paths or file contents after each call. Failure tests
 * lower the process's file size limit to imitate a full disk, then check that earlier files
 * survive and no partial ones are left behind. The location tests change environment variables or
 * the user id, so they put them back or work in a child process.
 */
#include "vynFoundationExtensions/Dir.h"
#include "vynFoundationExtensions/FileManagerExtensions.h"
#include "vynFoundationExtensions/FileManagerWrappers.h"
#include "vynFoundationExtensions/QORFileManager.h"

#include "Foundation/NSError.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>

namespace qo {
namespace {

using List = std::vector<std::string>;

const FileManagerPtr& fm() { return FileManager::defaultManager(); }

Data bytes(std::string_view text) { return Data(text); }

// a.txt, b.swift, sub/c.txt, sub/deep/d.txt, empty/
class FileTree : public ::testing::Test {
protected:
    void SetUp() override {
        tree.writeFile("a.txt", "a");
        tree.writeFile("b.swift", "b");
        tree.writeFile("sub/c.txt", "c");
        tree.writeFile("sub/deep/d.txt", "d");
        tree.makeDirectory("empty");
    }
    testsupport::TemporaryDirectory tree;
};

// Makes writes of regular files above the limit fail, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write returns an error instead, and that is what the tests need.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

TEST_F(FileTree, ExistenceTellsFoldersFromFiles) {
    struct Case {
        std::string path;
        bool directory, regular;
    } cases[] = {{tree / "sub", true, false}, {tree / "a.txt", false, true}, {tree / "missing", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(directoryExists(fm(), c.path), c.directory) << c.path;
        EXPECT_EQ(regularFileExists(fm(), c.path), c.regular) << c.path;
        // Dir stands for a folder only, so for the regular file a.txt it must say that it doesn't
        // exist.
        EXPECT_EQ(Dir(c.path).exists(), c.directory) << c.path;
        auto url = URL::fileURLWithPath(c.path);
        EXPECT_EQ(fileExists(fm(), url), c.directory || c.regular) << c.path;
        EXPECT_EQ(directoryExists(fm(), url), c.directory) << c.path;
        EXPECT_EQ(regularFileExists(fm(), url), c.regular) << c.path;
    }
}

// The filter sees bare names and the filtered listings return them bare, while Dir returns each
// name joined to its own path. The expected lists are in sorted order.
TEST_F(FileTree, ListingsFilterNamesAndJoinPaths) {
    auto txt = [](const std::string& name) { return name.ends_with(".txt"); };
    EXPECT_EQ(contentsOfDirectory(fm(), tree.path(), txt), List{"a.txt"});
    EXPECT_EQ(QORFileManager(fm()).contentsOfDirectory(tree / "sub", txt), List{"c.txt"});

    Dir dir(tree.path());
    EXPECT_EQ(dir.contents(), (List{tree / "a.txt", tree / "b.swift", tree / "empty", tree / "sub"}));
    EXPECT_EQ(dir.directories(), (List{tree / "empty", tree / "sub"}));
    EXPECT_EQ(dir.files(), (List{tree / "a.txt", tree / "b.swift"}));

    Dir empty(tree / "empty");
    EXPECT_EQ(empty.contents(), List{});
    EXPECT_EQ(contentsOfDirectory(fm(), empty.path, [](const std::string&) { return true; }), List{});
}

TEST_F(FileTree, ListingAMissingFolderThrowsThePlatformError) {
    try {
        Dir(tree / "missing").contents();
        FAIL() << "no error";
    } catch (const NSError& error) {
        EXPECT_EQ(error.domain(), NSCocoaErrorDomain);
        EXPECT_EQ(error.code(), NSFileReadNoSuchFileError);
    }
    // A regular file can't be listed either, so it throws just as a missing folder does.
    EXPECT_THROW(contentsOfDirectory(fm(), tree / "a.txt", [](const std::string&) { return true; }), NSError);
}

// The flag decides what a rejected folder means for its contents. With false only the folder
// itself is dropped and the walk still enters it; with true all below it is dropped too.
TEST_F(FileTree, WalksPruneRejectedFolders) {
    auto all = [](const std::string&) { return true; };
    auto notSub = [](const std::string& p) { return p != "sub"; };
    EXPECT_EQ(subpaths(fm(), tree.path(), false, all),
              (List{"a.txt", "b.swift", "empty", "sub", "sub/c.txt", "sub/deep", "sub/deep/d.txt"}));
    // The filter gets the path relative to the start, so it rejects exactly "sub" but accepts
    // "sub/c.txt", which shows up although its folder doesn't.
    EXPECT_EQ(subpaths(fm(), tree.path(), false, notSub),
              (List{"a.txt", "b.swift", "empty", "sub/c.txt", "sub/deep", "sub/deep/d.txt"}));
    EXPECT_EQ(subpaths(fm(), tree.path(), true, notSub), (List{"a.txt", "b.swift", "empty"}));

    using Status = QORFileManager::Status;
    // Shows the two refusals side by side. Rejecting sub hides it but still walks into it, so
    // sub/c.txt is found. Skipping the descendants of sub/deep hides that folder and also
    // sub/deep/d.txt, even though its name ends in .txt.
    auto status = [](const std::string& p) {
        if (p == "sub/deep") return Status::skipDescendants;
        if (p == "sub") return Status::reject;
        return QORFileManager::statusAccepting(p.ends_with(".txt"));
    };
    EXPECT_EQ(subpaths(fm(), tree.path(), status), (List{"a.txt", "sub/c.txt"}));
}

TEST_F(FileTree, PredicatesFilterListingsAndWalks) {
    auto txt = NSPredicate::predicateWithFormat("SELF MATCHES %@", {Any(".*\\.txt")});
    EXPECT_EQ(contentsOfDirectory(fm(), tree.path(), *txt), List{"a.txt"});
    // MATCHES has to cover the whole string, so this pattern accepts only paths without a slash.
    auto topLevel = NSPredicate::predicateWithFormat("SELF MATCHES %@", {Any("[^/]*")});
    EXPECT_EQ(subpaths(fm(), tree.path(), true, topLevel.get()), (List{"a.txt", "b.swift", "empty", "sub"}));
    // The pattern rejects the folder sub itself, so the deeper files are found only because the
    // flag is false here.
    EXPECT_EQ(subpaths(fm(), tree.path(), false, txt.get()), (List{"a.txt", "sub/c.txt", "sub/deep/d.txt"}));
    // Without a predicate each path is accepted, and paths are relative to the folder where the
    // walk starts, hence c.txt and not sub/c.txt.
    EXPECT_EQ(subpaths(fm(), tree / "sub", true, nullptr), (List{"c.txt", "deep", "deep/d.txt"}));
}

// Unlike a listing, which throws, a walk over a missing folder or a regular file ends quietly with
// an empty list.
TEST_F(FileTree, WalksOfEmptyOrMissingFoldersGiveNothing) {
    auto all = [](const std::string&) { return true; };
    EXPECT_EQ(subpaths(fm(), tree / "empty", false, all), List{});
    EXPECT_EQ(subpaths(fm(), tree / "missing", true, all), List{});
    EXPECT_EQ(subpaths(fm(), tree / "a.txt", false, all), List{});
}

TEST_F(FileTree, WriteMakesFoldersAndReplacesFiles) {
    write(fm(), bytes("new"), tree / "a.txt", false);
    EXPECT_EQ(tree.readFile("a.txt"), "new");

    write(fm(), bytes("deep"), tree / "x/y/z.txt", true);
    EXPECT_EQ(tree.readFile("x/y/z.txt"), "deep");

    // Missing data is not an error: it creates a file of zero length.
    write(fm(), std::nullopt, URL::fileURLWithPath(tree / "none.txt"), false);
    EXPECT_TRUE(regularFileExists(fm(), tree / "none.txt"));
    EXPECT_EQ(tree.readFile("none.txt"), "");

    // The last argument decides whether missing parent folders are made. With false the write
    // throws, and not even the first folder of the path may appear.
    EXPECT_THROW(write(fm(), bytes("x"), tree / "p/q/r.txt", false), NSError);
    EXPECT_FALSE(directoryExists(fm(), tree / "p"));
}

TEST_F(FileTree, WriteOverAFolderFailsAndKeepsIt) {
    try {
        write(fm(), bytes("x"), tree / "sub", false);
        FAIL() << "no error";
    } catch (const FileManager::Error& error) {
        EXPECT_EQ(error.kind(), FileManager::Error::Kind::unableToCreateFile);
        EXPECT_EQ(error.path(), tree / "sub");
    }
    // The folder must not have been removed to make room for the file, so its content is checked
    // as well.
    EXPECT_EQ(tree.readFile("sub/c.txt"), "c");
}

TEST_F(FileTree, AFailedWriteKeepsTheEarlierFile) {
    {
        // The text is 22 bytes long and the limit is 4, so the write has to break off midway. The
        // inner block restores the limit before the checks that follow.
        FileSizeLimit limit(4);
        EXPECT_THROW(write(fm(), bytes("longer than four bytes"), tree / "a.txt", false), FileManager::Error);
    }
    EXPECT_EQ(tree.readFile("a.txt"), "a");
    // The listing shows that the broken write left no temporary or partial file beside the
    // original.
    EXPECT_EQ(Dir(tree.path()).files(), (List{tree / "a.txt", tree / "b.swift"}));
}

TEST_F(FileTree, MakeFileSetsPermissionsAndReportsFailure) {
    makeFile(fm(), tree / "private.log", bytes("x"), {{FileAttributeKey::posixPermissions, 0600}});
    struct stat info {};
    ASSERT_EQ(stat((tree / "private.log").c_str(), &info), 0);
    // The mask strips the file type bits from the mode, which leaves just the permissions to
    // compare.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Making a file doesn't create its parent folder, so this throws.
    EXPECT_THROW(makeFile(fm(), URL::fileURLWithPath(tree / "missing/f.txt"), std::nullopt), FileManager::Error);
}

TEST_F(FileTree, CopyReplacesFilesAndWholeFolders) {
    copyItemReplacing(fm(), tree / "b.swift", tree / "a.txt");
    EXPECT_EQ(tree.readFile("a.txt"), "b");

    // The destination is a folder with content; the copy replaces all of it with a single file
    // rather than placing the file inside.
    copyItemReplacing(fm(), tree / "b.swift", tree / "sub");
    EXPECT_TRUE(regularFileExists(fm(), tree / "sub"));
    EXPECT_EQ(tree.readFile("sub"), "b");

    // The parents new and new/parents don't exist yet and are created by the copy, with no flag
    // needed for it.
    copyItemReplacing(fm(), tree / "empty", tree / "new/parents/empty-copy");
    EXPECT_TRUE(directoryExists(fm(), tree / "new/parents/empty-copy"));

    EXPECT_EQ(Dir(tree.path()).contents(),
              (List{tree / "a.txt", tree / "b.swift", tree / "empty", tree / "new", tree / "sub"}));
}

TEST_F(FileTree, AFailedCopyKeepsTheDestination) {
    EXPECT_THROW(copyItemReplacing(fm(), tree / "missing", tree / "a.txt"), NSError);
    EXPECT_EQ(tree.readFile("a.txt"), "a");
    {
        // This has to come before the limit is set, as its 100 bytes are above the 10 allowed. The
        // copy then fails on size while the source itself is complete.
        tree.writeFile("big.txt", std::string(100, 'x'));
        FileSizeLimit limit(10);
        EXPECT_THROW(copyItemReplacing(fm(), tree / "big.txt", tree / "sub"), NSError);
    }
    // The old folder must still be whole, down to its deepest file, so it can't have been removed
    // before the copy succeeded.
    EXPECT_EQ(tree.readFile("sub/deep/d.txt"), "d");
    EXPECT_EQ(Dir(tree.path()).contents(),
              (List{tree / "a.txt", tree / "b.swift", tree / "big.txt", tree / "empty", tree / "sub"}));
}

TEST_F(FileTree, ThrowingReadNamesThePath) {
    EXPECT_EQ(asThrowing(fm()).contents(tree / "a.txt"), bytes("a"));
    try {
        asThrowing(fm()).contents(tree / "missing");
        FAIL() << "no error";
    } catch (const FileManagerAsThrowing::Error& error) {
        EXPECT_EQ(error.path(), tree / "missing");
    }
}

TEST_F(FileTree, ExtendedAttributesRoundTrip) {
    auto url = URL::fileURLWithPath(tree / "a.txt");
    auto attributes = xattr(fm());
    try {
        attributes.setExtendedAttribute(bytes("blue"), "user.qo.colour", url);
    } catch (const NSError& error) {
        // Some file systems don't support user attributes. That says nothing about the code under
        // test, so the test is skipped; other errors are thrown on and fail it.
        if (error.code() == ENOTSUP) GTEST_SKIP() << "the file system refuses user attributes: " << error.what();
        throw;
    }
    // An attribute with an empty value is still present: it is listed and reads as empty data,
    // while a missing one throws.
    attributes.setExtendedAttribute({}, "user.qo.empty", url);
    EXPECT_EQ(attributes.extendedAttribute("user.qo.colour", url), bytes("blue"));
    EXPECT_EQ(attributes.extendedAttribute("user.qo.empty", url), Data{});
    auto names = attributes.extendedAttributeNames(url);
    // The system doesn't promise an order for attribute names, so they are sorted before
    // comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (List{"user.qo.colour", "user.qo.empty"}));

    attributes.removeExtendedAttribute("user.qo.colour", url);
    attributes.removeExtendedAttribute("user.qo.empty", url);
    EXPECT_EQ(attributes.extendedAttributeNames(url), List{});
    try {
        attributes.extendedAttribute("user.qo.colour", url);
        FAIL() << "no error";
    } catch (const NSError& error) {
        EXPECT_EQ(error.domain(), NSPOSIXErrorDomain);
        // Attribute errors carry the plain errno value in the POSIX domain, and their text is the
        // one strerror gives for it.
        EXPECT_EQ(error.code(), ENODATA);
        EXPECT_EQ(error.localizedDescription(), std::strerror(ENODATA));
    }
    EXPECT_THROW(attributes.removeExtendedAttribute("user.qo.colour", url), NSError);
    EXPECT_THROW(attributes.extendedAttributeNames(URL::fileURLWithPath(tree / "missing")), NSError);
}

TEST(FileManagerLocations, TemporaryFolderIsFreshAndWritable) {
    auto temporary = tmp(fm());
    auto first = temporary.temporaryDirectoryURL();
    auto second = temporary.temporaryDirectoryURL();
    EXPECT_NE(first.path(), second.path());
    EXPECT_TRUE(directoryExists(fm(), first));
    auto file = temporary.temporaryFileURL("note.txt");
    EXPECT_EQ(file.lastPathComponent(), "note.txt");
    EXPECT_FALSE(file.hasDirectoryPath());
    // No parent folders are requested, so this succeeds only if the folder for the file already
    // exists.
    write(fm(), bytes("x"), file, false);
    EXPECT_TRUE(regularFileExists(fm(), file));
    // Each call made a folder of its own, so all three have to be removed, the last one found
    // through the file's parent.
    for (const auto& url : {first, second, file.deletingLastPathComponent()}) fm()->removeItemAtPath(url.path());
}

TEST(FileManagerLocations, StandardFoldersFollowTheUserSettings) {
    setenv("XDG_CACHE_HOME", "/var/tmp/cache-home", 1);
    // Only an absolute path counts in this variable. The relative one is passed over, and the
    // folder falls back to .local/share in the home folder.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(cachesDirectoryURL().path(), "/var/tmp/cache-home");
    EXPECT_EQ(applicationSupportDirectoryURL().path(), homeDirectoryPath() + "/.local/share");
    EXPECT_EQ(documentsDirectoryURL().path(), homeDirectoryPath() + "/Documents");
    EXPECT_EQ(libraryDirectoryURL().path(), homeDirectoryPath() + "/.local");
    unsetenv("XDG_CACHE_HOME");
    unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(cachesDirectoryURL().hasDirectoryPath());
}

TEST(FileManagerLocations, RealHomeComesFromTheUserDatabase) {
    const char* saved = std::getenv("HOME");
    // The text is copied because the pointer from getenv may no longer be valid after setenv
    // changes the same variable.
    std::string previous = saved ? saved : "";
    setenv("HOME", "/somewhere/else", 1);
    EXPECT_EQ(homeDirectoryPath(), "/somewhere/else");
    // HOME now points elsewhere, so a different answer shows that this lookup doesn't rely on the
    // environment.
    auto real = realHomeDirectoryPath();
    ASSERT_TRUE(real);
    EXPECT_NE(*real, "/somewhere/else");
    // A variable that wasn't set before is removed again rather than left as an empty string.
    if (saved) setenv("HOME", previous.c_str(), 1);
    else unsetenv("HOME");
}

TEST(FileManagerLocations, RealHomeIsNoneForAUserWithoutAnEntry) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to take a user id that has no entry";
    // Giving up root through setuid can't be undone, so it happens in a child process and the test
    // program keeps its rights.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The exit code carries the result to the parent: 0 if no home was found, 1 if one was, 2
        // if the user id couldn't be changed. _exit skips the exit handlers and buffered output
        // that the child inherited from the test program.
        if (setuid(54321) != 0) _exit(2);
        _exit(realHomeDirectoryPath() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this must hold before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace qo
