/*
 * Checks a tree of file system items against real files on disk: listing order, loading, paths,
 * the registry of live items, renames, reflection and the change list that refresh() returns. Each
 * test fills a fresh temporary directory, creates a root item on or below it and compares what the
 * tree reports with what was written. Most change tests alter the disk under an expanded tree and
 * then call refresh(), which brings the children up to date and describes the difference by index.
 * Several checks compare shared pointers, because a surviving file must keep its item object.
 */
#include "vynFS/FileSystemItem.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using qo::CFileSystemItem;
using qo::CRootFileSystemItem;

namespace {

std::vector<std::string> names(const CFileSystemItem& item)
{
    std::vector<std::string> result;
    for (const auto& child : item.children) result.push_back(child->pathComponent());
    return result;
}

// Searches only the children already loaded and gives null when the name is absent, so load or
// expand the item before dereferencing the result.
std::shared_ptr<qo::CChildFileSystemItem> child(const CFileSystemItem& item, const std::string& name)
{
    for (const auto& each : item.children)
        if (each->pathComponent() == name) return each;
    return nullptr;
}

using Names = std::vector<std::string>;

} // namespace

TEST(FileSystemItem, ExpandsInPlainNameOrder)
{
    qo::test::TempDirectory dir;
    for (auto name : {"a.txt", "B.txt", "file10", "file2", ".hidden"}) dir.file(name);
    dir.directory("sub");
    auto root = CRootFileSystemItem::create(dir.path(), FileManager::defaultManager());
    EXPECT_TRUE(root->isRoot());
    EXPECT_EQ(root->relativePath(), "/");

    ASSERT_TRUE(root->expand());
    // Plain code order, with no case folding or number sorting: "." comes before "B", "B" before
    // "a", and "file10" before "file2" because "1" is less than "2".
    EXPECT_EQ(names(*root), (Names{".hidden", "B.txt", "a.txt", "file10", "file2", "sub"}));
    EXPECT_TRUE(root->isChildrenLoaded);
    // A second expand() has nothing left to do and reports false.
    EXPECT_FALSE(root->expand());
    // Six children plus the root itself.
    EXPECT_EQ(root->allFileSystemItems().size(), 7u);

    auto file = child(*root, "file2");
    EXPECT_FALSE(file->expand());
    EXPECT_FALSE(file->isChildrenLoaded);
    EXPECT_EQ(file->attributes.resourceLocalizedName, "file2");
    EXPECT_EQ(file->attributes.resourceFileSize, 0);

    auto sub = child(*root, "sub");
    EXPECT_TRUE(sub->isDirectory());
    EXPECT_TRUE(sub->url.hasDirectoryPath());
    // True means that the directory was expanded, even though the listing found nothing.
    EXPECT_TRUE(sub->expand());
    EXPECT_TRUE(sub->children.empty());
}

// A byte order puts the decomposed "e\u0301z" before "f"; by NFC code points it follows "\u00E9a".
TEST(FileSystemItem, CanonicallyEquivalentNamesSortTogether)
{
    // The literals are split before "a" and "b" because those letters are hex digits and would
    // otherwise be read as part of the escape; "z" is not one and can follow directly.
    const std::string precomposedA = "\xC3\xA9" "a", decomposedZ = "e\xCC\x81z", decomposedB = "e\xCC\x81" "b";
    qo::test::TempDirectory dir;
    for (const auto& name : {std::string("f"), precomposedA, decomposedZ}) dir.file(name);
    auto root = CRootFileSystemItem::create(dir.path(), FileManager::defaultManager());
    ASSERT_TRUE(root->expand());
    EXPECT_EQ(names(*root), (Names{"f", precomposedA, decomposedZ}));

    dir.file(decomposedB);
    auto changes = root->refresh();
    // The index counts in the new order: "f" is 0, precomposedA 1, the new name 2, and decomposedZ
    // moves to 3.
    EXPECT_EQ(changes.added, (std::vector<std::size_t>{2}));
    EXPECT_EQ(names(*root), (Names{"f", precomposedA, decomposedB, decomposedZ}));
}

TEST(FileSystemItem, MissingDirectoryListsEmpty)
{
    qo::test::TempDirectory dir;
    auto root = CRootFileSystemItem::create(dir.path() + "/gone", FileManager::defaultManager());
    EXPECT_FALSE(root->isExists());
    EXPECT_TRUE(root->loadChildren().empty());
}

TEST(FileSystemItem, PathsParentsAndTopLevelItems)
{
    qo::test::TempDirectory dir;
    dir.directory("x");
    dir.file("x/y");
    dir.file("z");
    auto root = CRootFileSystemItem::create(dir.path(), FileManager::defaultManager());

    // A path outside the root is refused. The root's own path succeeds without loading anything,
    // since no level has to be opened to reach it.
    EXPECT_FALSE(root->loadChildren("/elsewhere"));
    EXPECT_FALSE(root->isChildrenLoaded);
    EXPECT_TRUE(root->loadChildren(dir.path()));
    EXPECT_FALSE(root->isChildrenLoaded);
    // Loading towards a deep path fills the children of each directory on the way, here the root
    // and "x", but leaves the root unexpanded.
    EXPECT_TRUE(root->loadChildren(dir.path() + "/x/y"));
    EXPECT_FALSE(root->isExpanded);

    auto x = child(*root, "x");
    auto y = child(*x, "y");
    auto z = child(*root, "z");
    ASSERT_TRUE(x && y && z);
    EXPECT_EQ(y->relativePath(), "/x/y");
    // The root is not counted as a parent: "y" has only "x", and "x" has none. Both flag values
    // agree here.
    for (bool flag : {false, true}) {
        auto parents = y->allParents(flag);
        ASSERT_EQ(parents.size(), 1u);
        EXPECT_EQ(parents[0], x);
        EXPECT_TRUE(x->allParents(flag).empty());
    }
    // "y" is dropped because its ancestor "x" is in the same list; given alone, as below, it
    // stays.
    auto top = CFileSystemItem::topLevelItems({x, y, z}, false);
    EXPECT_EQ(top, (std::vector<std::shared_ptr<CFileSystemItem>>{x, z}));
    EXPECT_EQ(CFileSystemItem::topLevelItems({y}, false).size(), 1u);
}

TEST(FileSystemItem, RegistryDropsReleasedItems)
{
    qo::test::TempDirectory dir;
    dir.file("a");
    dir.file("b");
    auto root = CRootFileSystemItem::create(dir.path(), FileManager::defaultManager());
    // The two calls return separate item objects for the same files, and the caller's vectors are
    // what keeps them alive.
    auto kept = root->loadChildren();
    auto released = root->loadChildren();
    root->registerItems({kept[0], released[1]});
    // Frees the registered item for "b". The registry does not own its items, so only the root and
    // the one still held in kept are reported.
    released.clear();
    EXPECT_EQ(root->allFileSystemItems(), (std::vector<std::shared_ptr<CFileSystemItem>>{root, kept[0]}));
    // After an empty registration the stored list has shed the expired entry. Only kept[0] is left
    // in it, as allFileSystemItems() adds the root itself.
    root->registerItems({});
    EXPECT_EQ(root->_allFileSystemItems.size(), 1u);
}

TEST(FileSystemItem, RenameRefusesUnsafeNamesAndExistingTargets)
{
    // The tree sits one level down so that "../x" would land inside our own folder.
    qo::test::TempDirectory outer;
    const std::string top = outer.path() + "/top";
    std::filesystem::create_directory(top);
    for (const char* name : {"a", "b"})
        std::ofstream(top + "/" + name) << name;
    auto root = CRootFileSystemItem::create(top, FileManager::defaultManager());
    root->expand();
    auto a = child(*root, "a");
    // The explicit length 3 keeps the zero byte inside the last name; without it the string would
    // end after "x".
    for (const std::string& name : Names{"", ".", "..", "../x", "a/b", std::string("x\0y", 3)}) {
        EXPECT_THROW(a->rename(name), CFileSystemItem::InvalidNameError) << name;
        // The name must be checked before an identity is written, so that a refused rename leaves
        // the file untouched.
        EXPECT_FALSE(a->id().value()) << "identity written for " << name;
    }
    EXPECT_FALSE(std::filesystem::exists(outer.path() + "/x"));
    EXPECT_TRUE(std::filesystem::exists(top + "/a"));
    // An existing target makes the rename fail instead of being replaced, and the source stays in
    // place.
    EXPECT_ANY_THROW(a->rename("b"));
    EXPECT_TRUE(std::filesystem::exists(top + "/a"));

    a->remove();
    EXPECT_FALSE(std::filesystem::exists(top + "/a"));
}

TEST(ChangeList, NotExpandedOrUnchanged)
{
    qo::test::TempDirectory dir;
    dir.file("a");
    auto root = CRootFileSystemItem::create(dir.path(), FileManager::defaultManager());
    // Refreshing an item whose children were never loaded still names its parent but does not load
    // them.
    auto changes = root->refresh();
    EXPECT_EQ(changes.parent, root);
    EXPECT_FALSE(root->isChildrenLoaded);

    root->expand();
    // A copy of the pointers, so the comparison below proves that refresh() kept the same objects
    // and did not build equal ones.
    auto before = root->children;
    changes = root->refresh();
    EXPECT_TRUE(changes.added.empty() && changes.deleted.empty() && changes.updated.empty() && changes.moved.empty());
    EXPECT_EQ(root->children, before);

    dir.file("a", "grown");
    changes = root->refresh();
    ASSERT_EQ(changes.updated.size(), 1u);
    // The existing item is updated in place: the pointer taken before the refresh now shows the
    // five bytes of "grown".
    EXPECT_EQ(changes.updated[0], before[0]);
    EXPECT_EQ(before[0]->attributes.resourceFileSize, 5);
    EXPECT_TRUE(changes.added.empty() && changes.deleted.empty() && changes.moved.empty());
}

TEST(ChangeList, DeletionsAndInsertions)
{
    qo::test::TempDirectory dir;
    for (auto name : {"a", "b", "c"}) dir.file(name);
    auto root = CRootFileSystemItem::create(dir.path(), FileManager::defaultManager());
    root->expand();
    auto b = child(*root, "b");

    std::filesystem::remove(dir.path() + "/a");
    dir.file("d");
    auto changes = root->refresh();
    // Deleted indices refer to the old list and added ones to the new: "a" was 0 in a, b, c, and
    // "d" is 2 in b, c, d.
    EXPECT_EQ(changes.deleted, (std::vector<std::size_t>{0}));
    EXPECT_EQ(changes.added, (std::vector<std::size_t>{2}));
    EXPECT_EQ(changes.deletedPaths, (Names{dir.path() + "/a"}));
    EXPECT_EQ(names(*root), (Names{"b", "c", "d"}));
    EXPECT_EQ(child(*root, "b"), b);
    auto registered = root->allFileSystemItems();
    // The root, "b", "c" and "d": refresh() registers the new item, and the deleted one is no
    // longer reported.
    EXPECT_EQ(registered.size(), 4u);
    EXPECT_TRUE(std::any_of(registered.begin(), registered.end(), [&](auto& item) { return item->path() == dir.path() + "/d"; }));
}

TEST(ChangeList, RenameShowsAsOneMove)
{
    qo::test::TempDirectory dir;
    QO_NEED_USER_XATTRS(dir);
    for (auto name : {"a", "m", "z"}) dir.file(name);
    auto root = CRootFileSystemItem::create(dir.path(), FileManager::defaultManager());
    root->expand();
    auto a = child(*root, "a");
    auto oldURL = a->url;
    a->rename("y");
    // rename() changes the disk only; the item keeps its old URL until the parent is refreshed.
    EXPECT_EQ(a->url, oldURL);

    auto changes = root->refresh();
    EXPECT_TRUE(changes.added.empty());
    EXPECT_TRUE(changes.deleted.empty());
    ASSERT_EQ(changes.moved.size(), 1u);
    const auto& move = changes.moved[0];
    EXPECT_EQ(move.item, a);
    EXPECT_EQ(move.from, oldURL);
    EXPECT_EQ(a->path(), dir.path() + "/y");
    // fromIndex counts in the old list a, m, z and toIndex in the new list m, y, z.
    EXPECT_EQ(move.fromIndex, 0u);
    EXPECT_EQ(move.toIndex, 1u);
    EXPECT_EQ(root->children[1], a);

    // A new item built from the path alone reads the same identity, so it is stored with the file
    // and not just in the item object.
    auto fresh = CRootFileSystemItem::create(dir.path() + "/y", FileManager::defaultManager());
    EXPECT_TRUE(fresh->id() == a->id());
}

TEST(ChangeList, RenameWithoutIdentityIsDeleteAndInsert)
{
    qo::test::TempDirectory dir;
    dir.file("a");
    auto root = CRootFileSystemItem::create(dir.path(), FileManager::defaultManager());
    root->expand();
    // Renamed past the item's own rename(), so no identity was written to link the two names. Both
    // indices are 0, one in the old list and one in the new.
    std::filesystem::rename(dir.path() + "/a", dir.path() + "/b");
    auto changes = root->refresh();
    EXPECT_EQ(changes.deleted, (std::vector<std::size_t>{0}));
    EXPECT_EQ(changes.added, (std::vector<std::size_t>{0}));
    EXPECT_TRUE(changes.moved.empty());
}

TEST(FileSystemItem, ReflectionShowsChildrenRelativeToTheirRootWhileItExists)
{
    qo::test::TempDirectory dir;
    dir.file("a");
    dir.directory("sub");
    dir.file("sub/b");
    auto root = CRootFileSystemItem::create(dir.path(), FileManager::defaultManager());
    ASSERT_TRUE(root->expand());
    auto sub = child(*root, "sub");
    ASSERT_TRUE(sub->expand());

    auto labelled = [](const Mirror& mirror) {
        std::vector<std::string> labels;
        for (const auto& item : mirror.children()) labels.push_back(item.label.value_or(""));
        return labels;
    };
    auto childPaths = [](const Mirror& mirror) {
        std::vector<std::string> paths;
        // Relies on "children" being the last entry of the mirror, holding an array of strings.
        for (const auto& path : *mirror.children().back().value.arrayValue()) paths.push_back(*path.stringValue());
        return paths;
    };
    Mirror mirror = root->customMirror();
    EXPECT_EQ(labelled(mirror), (Names{"path", "isDirectory", "isExpanded", "id", "isChildrenLoaded", "children"}));
    EXPECT_EQ(*mirror.children()[0].value.stringValue(), root->path());
    EXPECT_EQ(mirror.children()[1].value.boolValue(), true);
    EXPECT_EQ(mirror.children()[2].value.boolValue(), true);
    EXPECT_EQ(*mirror.children()[3].value.stringValue(), root->id().description());
    EXPECT_EQ(mirror.children()[4].value.boolValue(), true);
    EXPECT_EQ(childPaths(mirror), (Names{"/a", "/sub"}));
    EXPECT_EQ(childPaths(sub->customMirror()), (Names{"/sub/b"}));

    // Drops the last owner of the root; "sub" does not keep it alive. With no root to be relative
    // to, the mirror falls back to full paths.
    root.reset();
    EXPECT_EQ(childPaths(sub->customMirror()), (Names{sub->children.at(0)->path()}));
    EXPECT_TRUE(sub->children.at(0)->path().ends_with("/sub/b"));
}
