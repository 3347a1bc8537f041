/*
 * Exercises the settings classes against a fresh in-memory store and checks both what they return
 * and what lies under the raw storage key. Notices are mostly counted in plain local integers,
 * which works because handlers run inside the write; the queue test needs promises instead. Two
 * tests replace the store with one backed by a temporary file, to see values survive a new store
 * object and to see failed writes reported. The store and the key prefix are shared by the whole
 * process, so the fixture sets them before each test.
 */
#include "vynSettings/QORInMemorySettingsProperty.h"
#include "vynSettings/Settings.h"
#include "vynSettings/SettingsProperty.h"

#include "vynTypes/AppId.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace qo {
namespace {

// Each test starts with the prefix "qor" and an empty in-memory standard store.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
        // The result is dropped: the call makes the one-time setup happen here and not in the
        // middle of a test.
        settingsStore();
        // A fixed prefix lets the tests spell out storage keys such as "qor@flag".
        AppId::setOverridePrefix("qor");
    }
    void TearDown() override { AppId::setOverridePrefix(std::nullopt); }

    // Reads without any conversion or default, so a missing key shows as a null Any.
    static Any stored(const std::string& storageKey) { return settingsStore()->objectForKey(storageKey); }
};

// Has no content because the observer tests need only its address and lifetime.
struct Target {};

TEST_F(SettingsTest, StorageKeysJoinPrefixGroupAndName)
{
    EXPECT_EQ(SettingsKey("fontSize").storageKey(), "qor@fontSize");
    EXPECT_EQ(SettingsKey("isTrackingEnabled", "analytics").storageKey(), "qor-analytics@isTrackingEnabled");
    // Dots and spaces in the group and the name are kept as they are, unlike the dots of an app
    // id, which become dashes further down.
    EXPECT_EQ(SettingsKey("a.b c", "g.h").storageKey(), "qor-g.h@a.b c");
    // The implicit conversion from a literal is what lets other tests pass "key" where a
    // SettingsKey is expected.
    SettingsKey literal = "fontSize";
    EXPECT_EQ(literal.storageKey(), SettingsKey("fontSize", std::nullopt).storageKey());
    auto shared = AppId::shared();
    // The override has to go first, or the prefix would still be "qor" and not come from the new
    // AppId.
    AppId::setOverridePrefix(std::nullopt);
    AppId::setShared(std::make_shared<AppId>("qo.ondrix.app"));
    EXPECT_EQ(SettingsKey("fontSize").storageKey(), "qo-ondrix-app@fontSize");
    // The shared AppId outlives the test, so the former one is put back.
    AppId::setShared(shared);
}

TEST_F(SettingsTest, SettingsPropertyWritesItsDefaultWhenItFindsNoneOfItsType)
{
    Settings settings;
    int notices = 0;
    settings.observe("flag", false, [&] { ++notices; });
    SettingsProperty<bool> flag("flag", std::nullopt, false);

    // Even this read notifies: it finds nothing, writes false to the store, and the observer
    // counts that write.
    EXPECT_FALSE(flag.wrappedValue());
    EXPECT_EQ(stored("qor@flag"), Any::boolean(false));
    EXPECT_EQ(notices, 1);

    // A value of another type is treated like a missing one and is overwritten by the default on
    // the next read.
    settingsStore()->setObject(Any::string("text"), "qor@flag");
    EXPECT_FALSE(flag.wrappedValue());
    EXPECT_EQ(stored("qor@flag"), Any::boolean(false));

    flag.setWrappedValue(true);
    EXPECT_TRUE(flag.wrappedValue());
    // Resetting removes the key and leaves it absent; the default comes back into the store with
    // the read that follows.
    flag.reset();
    EXPECT_TRUE(stored("qor@flag").isNull());
    EXPECT_FALSE(flag.wrappedValue());
    EXPECT_EQ(stored("qor@flag"), Any::boolean(false));
}

TEST_F(SettingsTest, UserDefaultReadsZeroOrFalseForMissingIntegersAndBooleans)
{
    UserDefault<int> size(SettingsKey("size"), 5);
    UserDefault<bool> enabled(SettingsKey("enabled"), true);
    UserDefault<std::string> name(SettingsKey("name"), "default");

    // The defaults 5 and true are not reached: typedValue returns an optional holding 0 or false,
    // so value_or has nothing to replace. Text can be absent, so its default applies.
    EXPECT_EQ(size.wrappedValue(), 0);
    EXPECT_FALSE(enabled.wrappedValue());
    EXPECT_EQ(name.wrappedValue(), "default");
    // Reading the default left the store untouched, in contrast to SettingsProperty.
    EXPECT_TRUE(stored("qor@name").isNull());

    size.setWrappedValue(9);
    name.setWrappedValue("set");
    EXPECT_EQ(size.wrappedValue(), 9);
    EXPECT_EQ(name.wrappedValue(), "set");
}

TEST_F(SettingsTest, OptionalUserDefaultRemovesOnAbsent)
{
    OptionalUserDefault<std::string> text(SettingsKey("text"));
    OptionalUserDefault<bool> flag(SettingsKey("flag"));
    OptionalUserDefault<Date> date(SettingsKey("date"));

    EXPECT_EQ(text.wrappedValue(), std::nullopt);
    // The optional holds false here; it is not empty, as it is for the text and the date.
    EXPECT_EQ(flag.wrappedValue(), false);
    EXPECT_EQ(date.wrappedValue(), std::nullopt);

    text.setWrappedValue("x");
    date.setWrappedValue(Date(10));
    EXPECT_EQ(text.wrappedValue(), "x");
    EXPECT_EQ(date.wrappedValue(), Date(10));
    text.setWrappedValue(std::nullopt);
    EXPECT_TRUE(stored("qor@text").isNull());
}

TEST_F(SettingsTest, TransformablePropertyMapsThroughItsClosures)
{
    enum class Theme { light, dark };
    std::vector<std::optional<std::string>> seen;
    OptionalTransformableSettingsProperty<Theme, std::string> theme(
        "theme", "appearance",
        [&](const std::optional<std::string>& text) -> std::optional<Theme> {
            // Recording the input shows what the getter was given, which its result alone would
            // not tell.
            seen.push_back(text);
            if (text == "dark")
                return Theme::dark;
            if (text == "light")
                return Theme::light;
            return std::nullopt;
        },
        [](const std::optional<Theme>& value) -> std::optional<std::string> {
            if (value == Theme::dark)
                return "dark";
            return std::nullopt; // light is the absence of a choice
        });
    const std::string key = "qor-appearance@theme";

    EXPECT_EQ(theme.wrappedValue(), std::nullopt);
    settingsStore()->setObject(Any::integer(3), key);
    EXPECT_EQ(theme.wrappedValue(), std::nullopt);
    // The getter ran for both reads. The missing key and the integer 3 both arrive as nullopt,
    // since the property asks for a stored string and does not turn numbers into text.
    EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));

    theme.setWrappedValue(Theme::dark);
    EXPECT_EQ(stored(key), Any::string("dark"));
    EXPECT_EQ(theme.wrappedValue(), Theme::dark);
    // The setter maps light to nullopt, which removes the key, so a later read would give nullopt
    // and not light.
    theme.setWrappedValue(Theme::light);
    EXPECT_TRUE(stored(key).isNull());
}

TEST_F(SettingsTest, InMemoryPropertyLoadsOnceAndFollowsOtherWriters)
{
    Settings settings;
    int notices = 0;
    settings.observe("size", false, [&] { ++notices; });

    // Finding no value, the constructor writes 12, and that write is the one notice counted below.
    QORInMemorySettingsProperty<double> size("size", std::nullopt, 12);
    EXPECT_EQ(size.wrappedValue(), 12);
    EXPECT_EQ(stored("qor@size"), Any::real(12));
    EXPECT_EQ(notices, 1);

    // The key now holds 12, so the default 99 is not used and nothing is written; the count stays
    // at 1.
    QORInMemorySettingsProperty<double> second("size", std::nullopt, 99);
    EXPECT_EQ(second.wrappedValue(), 12);
    EXPECT_EQ(notices, 1);

    SettingsProperty<double> other("size", std::nullopt, 0);
    other.setWrappedValue(14);
    EXPECT_EQ(size.wrappedValue(), 14);

    // Text is no double, so the cache keeps 14 while the store holds "big".
    settingsStore()->setObject(Any::string("big"), "qor@size");
    EXPECT_EQ(size.wrappedValue(), 14);

    // The property suspends its own observer only, so the second property on the same key still
    // hears the write and follows to 16.
    size.setWrappedValue(16);
    EXPECT_EQ(second.wrappedValue(), 16);
    EXPECT_EQ(stored("qor@size"), Any::real(16));
    EXPECT_FALSE(size.observer()->isSuspended());

    // The removal brings no double to either observer. The first property then sets itself to its
    // default 12, while the second keeps its cached 16.
    size.reset();
    EXPECT_TRUE(stored("qor@size").isNull());
    EXPECT_EQ(size.wrappedValue(), 12);
    EXPECT_EQ(second.wrappedValue(), 16);
}

TEST_F(SettingsTest, InMemoryPropertyObserversHoldTheirTargetWeakly)
{
    QORInMemorySettingsProperty<bool> flag("flag", "app", false);
    auto target = std::make_shared<Target>();
    int calls = 0;
    // This observer is separate from the one that feeds the cache, so it hears the property's own
    // writes, during which the cache observer is suspended.
    auto observer = flag.projectedValue().observe<Target>(target, true, [&](const std::shared_ptr<Target>& t) {
        EXPECT_EQ(t.get(), target.get());
        ++calls;
    });
    EXPECT_EQ(calls, 1);

    flag.setWrappedValue(true);
    EXPECT_EQ(calls, 2);

    // The observer is still held; the handler is skipped because its weak pointer can no longer be
    // locked.
    target.reset();
    flag.setWrappedValue(false);
    EXPECT_EQ(calls, 2);

    auto another = std::make_shared<Target>();
    auto released = flag.observe<Target>(another, false, [&](const std::shared_ptr<Target>&) { ++calls; });
    // The target is still alive this time, so the silence that follows comes from releasing the
    // observer.
    released.reset();
    flag.setWrappedValue(true);
    EXPECT_EQ(calls, 2);
}

TEST_F(SettingsTest, ObserversSeeEveryWriteOfTheirKey)
{
    Settings settings;
    int first = 0;
    int second = 0;
    settings.observe("key", true, [&] { ++first; });
    EXPECT_EQ(first, 1);
    settings.observe("key", false, [&] { ++second; });

    Settings::setString("a", "key");
    UserDefault<std::string>(SettingsKey("key"), "").setWrappedValue("b");
    Settings::remove("key");
    Settings::setString("c", "unrelated");

    // One initial call plus two writes and a removal make 4. The second observer had no initial
    // call and ends at 3, and the unrelated key adds to neither.
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(settings.observers().size(), 2u);
}

TEST_F(SettingsTest, NotifyFalseSilencesOnlyTheOwnObservers)
{
    QORInMemorySettingsProperty<CGFloat> cached("scale", std::nullopt, 1);
    Settings settings;
    Settings elsewhere;
    int own = 0;
    int others = 0;
    settings.observe("scale", false, [&] { ++own; });
    elsewhere.observe("scale", false, [&] { ++others; });

    // Silent for the own observers, yet the other Settings object and the cached property hear it,
    // as their observers are not in this object's list.
    settings.setCGFloat(2, "scale", false);
    EXPECT_EQ(own, 0);
    EXPECT_EQ(others, 1);
    EXPECT_EQ(cached.wrappedValue(), 2);
    // The suspension must end with the write, or the notifying write below would go unheard.
    EXPECT_FALSE(settings.observers()[0]->isSuspended());

    settings.setCGFloat(3, "scale", true);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(cached.wrappedValue(), 3);

    // The silent text raises only the others, from 2 to 3. The notifying Boolean after it raises
    // both counts, giving 2 and 4.
    settings.setString("x", "scale", false);
    settings.setBool(true, "scale", true);
    EXPECT_EQ(own, 2);
    EXPECT_EQ(others, 4);
    EXPECT_EQ(Settings::boolFor("scale"), true);
}

TEST_F(SettingsTest, TargetObserversStopWithTheirTarget)
{
    Settings settings;
    auto target = std::make_shared<Target>();
    int calls = 0;
    settings.observe<Target>(target, "key", true, [&](const std::shared_ptr<Target>&) { ++calls; });
    Settings::setBool(true, "key");
    EXPECT_EQ(calls, 2);

    target.reset();
    Settings::setBool(false, "key");
    EXPECT_EQ(calls, 2);
    // The entry outlives its target; what stopped is the call of the handler, not the observer.
    EXPECT_EQ(settings.observers().size(), 1u);
}

TEST_F(SettingsTest, QueuedObserversRunLaterOnTheirQueue)
{
    Settings settings;
    DispatchQueue queue("settings-test");
    auto target = std::make_shared<Target>();
    std::promise<pid_t> called;
    std::atomic<bool> returned = false;
    // Hold the serial queue until observe() has returned, so a queued call cannot race the flag.
    std::promise<void> gate;
    // The block copies what it captures, and a plain future cannot be copied, so a shared one is
    // used.
    auto opened = gate.get_future().share();
    queue.async([opened] { opened.wait(); });
    // The initial call is requested here, but it waits in the queue behind the closed gate. Had it
    // run inside observe(), the flag would still be false and the expectation would fail.
    settings.observe<Target>(target, "key", queue, true, [&](const std::shared_ptr<Target>&) {
        EXPECT_TRUE(returned);
        // A promise takes one value. That suffices because nothing writes the key, so the initial
        // call is the only one.
        called.set_value(::gettid());
    });
    // The flag is set before the gate opens, so the waiting handler is certain to see it.
    returned = true;
    gate.set_value();
    auto future = called.get_future();
    // The time limit turns a lost call into a failure instead of a hang, and the assertion keeps
    // get() below from blocking.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Differing thread ids show that the handler ran off the test's own thread.
    EXPECT_NE(future.get(), ::gettid());
}

TEST_F(SettingsTest, TypedReadsGiveTheirFallbacks)
{
    Settings::setString("text", "key");
    // Text is not parsed or replaced by 0; an integer read of it is absent.
    EXPECT_EQ(Settings::integerFor("key"), std::nullopt);
    Settings::setString(std::nullopt, "key");
    EXPECT_EQ(Settings::stringFor("key"), std::nullopt);
    EXPECT_FALSE(Settings::boolFor("key"));

    Settings::setInteger(5, "number");
    // Text is the lenient read: the integer 5 comes back as "5", while the date and array reads of
    // the same key are absent.
    EXPECT_EQ(Settings::stringFor("number"), "5");
    EXPECT_EQ(Settings::dateFor("number"), std::nullopt);
    EXPECT_EQ(Settings::arrayFor<std::string>("number"), std::nullopt);
    Settings::setArray<int>(std::vector<int>{1, 2}, "list");
    // The element type counts too: a list of integers does not read as a list of strings.
    EXPECT_EQ(Settings::arrayFor<std::string>("list"), std::nullopt);
    EXPECT_EQ(Settings::arrayFor<int>("list"), (std::vector<int>{1, 2}));
}

TEST_F(SettingsTest, EveryTypedValueReadsBackAfterARestart)
{
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array.
    char folder[] = "/tmp/settings-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::filesystem::path file = std::filesystem::path(folder) / "defaults.json";
    NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(file));

    Settings::setString("text", "string");
    Settings::setBool(true, "bool");
    Settings::setCGFloat(1.5, "cgfloat");
    Settings::setURL(URL::fileURLWithPath("/tmp/doc.xib"), "url");
    Settings::setInteger(-3, "integer");
    Settings::setDate(Date(1000.5), "date");
    Settings::setData(Data{1, 2, 3}, "data");
    Settings::setDictionary(Dictionary<std::string, Any>{{"k", Any::integer(1)}}, "dictionary");
    Settings::setArray<std::string>(std::vector<std::string>{"a", "b"}, "array");

    // A second store object on the same file stands for the restart: it shares no memory with the
    // first, so what it returns was read from disk.
    NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(file));
    EXPECT_EQ(Settings::stringFor("string"), "text");
    EXPECT_TRUE(Settings::boolFor("bool"));
    // Settings has no typed read for CGFloat, so the value is read through UserDefault.
    EXPECT_EQ(UserDefault<CGFloat>(SettingsKey("cgfloat"), 0).wrappedValue(), 1.5);
    EXPECT_EQ(Settings::urlFor("url")->path(), "/tmp/doc.xib");
    EXPECT_EQ(Settings::integerFor("integer"), -3);
    EXPECT_EQ(Settings::dateFor("date"), Date(1000.5));
    EXPECT_EQ(Settings::dataFor("data"), (Data{1, 2, 3}));
    EXPECT_EQ(Settings::dictionaryFor("dictionary"), (Dictionary<std::string, Any>{{"k", Any::integer(1)}}));
    EXPECT_EQ(Settings::arrayFor<std::string>("array"), (std::vector<std::string>{"a", "b"}));

    // The standard store is moved back to memory first, so it no longer refers to the file about
    // to be deleted.
    NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
    std::filesystem::remove_all(folder);
}

// A store whose file cannot be written: every kind of write tells its caller, and the value holds
// in memory for the run.
TEST_F(SettingsTest, WritesThatCannotReachTheDiskTellTheirCaller)
{
    char folder[] = "/tmp/settings-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::string(folder) + "/defaults.json"));
    // Opening with O_CREAT fails as on a read-only file system, while other opens go through, so
    // saving fails but reading the file does not.
    foundation_detail::setDefaultsFileOpener([](const char* path, int flags) {
        if (flags & O_CREAT) {
            errno = EROFS;
            return -1;
        }
        return ::open(path, flags);
    });
    Settings settings;
    SettingsProperty<bool> flag("flag", std::nullopt, false);
    UserDefault<std::string> name(SettingsKey("name"), "none");
    // The constructor's write of the default 13 cannot reach the disk either, and the property is
    // still usable.
    QORInMemorySettingsProperty<int> size("size", std::nullopt, 13);
    EXPECT_FALSE(flag.setWrappedValue(true));
    EXPECT_FALSE(name.setWrappedValue("Menlo"));
    EXPECT_FALSE(size.setWrappedValue(15));
    // With notify false the result has to pass through writeNotifying, so this covers that path as
    // well.
    EXPECT_FALSE(settings.setBool(true, SettingsKey("other"), false));
    EXPECT_TRUE(flag.wrappedValue());
    EXPECT_EQ(name.wrappedValue(), "Menlo");
    EXPECT_EQ(size.wrappedValue(), 15);

    // Normal opening must be back before the next write, which is expected to succeed.
    foundation_detail::setDefaultsFileOpener(nullptr);
    EXPECT_TRUE(Settings::setBool(false, SettingsKey("other")));
    // The flag was set while writing failed. The later write of another key saved it too, as a
    // separate store reading the same file shows.
    EXPECT_TRUE(NSUserDefaults(std::string(folder) + "/defaults.json").boolForKey("qor@flag"));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace qo
