/*
 * Runs the file manager against real folders, a fresh temporary one for each test, and looks at
 * the results through the file system or the manager's own listing. Failures are reported in three
 * ways: creation returns false or an error number per file, enumeration returns null, and copy,
 * move and remove throw NSError. Several tests also check what a call leaves behind, since a stray
 * temporary or a half-done move would not show in its result.
 */
#include "Foundation/FileManager.h"

#include "Foundation/NSError.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace {

using List = std::vector<std::string>;

const FileManager& fm() { return *FileManager::defaultManager(); }

// Drains the enumerator, so it can be walked only once; the items keep the order in which they
// were delivered.
std::vector<std::string> walk(NSDirectoryEnumerator& enumerator) {
    List items;
    while (auto item = enumerator.nextObject()) items.push_back(*item);
    return items;
}

TEST(FileManagerTests, EnumeratorListsLinksWithoutEnteringThem) {
    testsupport::TemporaryDirectory tree;
    tree.writeFile("b/inner.txt", "x");
    tree.writeFile("a.txt", "x");
    // The link leads to a folder with a file in it, so following it would add "c-link/inner.txt"
    // to the list.
    std::filesystem::create_directory_symlink(tree / "b", tree / "c-link");
    auto enumerator = fm().enumeratorAtPath(tree.path());
    ASSERT_TRUE(enumerator);
    EXPECT_EQ(walk(*enumerator), (List{"a.txt", "b", "b/inner.txt", "c-link"}));
    // A plain file and a missing path both give null, not an enumerator that ends at once.
    EXPECT_EQ(fm().enumeratorAtPath(tree / "a.txt"), nullptr);
    EXPECT_EQ(fm().enumeratorAtPath(tree / "missing"), nullptr);
}

TEST(FileManagerTests, CreatedFilesTakeTheUsualModeAndReplaceAtomically) {
    testsupport::TemporaryDirectory tree;
    auto path = tree.writeFile("f.txt", "old");
    ASSERT_TRUE(fm().createFileAtPath(path, Data("new")));
    EXPECT_EQ(tree.readFile("f.txt"), "new");
    // The word struct is needed, because a function of the same name hides the type.
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask can be read only by setting it, so it is set to 0 and put back at once. It belongs
    // to the whole process: a file made by another thread in between would miss it.
    mode_t mask = umask(0);
    umask(mask);
    // With the common mask 022 this expects 0644.
    EXPECT_EQ(info.st_mode & 0777, 0666u & ~mask);
    EXPECT_EQ(fm().contentsOfDirectoryAtPath(tree.path()), List{"f.txt"});

    // A name at the length limit still fits beside its temporary sibling.
    auto longName = std::string(255, 'n');
    EXPECT_TRUE(fm().createFileAtPath(tree / longName, Data("x")));
    // The parent folder is not created on the way, so the call fails.
    EXPECT_FALSE(fm().createFileAtPath(tree / "missing/f.txt", std::nullopt));
}

// More files than are written in one group, one of them replacing a file, one in a folder that does not
// exist and one over a folder: each good file is written, each bad one reported, and no temporary is left.
TEST(FileManagerTests, FilesCreatedTogetherAreEachWrittenOrReportedAndLeaveNoTemporaries) {
    testsupport::TemporaryDirectory tree;
    tree.writeFile("f3.txt", "old");
    std::filesystem::create_directory(tree / "folder");
    std::vector<std::string> texts;
    // All texts are stored before any view of them is taken. The views below point into these
    // strings, and a vector that grew later could move them and leave the views dangling.
    for (int i = 0; i < 70; ++i) texts.push_back("text " + std::to_string(i));
    std::vector<std::pair<std::string, std::string_view>> files;
    for (int i = 0; i < 70; ++i) files.emplace_back(tree / ("f" + std::to_string(i) + ".txt"), texts[std::size_t(i)]);
    files[5].first = tree / "missing/f5.txt";
    files[66].first = tree / "folder";
    const auto errors = fm().createFilesAtPaths(files);
    ASSERT_EQ(errors.size(), files.size());
    // The errors stand in the order of the files, with 0 for a file that was written.
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].first);
        if (i == 5) {
            EXPECT_EQ(errors[i], ENOENT);
        } else if (i == 66) {
            // Only some error is required here, while the missing folder above must give exactly
            // ENOENT.
            EXPECT_NE(errors[i], 0);
        } else {
            EXPECT_EQ(errors[i], 0);
            EXPECT_EQ(tree.readFile("f" + std::to_string(i) + ".txt"), texts[i]);
        }
    }
    const auto names = fm().contentsOfDirectoryAtPath(tree.path());
    // Of the 70 paths two fail, and f3.txt is replaced rather than added, which leaves 68 files.
    EXPECT_EQ(names.size(), 68u + 1u) << "68 files and the folder";
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const auto& name) { return name.starts_with(".tmp-"); }));
    // The failed write over the folder must not have put anything inside it.
    EXPECT_TRUE(fm().contentsOfDirectoryAtPath(tree / "folder").empty());
    EXPECT_TRUE(fm().createFilesAtPaths({}).empty());
}

TEST(FileManagerTests, CopyAndMoveRefuseAnExistingDestination) {
    testsupport::TemporaryDirectory tree;
    tree.writeFile("tree/x/y.txt", "y");
    tree.writeFile("other.txt", "o");
    fm().copyItemAtPath(tree / "tree", tree / "copy");
    EXPECT_EQ(tree.readFile("copy/x/y.txt"), "y");
    try {
        // A file over an existing folder is refused; it is neither merged nor placed inside.
        fm().copyItemAtPath(tree / "other.txt", tree / "copy");
        FAIL() << "no error";
    } catch (const NSError& error) {
        EXPECT_EQ(error.code(), NSFileWriteFileExistsError);
    }
    EXPECT_THROW(fm().moveItemAtPath(tree / "other.txt", tree / "copy"), NSError);
    // This move also proves that the refused one left its source in place.
    fm().moveItemAtPath(tree / "other.txt", tree / "moved.txt");
    EXPECT_FALSE(fm().fileExistsAtPath(tree / "other.txt"));

    // The folder still has contents, so removal has to go down through them.
    fm().removeItemAtPath(tree / "copy");
    EXPECT_FALSE(fm().fileExistsAtPath(tree / "copy"));
    try {
        fm().removeItemAtPath(tree / "copy");
        FAIL() << "no error";
    } catch (const NSError& error) {
        EXPECT_EQ(error.code(), NSFileNoSuchFileError);
        // The error carries the path as it was given, which lets a caller name the item.
        EXPECT_EQ(error.userInfo().at(NSFilePathErrorKey), tree / "copy");
    }
}

TEST(FileManagerTests, ItemReplacementFolderIsFreshBesideTheItem) {
    testsupport::TemporaryDirectory tree;
    auto first = fm().URLForDirectory(NSItemReplacementDirectory, NSUserDomainMask,
                                      URL::fileURLWithPath(tree.path(), true), true);
    // The same arguments a second time must give another folder, so two replacements cannot
    // collide.
    auto second = fm().URLForDirectory(NSItemReplacementDirectory, NSUserDomainMask,
                                       URL::fileURLWithPath(tree.path(), true), true);
    EXPECT_NE(first, second);
    bool isDirectory = false;
    EXPECT_TRUE(fm().fileExistsAtPath(first.path(), isDirectory) && isDirectory);
    EXPECT_TRUE(fm().contentsOfDirectoryAtPath(first.path()).empty());
    fm().removeItemAtPath(first.path());
    fm().removeItemAtPath(second.path());
    // A domain mask with the raw value 2 gives an empty list here, not an error.
    EXPECT_TRUE(fm().URLsForDirectory(NSCachesDirectory, static_cast<NSSearchPathDomainMask>(2)).empty());
}

} // namespace
