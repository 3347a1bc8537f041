/*
 * Exercises key-value observing on NSObject: which notices reach an observer, with which values,
 * and when they stop. Box encloses each write in a will/did pair without passing values, so old
 * and new values can only come from its valueForKey. Recorder turns each callback into a
 * comparable Notice, and its onNotice hook lets a test change or unregister something in the
 * middle of a delivery. The later tests cover the typed closure form, whose returned observation
 * object controls how long the registration lasts.
 */
#include "Foundation/NSObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An object with two observable keys.
class Box : public NSObject {
public:
    // The assignment has to sit between the two calls: the old value is readable only before it
    // and the new one only after it. setText follows the same pattern.
    void setNumber(int number)
    {
        willChangeValueForKey("number");
        number_ = number;
        didChangeValueForKey("number");
    }

    void setText(std::string text)
    {
        willChangeValueForKey("text");
        text_ = std::move(text);
        didChangeValueForKey("text");
    }

    // Returns an empty Any for a key other than the two handled here, so a new observable member
    // also needs a branch here.
    Any valueForKey(const std::string& key) const override
    {
        if (key == "number")
            return number_;
        if (key == "text")
            return text_;
        return {};
    }

private:
    // The old value 1 in the expectations below comes from this initial value.
    int number_ = 1;
    std::string text_;
};

// An empty optional means that the change dictionary had no such entry, which is how the tests
// tell "not asked for" from a delivered value.
struct Notice {
    std::optional<int> newValue;
    std::optional<int> oldValue;
    bool isPrior = false;

    friend bool operator==(const Notice&, const Notice&) = default;
};

std::optional<int> intEntry(const NSKeyValueChangeDictionary& change, const NSKeyValueChangeKey& key)
{
    auto entry = change.find(key);
    if (entry == change.end())
        return std::nullopt;
    return entry->second.as<int>();
}

// Keeps one element per callback in four parallel vectors, so index i describes the same notice in
// each of them.
class Recorder : public NSObject {
public:
    // Dereferences change without testing it, so a registration with this observer must deliver a
    // dictionary even when no options are set.
    void observeValueForKeyPath(const std::optional<std::string>& keyPath, NSObject* object,
                                const std::optional<NSKeyValueChangeDictionary>& change, void* context) override
    {
        keyPaths.push_back(keyPath.value_or(""));
        objects.push_back(object);
        contexts.push_back(context);
        EXPECT_EQ(change->at(NSKeyValueChangeKindKey).as<unsigned>(), NSKeyValueChangeSetting);
        notices.push_back({intEntry(*change, NSKeyValueChangeNewKey), intEntry(*change, NSKeyValueChangeOldKey),
                           change->contains(NSKeyValueChangeNotificationIsPriorKey)});
        // Runs after the notice is stored. A nested change made by the hook therefore appends
        // behind the outer one, and the hook can use notices.size() to see how far delivery has
        // got.
        if (onNotice)
            onNotice();
    }

    std::vector<std::string> keyPaths;
    std::vector<NSObject*> objects;
    std::vector<void*> contexts;
    std::vector<Notice> notices;
    std::function<void()> onNotice;
};

struct OptionsCase {
    const char* name;
    NSKeyValueObservingOptions options;
    std::vector<Notice> expected; // when added to a box holding 1, then setNumber(2)
};

class KeyValueOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(KeyValueOptionsTest, DeliversWhatTheOptionsAskFor)
{
    Box box;
    Recorder recorder;
    int context = 0;
    // With the Initial option the first notice arrives during this call, before setNumber runs,
    // and so reports the starting value 1.
    box.addObserver(recorder, "number", GetParam().options, &context);
    box.setNumber(2);
    EXPECT_EQ(recorder.notices, GetParam().expected);
    for (std::size_t i = 0; i < recorder.notices.size(); ++i) {
        EXPECT_EQ(recorder.keyPaths[i], "number");
        EXPECT_EQ(recorder.objects[i], &box);
        // The context is compared by address only; the int behind it is never read.
        EXPECT_EQ(recorder.contexts[i], &context);
    }
    box.removeObserver(recorder, "number", &context);
}

// In the expected lists {{}} is one notice with neither value, not an empty list. InitialOld
// expects its first notice to be bare, because no change has happened yet, followed by old value
// 1. PriorOldNew expects two notices for the single write: a flagged one with old value 1 and no
// new value, then {2, 1}.
INSTANTIATE_TEST_SUITE_P(
    Options, KeyValueOptionsTest,
    ::testing::Values(
        OptionsCase{"None", NSKeyValueObservingOptions{}, {{}}},
        OptionsCase{"New", NSKeyValueObservingOptionNew, {{2, {}}}},
        OptionsCase{"Old", NSKeyValueObservingOptionOld, {{{}, 1}}},
        OptionsCase{"NewOld", NSKeyValueObservingOptionNew | NSKeyValueObservingOptionOld, {{2, 1}}},
        OptionsCase{"InitialNew", NSKeyValueObservingOptionInitial | NSKeyValueObservingOptionNew, {{1, {}}, {2, {}}}},
        OptionsCase{"InitialOld", NSKeyValueObservingOptionInitial | NSKeyValueObservingOptionOld, {{}, {{}, 1}}},
        OptionsCase{"PriorOldNew",
                    NSKeyValueObservingOptionPrior | NSKeyValueObservingOptionOld | NSKeyValueObservingOptionNew,
                    {{{}, 1, true}, {2, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueObservingTest, OnlyChangesOfTheObservedKeyArriveUntilRemoved)
{
    Box box;
    Recorder recorder;
    box.addObserver(recorder, "number", NSKeyValueObservingOptionNew, nullptr);
    box.setText("x");
    box.setNumber(2);
    box.removeObserver(recorder, "number", nullptr);
    box.setNumber(3);
    EXPECT_EQ(recorder.notices, (std::vector<Notice>{{2, {}}}));
}

// Of the registrations first, second, second, one removal with &second leaves first and second,
// and the removal with &first leaves one second. A removal that ignored the context or dropped
// duplicates together would give a different list.
TEST(KeyValueObservingTest, RemovingTakesTheLatestMatchingRegistrationOnly)
{
    Box box;
    Recorder recorder;
    int first = 0, second = 0;
    box.addObserver(recorder, "number", NSKeyValueObservingOptionNew, &first);
    box.addObserver(recorder, "number", NSKeyValueObservingOptionNew, &second);
    box.addObserver(recorder, "number", NSKeyValueObservingOptionNew, &second);
    box.removeObserver(recorder, "number", &second);
    box.removeObserver(recorder, "number", &first);
    box.removeObserver(recorder, "text", &second); // not registered: nothing happens
    box.setNumber(2);
    EXPECT_EQ(recorder.contexts, (std::vector<void*>{&second}));
}

// Both observers are registered when the change starts, and the first one unregisters the second
// from inside its callback. This expects delivery in registration order and a fresh check of each
// registration just before it is notified.
TEST(KeyValueObservingTest, AnObserverRemovedDuringAChangeGetsNothingMore)
{
    Box box;
    Recorder first, second;
    box.addObserver(first, "number", NSKeyValueObservingOptionNew, nullptr);
    box.addObserver(second, "number", NSKeyValueObservingOptionNew, nullptr);
    first.onNotice = [&] { box.removeObserver(second, "number", nullptr); };
    box.setNumber(2);
    EXPECT_EQ(first.notices.size(), 1u);
    EXPECT_TRUE(second.notices.empty());
}

// The outer write goes from 1 to 2, and its notice triggers an inner write from 2 to 3 before the
// outer didChangeValueForKey has returned. The inner change must record its own old value 2
// instead of reusing the pending 1.
TEST(KeyValueObservingTest, NestedChangesKeepTheirOwnOldValues)
{
    Box box;
    Recorder recorder;
    box.addObserver(recorder, "number", NSKeyValueObservingOptionNew | NSKeyValueObservingOptionOld, nullptr);
    recorder.onNotice = [&] {
        // Limits the nesting to one level; without the test each notice would trigger another
        // write.
        if (recorder.notices.size() == 1)
            box.setNumber(3);
    };
    box.setNumber(2);
    EXPECT_EQ(recorder.notices, (std::vector<Notice>{{2, 1}, {3, 2}}));
    box.removeObserver(recorder, "number", nullptr);
}

TEST(KeyValueObservingTest, TypedObservationsReadValuesOfTheirTypeOnly)
{
    Box box;
    std::vector<NSKeyValueObservedChange<int>> numbers;
    std::vector<NSKeyValueObservedChange<int>> textsAsNumbers;
    Box* root = nullptr;
    auto numberObservation = box.observe(KeyPath<Box, int>{"number"},
                                         NSKeyValueObservingOptionNew | NSKeyValueObservingOptionOld,
                                         [&](Box& object, const NSKeyValueObservedChange<int>& change) {
                                             root = &object;
                                             numbers.push_back(change);
                                         });
    // Declares int for a key that holds a string. The notice must still arrive, but with an empty
    // newValue, since "5" is not converted to a number.
    auto textObservation = box.observe(KeyPath<Box, int>{"text"}, NSKeyValueObservingOptionNew,
                                       [&](Box&, const NSKeyValueObservedChange<int>& change) {
                                           textsAsNumbers.push_back(change);
                                       });
    box.setNumber(5);
    box.setText("5");
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(root, &box);
    EXPECT_EQ(numbers[0].newValue, 5);
    EXPECT_EQ(numbers[0].oldValue, 1);
    EXPECT_FALSE(numbers[0].isPrior);
    ASSERT_EQ(textsAsNumbers.size(), 1u);
    EXPECT_FALSE(textsAsNumbers[0].newValue.has_value());

    numberObservation->invalidate();
    // Repeating the call on an observation that has already ended must have no effect.
    numberObservation->invalidate();
    box.setNumber(6);
    EXPECT_EQ(numbers.size(), 1u);
}

// The shared pointer lives outside the inner scope, so both invalidate and the release of the
// observation run after the box is destroyed and must not reach into it.
TEST(KeyValueObservingTest, AnObservationMayOutliveItsObject)
{
    int calls = 0;
    std::shared_ptr<NSKeyValueObservation> observation;
    {
        Box box;
        observation = box.observe(KeyPath<Box, int>{"number"}, NSKeyValueObservingOptionNew,
                                  [&](Box&, const NSKeyValueObservedChange<int>&) { ++calls; });
        box.setNumber(2);
    }
    observation->invalidate();
    observation.reset();
    EXPECT_EQ(calls, 1);
}

// Registrations belong to the individual object, so writing to the copy must not notify the
// recorder that watches the original.
TEST(KeyValueObservingTest, ACopyIsANewObjectWithoutObservers)
{
    Box box;
    Recorder recorder;
    box.addObserver(recorder, "number", NSKeyValueObservingOptionNew, nullptr);
    Box copy = box;
    copy.setNumber(5);
    EXPECT_TRUE(recorder.notices.empty());
    box.removeObserver(recorder, "number", nullptr);
}

} // namespace
