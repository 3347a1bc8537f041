/*
 * Checks the defaults store against real files in a temporary folder: one instance writes, and a
 * fresh one on the same path reads, so that a value held in memory alone cannot pass for a saved
 * one. The fixture supplies the path and gathers what the store reports, which lets a test count
 * the messages and look for a path in them. Failures come from odd file contents, from permission
 * bits, or from InjectedOpen, which stands in for open(2) in the whole process while it lives. The
 * last test starts this same binary as a child that writes without end, kills it repeatedly and
 * decodes what is left.
 */
#include "Foundation/NSUserDefaults.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this; the kill test passes these entries on to its
// child.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparisons need. A
// file that cannot be opened gives an empty string, not an error.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class UserDefaultsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters in place, so it needs a writable
        // buffer, and the folder's path is taken from that buffer afterwards.
        std::string pattern = (fs::temp_directory_path() / "defaults-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The folder "nested" is not made here: the store has to create it at its first write, and
        // a test that puts a file there by hand must create it first.
        file = folder / "nested" / "defaults.json";
        NSUserDefaults::setReporter([this](const std::string& message) { reports.push_back(message); });
    }
    void TearDown() override {
        // The reporter is shared by all stores and its lambda holds this fixture, so it is taken
        // out before the fixture goes away.
        NSUserDefaults::setReporter(nullptr);
        fs::remove_all(folder);
    }

    fs::path folder;
    fs::path file;
    std::vector<std::string> reports;
};

struct Observer : NSObject {
    std::vector<NSKeyValueChangeDictionary> changes;
    void observeValueForKeyPath(const std::optional<std::string>&, NSObject*,
                                const std::optional<NSKeyValueChangeDictionary>& change, void*) override {
        // A notice without a change dictionary is kept as an empty one, so the size of the list is
        // the number of notices.
        changes.push_back(change.value_or(NSKeyValueChangeDictionary{}));
    }
};

TEST_F(UserDefaultsFile, EveryValueKindReadsBackAfterARestart) {
    AnyDictionary nested{{Any::string("name"), Any::string("x")}, {Any::string("sizes"), Any(std::vector<int>{1, 2})}};
    // A user's dictionary may have a key that looks like one of the tags the file format uses for
    // values such as data; it must come back as a dictionary, not as a date.
    AnyDictionary tagLike{{Any::string("$date"), Any::integer(3)}};
    // The values are chosen for what JSON alone would lose: 2.0 could return as the integer 2,
    // minus infinity has no JSON number, and data and dates have no JSON type.
    const std::map<std::string, Any> values{
        {"bool", Any::boolean(true)},
        {"int", Any::integer(-42)},
        {"real", Any::real(2.0)},
        {"fraction", Any::real(0.1)},
        {"infinite", Any::real(-INFINITY)},
        {"text", Any::string("Grüße \"quoted\"\n")},
        {"data", Any::data(Data{0, 1, 254, 255})},
        {"date", Any::date(Date(123456.75))},
        {"array", Any::array({Any::string("a"), Any::integer(1), Any::boolean(false)})},
        {"dictionary", Any::dictionary(nested)},
        {"tagLike", Any::dictionary(tagLike)},
    };
    {
        // The inner scope ends this store before the file is opened again, as a restart of the
        // program would.
        NSUserDefaults defaults(file);
        for (const auto& [key, value] : values) defaults.setObject(value, key);
    }
    NSUserDefaults reopened(file);
    for (const auto& [key, value] : values) {
        Any read = reopened.objectForKey(key);
        // The kind is checked apart from the value, so a real 2.0 that came back as the integer 2
        // fails here even if the two should compare equal.
        EXPECT_EQ(read.kind(), value.kind()) << key;
        EXPECT_EQ(read, value) << key;
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(UserDefaultsFile, TypedReadsFollowThePlatform) {
    // A store without a path serves here because nothing has to outlive it.
    NSUserDefaults defaults(std::nullopt);
    defaults.setObject(Any::integer(7), "int");
    defaults.setObject(Any::real(2.5), "real");
    defaults.setObject(Any::string("12"), "numericText");
    defaults.setObject(Any::string("YES"), "yes");
    defaults.setObject(Any::string("word"), "word");
    defaults.setObject(Any::array({}), "array");

    // A missing key reads as zero, false or no value, depending on the type asked for; none of
    // these reads throws.
    EXPECT_EQ(defaults.integerForKey("missing"), 0);
    EXPECT_FALSE(defaults.boolForKey("missing"));
    EXPECT_EQ(defaults.stringForKey("missing"), std::nullopt);

    // Numbers turn into text, and text into numbers where it is one: 2.5 reads as the integer 2,
    // "12" as 12 and "word" as 0. Containers are not converted, so an array has no string form.
    EXPECT_EQ(defaults.stringForKey("int"), "7");
    EXPECT_EQ(defaults.stringForKey("real"), "2.5");
    EXPECT_EQ(defaults.stringForKey("array"), std::nullopt);
    EXPECT_EQ(defaults.integerForKey("real"), 2);
    EXPECT_EQ(defaults.integerForKey("numericText"), 12);
    EXPECT_EQ(defaults.integerForKey("word"), 0);
    EXPECT_TRUE(defaults.boolForKey("int"));
    EXPECT_TRUE(defaults.boolForKey("yes"));
    EXPECT_FALSE(defaults.boolForKey("word"));
    EXPECT_EQ(defaults.dataForKey("word"), std::nullopt);
    // An empty array that was stored is told apart from no array at all.
    EXPECT_EQ(defaults.arrayForKey("array"), AnyArray{});
    EXPECT_EQ(defaults.dictionaryForKey("array"), std::nullopt);
}

TEST_F(UserDefaultsFile, URLsReadBackInTheirOwnForm) {
    NSUserDefaults defaults(std::nullopt);
    defaults.setURL(URL::URLWithString("https://example.org/a?b=1"), "web");
    defaults.setURL(URL::fileURLWithPath("/tmp/some file.xib"), "file");
    defaults.setObject(Any::string("/tmp/plain.xib"), "path");

    EXPECT_EQ(defaults.URLForKey("web")->absoluteString(), "https://example.org/a?b=1");
    EXPECT_EQ(defaults.URLForKey("file")->path(), "/tmp/some file.xib");
    // A plain string that holds a path reads as a file URL, although it was not stored with
    // setURL.
    EXPECT_EQ(defaults.URLForKey("path")->path(), "/tmp/plain.xib");
    // Setting no URL removes the key; it does not leave an empty value behind.
    defaults.setURL(std::nullopt, "web");
    EXPECT_TRUE(defaults.objectForKey("web").isNull());
}

TEST_F(UserDefaultsFile, ArgumentsOverrideAndRegisteredValuesFillIn) {
    {
        NSUserDefaults defaults(file);
        defaults.setObject(Any::string("stored"), "qo.ondrix.beta.xib");
    }
    // The first element is the program's own name. After it, "-key value" gives a pair for this
    // instance, while "--other x" must not create a key named "-other".
    NSUserDefaults defaults(file, {"/usr/bin/ondrix", "-qo.ondrix.beta.xib", "/tmp/a.xib", "--other", "x"});
    // The same key now has three values: "/tmp/a.xib" from the arguments, "stored" from the file
    // and "registered" from here. The argument wins, and the registered value serves only keys
    // that have neither of the others.
    defaults.registerDefaults({{"NSApplicationCrashOnExceptions", Any::boolean(true)}, {"qo.ondrix.beta.xib", Any::string("registered")}});

    EXPECT_EQ(defaults.stringForKey("qo.ondrix.beta.xib"), "/tmp/a.xib");
    EXPECT_TRUE(defaults.boolForKey("NSApplicationCrashOnExceptions"));
    EXPECT_TRUE(defaults.objectForKey("-other").isNull());

    // This write makes the store save its file while arguments and registered values are in force.
    // The reopened store then shows that neither went to disk: the key still reads "stored".
    defaults.setObject(Any::integer(1), "written");
    NSUserDefaults reopened(file);
    EXPECT_EQ(reopened.stringForKey("qo.ondrix.beta.xib"), "stored");
    EXPECT_TRUE(reopened.objectForKey("NSApplicationCrashOnExceptions").isNull());
}

TEST_F(UserDefaultsFile, WritesAndRemovalsNotifyTheirKey) {
    auto defaults = std::make_shared<NSUserDefaults>(std::nullopt);
    Observer observer;
    int context = 0;
    defaults->addObserver(observer, "key", NSKeyValueObservingOptionNew, &context);

    defaults->setObject(Any::integer(1), "key");
    // Writing an equal value again still notifies. With the removal that makes three notices for
    // "key"; the write to "other" reaches nobody.
    defaults->setObject(Any::integer(1), "key");
    defaults->setObject(Any::integer(2), "other");
    defaults->removeObjectForKey("key");
    // The observer is a local that is destroyed before the store, so it has to be taken off first,
    // with the same context it was added with.
    defaults->removeObserver(observer, "key", &context);

    ASSERT_EQ(observer.changes.size(), 3u);
    EXPECT_EQ(observer.changes[0].at(NSKeyValueChangeNewKey), Any::integer(1));
    EXPECT_EQ(observer.changes[1].at(NSKeyValueChangeNewKey), Any::integer(1));
    // A removal has no new value, so the entry is absent from the change and not present as a
    // null.
    EXPECT_FALSE(observer.changes[2].contains(NSKeyValueChangeNewKey));
}

TEST_F(UserDefaultsFile, TwoWritersKeepEachOthersKeys) {
    // Both stores open before the file exists, so neither has seen the other's keys. A save that
    // wrote just its own memory would drop "fromFirst" at the second write and "fromSecond" at the
    // third.
    auto first = std::make_shared<NSUserDefaults>(file);
    NSUserDefaults second(file);
    Observer observer;
    int context = 0;
    first->addObserver(observer, "fromSecond", NSKeyValueObservingOptionNew, &context);

    first->setObject(Any::string("a"), "fromFirst");
    second.setObject(Any::string("b"), "fromSecond");
    first->setObject(Any::string("c"), "fromFirstAgain");
    first->removeObserver(observer, "fromSecond", &context);

    NSUserDefaults reader(file);
    EXPECT_EQ(reader.stringForKey("fromFirst"), "a");
    EXPECT_EQ(reader.stringForKey("fromSecond"), "b");
    EXPECT_EQ(reader.stringForKey("fromFirstAgain"), "c");
    // The first store picked up the other writer's key at its next write, and said so.
    EXPECT_EQ(first->stringForKey("fromSecond"), "b");
    EXPECT_EQ(observer.changes.size(), 1u);
}

// The files next to the defaults file whose name starts with "defaults.json.unreadable-".
std::vector<fs::path> asideCopies(const fs::path& file) {
    // The folder must exist, since directory_iterator throws otherwise, and entries come in no set
    // order; callers check the number of copies before they use the first.
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".unreadable-"))
            copies.push_back(entry.path());
    return copies;
}

// Opens through open(2) except for the calls the test wants to fail.
struct InjectedOpen {
    // The function returns 0 to let a call through, or the errno value that the call should fail
    // with. The opener is one for the process, so two of these must not overlap: the end of either
    // one restores the plain open.
    explicit InjectedOpen(std::function<int(const char* path, int flags)> fail) {
        foundation_detail::setDefaultsFileOpener([fail = std::move(fail)](const char* path, int flags) {
            if (int error = fail(path, flags)) {
                errno = error;
                return -1;
            }
            // The mode matters only when the flags create a file; open ignores it otherwise.
            return ::open(path, flags, 0600);
        });
    }
    ~InjectedOpen() { foundation_detail::setDefaultsFileOpener(nullptr); }
};

// Reads are told from writes by O_CREAT alone, so this holds as long as the store opens its output
// with that flag. A write without it would count as a read.
bool isRead(int flags) { return (flags & O_CREAT) == 0; }

TEST_F(UserDefaultsFile, AFileThatCannotBeReadIsKeptAsideByteForByteAndNeverWrittenOver) {
    struct Case {
        const char* name;
        std::string contents;
        // Removes the right to read the file; none when the contents alone make it unreadable.
        std::function<std::unique_ptr<InjectedOpen>()> deny;
    };
    const std::vector<Case> cases = {
        {"truncated JSON", "{\"fontSize\": 13, \"recent\": [1, 2", {}},
        {"invalid UTF-8", "{\"name\": \"caf\xe9\"}\n", {}},
        {"hand-edited, not an object", "[\"fontSize\", 13]\n", {}},
        {"nested 100,000 deep", "{\"fontSize\": " + std::string(100000, '[') + std::string(100000, ']') + "}", {}},
        {"no permission (injected)", "{\"fontSize\": 13}\n",
         [this] {
             return std::make_unique<InjectedOpen>([path = file.string()](const char* opened, int flags) {
                 // Fails only reads of the defaults file itself, and only while it is there. Once
                 // the store has moved it aside, the path gives the usual "not found", and writes
                 // and other paths go through.
                 return isRead(flags) && path == opened && fs::exists(path) ? EACCES : 0;
             });
         }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case starts in an empty folder with no reports, so the one copy and the one message
        // counted below belong to it.
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << testCase.contents;
        reports.clear();
        {
            // Created before the store and destroyed after it, so the denial covers both the first
            // read and the reading that a write may do.
            auto denied = testCase.deny ? testCase.deny() : nullptr;
            NSUserDefaults defaults(file);
            // Contents that cannot be read do not stop the store from opening; the key just has no
            // value, and the next write succeeds into a new file.
            EXPECT_TRUE(defaults.objectForKey("fontSize").isNull());
            EXPECT_TRUE(defaults.setObject(Any::integer(1), "fresh"));
        }
        auto copies = asideCopies(file);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readText(copies[0]), testCase.contents);
        ASSERT_EQ(reports.size(), 1u);
        // The message has to name the copy, since that is how a user finds the old settings again.
        EXPECT_NE(reports[0].find(copies[0].string()), std::string::npos) << reports[0];
        NSUserDefaults reopened(file);
        EXPECT_EQ(reopened.integerForKey("fresh"), 1);
    }
}

// What is not a regular file of at most 16 MiB is never read: a pipe would hold the start for ever, a link to
// a device would read on without end. It is set aside as it is (the pipe, the link) with one report.
TEST_F(UserDefaultsFile, AFileThatIsNotARegularOneWithinTheBoundIsSetAsideWithoutWaiting) {
    struct Case {
        const char* name;
        std::function<void()> make;
        // Part of the expected message. It shows which rule refused the file, for instance the
        // size and not the contents.
        const char* reason;
        std::function<bool(const fs::path& aside)> isAsIt;
    };
    // The checks on the copy look at the entry itself and do not follow it: symlink_status sees
    // the link, where status would see the device. The large file has 17 << 20 = 17,825,792 bytes,
    // against a bound of 16,777,216.
    const std::vector<Case> cases = {
        {"a pipe nobody writes to", [this] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file",
         [](const fs::path& aside) { return fs::is_fifo(fs::symlink_status(aside)); }},
        {"a link to /dev/zero", [this] { fs::create_symlink("/dev/zero", file); }, "not a regular file",
         [](const fs::path& aside) { return fs::is_symlink(aside) && fs::read_symlink(aside) == "/dev/zero"; }},
        {"17 MiB",
         [this] {
             std::ofstream(file) << "{}";
             fs::resize_file(file, 17 << 20);
         },
         "larger than 16 MiB",
         [](const fs::path& aside) { return fs::file_size(aside) == 17u << 20; }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        testCase.make();
        reports.clear();
        {
            NSUserDefaults defaults(file);
            EXPECT_TRUE(defaults.setObject(Any::integer(1), "fresh"));
        }
        auto copies = asideCopies(file);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(testCase.isAsIt(copies[0]));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(testCase.reason), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(copies[0].string()), std::string::npos) << reports[0];
        // Again without following links: the path must now hold a regular file of its own, not a
        // link that leads to one.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(NSUserDefaults(file).integerForKey("fresh"), 1);
    }
}

// Settings kept elsewhere (with a user's other files) and linked in: the link stays, its target gets the values,
// replaced whole beside itself. A target that cannot be written is said, and nothing replaces the link.
TEST_F(UserDefaultsFile, AFileThatIsALinkIsWrittenThroughToItsTarget) {
    const fs::path kept = folder / "dotfiles" / "ondrix.json";
    fs::create_directories(kept.parent_path());
    fs::create_directories(file.parent_path());
    std::ofstream(kept) << "{\"fontSize\": 13}\n";
    // A relative target is resolved from the folder of the link, here "nested", so it leads to
    // "dotfiles" beside it and not to a place below the working directory.
    fs::create_symlink("../dotfiles/ondrix.json", file);
    {
        NSUserDefaults defaults(file);
        EXPECT_EQ(defaults.integerForKey("fontSize"), 13);
        EXPECT_TRUE(defaults.setObject(Any::string("Menlo"), "fontName"));
    }
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(fs::read_symlink(file), "../dotfiles/ondrix.json");
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(kept.parent_path())) beside.push_back(entry.path().filename());
    EXPECT_EQ(beside, std::vector<std::string>{"ondrix.json"}) << "no temporary file is left";
    // Opened by the target's own path, so the values are shown to be in the linked file, with the
    // old size kept next to the new name.
    NSUserDefaults reopened(kept);
    EXPECT_EQ(reopened.integerForKey("fontSize"), 13);
    EXPECT_EQ(reopened.stringForKey("fontName"), "Menlo");
    EXPECT_TRUE(reports.empty());

    // A link into a folder that is not there: the write fails and says where it would have gone.
    fs::remove(file);
    fs::create_symlink(folder / "gone" / "ondrix.json", file);
    {
        NSUserDefaults defaults(file);
        EXPECT_FALSE(defaults.setObject(Any::integer(15), "fontSize"));
    }
    EXPECT_TRUE(fs::is_symlink(file));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find((folder / "gone" / "ondrix.json").string()), std::string::npos) << reports[0];
}

// Under root the permission bits bind nobody, so only another user sees this variant.
TEST_F(UserDefaultsFile, AFileWithoutReadPermissionIsKeptAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads the file whatever its mode; the injected variant covers it";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{\"fontSize\": 13}\n";
    fs::permissions(file, fs::perms::none);
    NSUserDefaults defaults(file);
    EXPECT_TRUE(defaults.setObject(Any::integer(1), "fresh"));
    auto copies = asideCopies(file);
    ASSERT_EQ(copies.size(), 1u);
    // The copy is still without read permission, as the original was, so the test grants it before
    // comparing the bytes.
    fs::permissions(copies[0], fs::perms::owner_read);
    EXPECT_EQ(readText(copies[0]), "{\"fontSize\": 13}\n");
}

// A process out of descriptors says nothing about the file: it is read again, not taken as empty.
TEST_F(UserDefaultsFile, AShortageOfDescriptorsIsWaitedOutAndNeverTakenAsAnEmptyFile) {
    { NSUserDefaults(file).setObject(Any::integer(13), "fontSize"); }
    const std::string written = readText(file);
    {
        int failures = 1;
        // The first read finds failures at 1 and gets EMFILE; the next finds 0 and goes through.
        // Writes are tested first and so do not use up the one failure.
        InjectedOpen once([&](const char*, int flags) { return isRead(flags) && failures-- > 0 ? EMFILE : 0; });
        NSUserDefaults defaults(file);
        EXPECT_EQ(defaults.integerForKey("fontSize"), 13);
    }
    EXPECT_TRUE(reports.empty());

    // A shortage that lasts: the file is left alone and no write replaces it until it can be read.
    std::optional<NSUserDefaults> defaults;
    {
        // The store is kept in an optional outside this block so that it outlives the shortage and
        // can write again afterwards.
        InjectedOpen always([](const char*, int flags) { return isRead(flags) ? EMFILE : 0; });
        defaults.emplace(file);
        // The write reports failure, yet the value stays in memory and can be read; isUnsaved is
        // what tells it from one that is on disk.
        EXPECT_FALSE(defaults->setObject(Any::string("Menlo"), "fontName"));
        EXPECT_EQ(defaults->stringForKey("fontName"), "Menlo");
        EXPECT_TRUE(defaults->isUnsaved("fontName"));
    }
    EXPECT_EQ(readText(file), written);
    EXPECT_TRUE(asideCopies(file).empty());
    // The next write that succeeds also carries the value left over from before, and joins both
    // with the size that was in the file all along.
    EXPECT_TRUE(defaults->setObject(Any::boolean(true), "wraps"));
    EXPECT_FALSE(defaults->isUnsaved("fontName"));
    NSUserDefaults reopened(file);
    EXPECT_EQ(reopened.integerForKey("fontSize"), 13);
    EXPECT_EQ(reopened.stringForKey("fontName"), "Menlo");
    EXPECT_TRUE(reopened.boolForKey("wraps"));
}

TEST_F(UserDefaultsFile, AWriteThatCannotReachTheDiskFailsAndIsWrittenWithTheNextOne) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<InjectedOpen>()> makeReadOnly;
        std::function<void()> restore;
    };
    const fs::path folderOfFile = file.parent_path();
    // Each case makes the folder unwritable in its own way and undoes it. The injected one fails
    // every open that creates a file with EROFS, and ends with its object, so its restore is
    // empty.
    const std::vector<Case> cases = {
        {"read-only folder (injected)",
         [] { return std::make_unique<InjectedOpen>([](const char*, int flags) { return isRead(flags) ? 0 : EROFS; }); },
         [] {}},
        // Under root the folder's mode binds nobody; only another user runs this variant.
        {"read-only folder (mode)",
         [folderOfFile]() -> std::unique_ptr<InjectedOpen> {
             // Read and search without write: the file can still be read, but no new file can be
             // made beside it.
             fs::permissions(folderOfFile, fs::perms::owner_read | fs::perms::owner_exec);
             return nullptr;
         },
         [folderOfFile] { fs::permissions(folderOfFile, fs::perms::owner_all); }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (std::string(testCase.name).ends_with("(mode)") && ::geteuid() == 0) continue;
        fs::remove_all(folderOfFile);
        reports.clear();
        auto defaults = std::make_shared<NSUserDefaults>(file);
        ASSERT_TRUE(defaults->setObject(Any::integer(13), "fontSize"));
        const std::string before = readText(file);

        // Observers hear of the value with the failure: the key reads as unsaved during the notice.
        struct UnsavedObserver : NSObject {
            // The observer holds the store so that it can ask for the key's state from within the
            // notice, which is the moment under test.
            std::shared_ptr<NSUserDefaults> defaults;
            std::vector<std::pair<Any, bool>> notices;
            void observeValueForKeyPath(const std::optional<std::string>&, NSObject*,
                                        const std::optional<NSKeyValueChangeDictionary>& change, void*) override {
                notices.emplace_back(change->count(NSKeyValueChangeNewKey) ? change->at(NSKeyValueChangeNewKey) : Any(),
                                     defaults->isUnsaved("fontSize"));
            }
        } observer;
        observer.defaults = defaults;
        int context = 0;
        defaults->addObserver(observer, "fontSize", NSKeyValueObservingOptionNew, &context);
        {
            auto readOnly = testCase.makeReadOnly();
            // Two writes fail but one report is expected for both: a lasting failure is not
            // repeated at each write.
            EXPECT_FALSE(defaults->setObject(Any::integer(15), "fontSize"));
            EXPECT_FALSE(defaults->setObject(Any::string("Menlo"), "fontName"));
            testCase.restore();
        }
        EXPECT_EQ(readText(file), before);
        EXPECT_EQ(defaults->integerForKey("fontSize"), 15);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("not saved"), std::string::npos) << reports[0];

        EXPECT_TRUE(defaults->setObject(Any::boolean(true), "wraps"));
        defaults->removeObserver(observer, "fontSize", &context);
        // One notice in all: 13 was set before the observer was added, and the later save of 15 is
        // no change of value. The true records that 15 was unsaved when it was announced.
        EXPECT_EQ(observer.notices, (std::vector<std::pair<Any, bool>>{{Any::integer(15), true}}));
        EXPECT_FALSE(defaults->isUnsaved("fontSize"));
        EXPECT_EQ(reports.size(), 2u);
        NSUserDefaults reopened(file);
        EXPECT_EQ(reopened.integerForKey("fontSize"), 15);
        EXPECT_EQ(reopened.stringForKey("fontName"), "Menlo");
        EXPECT_TRUE(reopened.boolForKey("wraps"));
    }
}

TEST_F(UserDefaultsFile, ValuesTheStoreCannotHoldAreRejected) {
    NSUserDefaults defaults(std::nullopt);
    // A type of the test's own, which the store has no way to write. The comparison lets it be
    // held in an Any.
    struct Opaque {
        bool operator==(const Opaque&) const = default;
    };
    EXPECT_THROW(defaults.setObject(Any(Opaque{}), "object"), NSUserDefaults::InvalidValue);
    // The dictionary sits inside an array, so the check has to go down into containers. Its key is
    // an integer, and keys in a JSON object are strings.
    AnyDictionary numericKeys{{Any::integer(1), Any::string("one")}};
    EXPECT_THROW(defaults.setObject(Any::array({Any::dictionary(numericKeys)}), "nested"), NSUserDefaults::InvalidValue);
    // A refused value leaves nothing behind under its key.
    EXPECT_TRUE(defaults.objectForKey("nested").isNull());
}

TEST(UserDefaultsDecoding, RejectsWhatTheEncoderNeverWrites) {
    // Among these are a top level that is no object, a null value, a "$data" whose text does not
    // decode and a tag that is not known. Each must throw, because the store treats a file it
    // cannot decode as unreadable and keeps it.
    for (const char* text : {"[]", "{\"a\": null}", "{\"a\": {\"$data\": \"@@\"}}", "{\"a\": {\"$unknown\": 1}}", ""})
        EXPECT_THROW(foundation_detail::decodeDefaults(text), std::runtime_error) << text;
}

// Run by the kill test as a child process: writes until killed.
TEST(UserDefaultsWriterChild, WritesUntilKilled) {
    const char* path = std::getenv("ONDRIX_DEFAULTS_WRITER");
    if (!path) GTEST_SKIP() << "runs only as the kill test's child";
    // Braces are needed: with round brackets this line would declare a function.
    NSUserDefaults defaults{fs::path(path)};
    std::string big(20000, 'x');
    for (std::int64_t round = 0;; ++round) {
        defaults.setObject(Any::integer(round), "round");
        // Fifty keys of about 20,000 characters bring the file to about 1 MB, so a write takes
        // long enough for a kill to land inside it. Round 57 overwrites "key7", so the size stays
        // bounded.
        defaults.setObject(Any::string(big + std::to_string(round)), "key" + std::to_string(round % 50));
    }
}

TEST_F(UserDefaultsFile, AWriterKilledAtAnyMomentLeavesAReadableFile) {
    fs::create_directories(file.parent_path());
    std::string variable = "ONDRIX_DEFAULTS_WRITER=" + file.string();
    std::vector<char*> environment;
    // These are pointers, not copies: the strings, and the variable added behind them, must live
    // until the last child has been started. The null at the end closes the list.
    for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
    environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=UserDefaultsWriterChild.*";
    char* arguments[] = {self.data(), filter.data(), nullptr};

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // A fixed seed gives the same delays in each run, though where a kill lands still depends on
    // the machine.
    std::mt19937 random(12345);
    std::int64_t lastRound = -1;
    // The counter hides kill(2) inside the loop, which is why the call below is written with a
    // leading "::".
    for (int kill = 0; kill < 20; ++kill) {
        pid_t child = 0;
        ASSERT_EQ(::posix_spawn(&child, self.c_str(), &quiet, nullptr, arguments, environment.data()), 0);
        // A slow start (a loaded machine, a sanitized build) must not end every writer before its first write.
        for (int wait = 0; kill == 0 && !fs::exists(file) && wait < 1000; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Between 20 and 79 ms, so that the kills fall at different points of a write.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 60));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
        // A later round does not wait for the file, and a writer killed before its first write
        // leaves none.
        if (!fs::exists(file)) continue;
        std::map<std::string, Any> domain;
        // Decoded directly and not through a store, which would set a broken file aside, go on,
        // and so hide the damage.
        ASSERT_NO_THROW(domain = foundation_detail::decodeDefaults(readText(file))) << "after kill " << kill;
        if (auto round = domain["round"].intValue()) lastRound = *round;
    }
    posix_spawn_file_actions_destroy(&quiet);
    EXPECT_GE(lastRound, 0) << "the writer never completed a write";
    EXPECT_TRUE(reports.empty());

    // A killed writer's temporary file is cleared by the next store opened on the file.
    NSUserDefaults reopened(file);
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".defaults.json.")) << entry.path();
}

}  // namespace
