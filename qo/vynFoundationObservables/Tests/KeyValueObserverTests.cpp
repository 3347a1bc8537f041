/*
 * Checks the key-value observers against a store whose keys can be set to values of any type. The
 * untyped observer, its typed handlers, the typed value observer and the key path observer each
 * get changes through the store, and the tests look at what is delivered, what is dropped during
 * suspension or on a type mismatch, and when the registration ends. Some tests call the observer
 * directly to imitate a notice meant for someone else.
 */
#include "ObservedStore.h"

#include "vynFoundationObservables/KeyPathObserver.h"
#include "vynFoundationObservables/KeyValueObserver.h"
#include "vynFoundationObservables/ValueObserver.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::ObservedStore;

TEST(KeyValueObserverTest, DeliversKindAndValuesOfTheObservedKey)
{
    auto store = std::make_shared<ObservedStore>();
    // Set before the observer exists, so it is not reported but becomes the old value of the first
    // change.
    store->set("a", 1);
    std::vector<KeyValueObserverResult> results;
    KeyValueObserver observer(store, "a", NSKeyValueObservingOptionNew | NSKeyValueObservingOptionOld,
                              [&](const KeyValueObserverResult& result) { results.push_back(result); });
    store->set("b", 5);
    store->set("a", 2);
    store->set("a", Any());
    // Two results, since the change to "b" belongs to another key and the setting before
    // registration was not observed.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].kind, NSKeyValueChangeSetting);
    EXPECT_EQ(results[0].newValue().as<int>(), 2);
    EXPECT_EQ(results[0].oldValue().as<int>(), 1);
    EXPECT_TRUE(results[1].newValue().isNull()); // a removal carries no new value
}

TEST(KeyValueObserverTest, ASuspendedObserverDropsChanges)
{
    auto store = std::make_shared<ObservedStore>();
    std::vector<int> values;
    auto observer = KeyValueObserver::observe<int>(store, "a", [&](const int& v) { values.push_back(v); });
    store->set("a", 1);
    observer->setSuspended(true);
    // Lost for good: resuming does not replay it, so the list goes from 1 to 3.
    store->set("a", 2);
    observer->setSuspended(false);
    store->set("a", 3);
    EXPECT_EQ(values, (std::vector<int>{1, 3}));
}

// Values are converted when they fit the requested type and skipped otherwise. The 64-bit 1
// reaches the int handler as 1 and the bool handler as true, while the text and 2.5 reach neither.
TEST(KeyValueObserverTest, TypedHandlersTakeBridgedNumbersButIgnoreOtherTypes)
{
    auto store = std::make_shared<ObservedStore>();
    std::vector<int> numbers;
    std::vector<bool> flags;
    auto number = KeyValueObserver::observe<int>(store, "a", [&](const int& v) { numbers.push_back(v); });
    auto flag = KeyValueObserver::observe<bool>(store, "a", [&](const bool& v) { flags.push_back(v); });
    store->set("a", std::string("text"));
    store->set("a", std::int64_t(1));
    store->set("a", 2.5);
    EXPECT_EQ(numbers, (std::vector<int>{1}));
    EXPECT_EQ(flags, (std::vector<bool>{true}));
}

TEST(KeyValueObserverTest, DisposingUnregistersOnceAndReleaseAfterwardsDoesNothingMore)
{
    auto store = std::make_shared<ObservedStore>();
    int first = 0, second = 0;
    auto disposed = std::make_shared<KeyValueObserver>(store, "a", NSKeyValueObservingOptionNew,
                                                       [&](const KeyValueObserverResult&) { ++first; });
    {
        // Lives just for the first change, so its count of 1 after the second one shows that
        // destruction unregisters without a dispose() call.
        KeyValueObserver released(store, "a", NSKeyValueObservingOptionNew, [&](const KeyValueObserverResult&) { ++second; });
        store->set("a", 1);
    }
    EXPECT_FALSE(disposed->isDisposed());
    disposed->dispose();
    disposed->dispose();
    EXPECT_TRUE(disposed->isDisposed());
    // Releasing after dispose() must not try to unregister a second time.
    disposed.reset();
    store->set("a", 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(KeyValueObserverTest, NoticesForOtherContextsOrKeyPathsAreNotItsOwn)
{
    auto store = std::make_shared<ObservedStore>();
    int calls = 0;
    int otherContext = 0;
    KeyValueObserver observer(store, "a", NSKeyValueObservingOptionNew, [&](const KeyValueObserverResult&) { ++calls; });
    NSKeyValueChangeDictionary change{{NSKeyValueChangeKindKey, NSKeyValueChangeSetting}, {NSKeyValueChangeNewKey, 1}};
    // The key path and the change are ones the observer would accept; the foreign context address
    // alone makes it pass the notice on.
    observer.observeValueForKeyPath(std::string("a"), store.get(), change, &otherContext);
    // The same holds when the key path is absent as well.
    observer.observeValueForKeyPath(std::nullopt, store.get(), change, &otherContext);
    EXPECT_EQ(calls, 0);
}

TEST(KeyValueObserverTest, InitialDeliveryHappensAtCreation)
{
    auto store = std::make_shared<ObservedStore>();
    store->set("a", 4);
    std::vector<int> values;
    // The Initial option delivers the present value, 4, from inside the constructor. The captured
    // list must therefore exist before the observer does.
    KeyValueObserver observer(store, "a", NSKeyValueObservingOptionInitial | NSKeyValueObservingOptionNew,
                              [&](const KeyValueObserverResult& result) { values.push_back(*result.newValue().as<int>()); });
    EXPECT_EQ(values, (std::vector<int>{4}));
}

TEST(KeyValueObserverTest, SuspendingAListSuspendsEveryObserver)
{
    auto store = std::make_shared<ObservedStore>();
    int calls = 0;
    std::vector<std::shared_ptr<Observable>> list{
        KeyValueObserver::observe<int>(store, "a", [&](const int&) { ++calls; }),
        KeyValueObserver::observe<int>(store, "b", [&](const int&) { ++calls; })};
    // Works through the common observable interface, so a list may mix kinds of observers.
    suspend(list);
    EXPECT_TRUE(list[0]->isSuspended() && list[1]->isSuspended());
    store->set("a", 1);
    store->set("b", 1);
    resume(list);
    store->set("a", 2);
    store->set("b", 2);
    // The two changes made during suspension are dropped; the two after resuming are counted.
    EXPECT_EQ(calls, 2);
}

TEST(ValueObserverTest, ReadsTypedValuesAndCanBeSuspended)
{
    auto store = std::make_shared<ObservedStore>();
    store->set("a", 1);
    std::vector<std::pair<std::optional<int>, std::optional<int>>> seen;
    ValueObserver<int> observer(store, "a", NSKeyValueObservingOptionNew | NSKeyValueObservingOptionOld);
    // Goes unreported without a handler, yet the store keeps it, so the next change reports 2 as
    // its old value.
    store->set("a", 2); // no handler yet
    observer.setChangeHandler([&](const ValueObserverResult<int>& result) {
        EXPECT_EQ(result.kind, NSKeyValueChangeSetting);
        seen.emplace_back(result.newValue(), result.oldValue());
    });
    store->set("a", 3);
    // A value of the wrong type still calls the handler, with an empty new value next to the old
    // 3. This differs from the typed handlers of KeyValueObserver, which are not called at all.
    store->set("a", std::string("x"));
    observer.setSuspended(true);
    store->set("a", 4);
    EXPECT_TRUE(observer.suspended());
    EXPECT_EQ(seen, (std::vector<std::pair<std::optional<int>, std::optional<int>>>{{3, 2}, {std::nullopt, 3}}));
}

TEST(KeyPathObserverTest, CallsItsHandlerWithTheRootAndEachNewValue)
{
    ObservedStore store;
    std::vector<int> values;
    ObservedStore* root = nullptr;
    // Takes the store by reference, and the handler gets that same object back as its root, which
    // the address comparison at the end confirms.
    auto observer = KeyPathObserver<ObservedStore, int>::observe(store, KeyPath<ObservedStore, int>{"a"},
                                                                 [&](ObservedStore& object, const int& value) {
                                                                     root = &object;
                                                                     values.push_back(value);
                                                                 });
    store.set("a", 1);
    // A removal has no new value to pass, so this handler is not called and the list goes from 1
    // to 2.
    store.set("a", Any()); // no new value
    store.set("a", 2);
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    EXPECT_EQ(root, &store);
}

TEST(KeyPathObserverTest, SuspendResumeAndDispose)
{
    ObservedStore store;
    int calls = 0;
    // This handler takes the whole change rather than the bare new value that observe() passes on.
    KeyPathObserver<ObservedStore, int> observer(store, KeyPath<ObservedStore, int>{"a"}, NSKeyValueObservingOptionNew,
                                                 [&](ObservedStore&, const NSKeyValueObservedChange<int>&) { ++calls; });
    observer.suspend();
    store.set("a", 1);
    observer.resume();
    store.set("a", 2);
    observer.dispose();
    observer.dispose();
    store.set("a", 3);
    // Of the three changes the first falls in the suspension and the third comes after disposal,
    // so just the middle one counts.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(observer.isDisposed());
}

} // namespace
} // namespace qo
