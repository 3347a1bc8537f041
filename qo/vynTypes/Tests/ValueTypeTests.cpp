/*
 * Checks gates that decide whether a block runs, a result that holds either a value or an error,
 * and identifiers that wrap a raw value in a distinct type. The gate tests record which calls got
 * through. The result tests follow one error through map, flatMap and forwardFailure and compare
 * exception pointers to show that it is never replaced. Queued callbacks run only when the main
 * loop is drained by hand.
 */
#include "vynTypes/DispatchOnce.h"
#include "vynTypes/GenericIdentifier.h"
#include "vynTypes/Res.h"

#include "Dispatch/MainLoop.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <unordered_set>

using namespace qo;

namespace {

TEST(DispatchGateTest, RunBlocksAsTheirFlagsSay)
{
    std::vector<int> ran;
    DispatchOnce once;
    // The recorded number is the number of the call, so the list shows which calls ran their
    // block: only the first here, and all but the first for DispatchSkipOnce.
    for (int i = 1; i <= 3; ++i)
        once.perform([&] { ran.push_back(i); });
    EXPECT_EQ(ran, std::vector<int>{1});

    ran.clear();
    DispatchSkipOnce skip;
    for (int i = 1; i <= 3; ++i)
        skip.perform([&] { ran.push_back(i); });
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));

    ran.clear();
    DispatchUntil until;
    until.perform([&] { ran.push_back(1); });
    until.perform([&] { ran.push_back(2); });
    // From here on blocks are dropped, which is why 3 is missing; fulfilling a second time changes
    // nothing.
    until.fulfill();
    until.perform([&] { ran.push_back(3); });
    until.fulfill();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(DispatchGateTest, NestedOnceRunsBecauseTheFlagIsSetAfterTheBlock)
{
    DispatchOnce once;
    std::vector<std::string> ran;
    // The inner call comes while the flag is still clear, so it runs; setting the flag before the
    // block would drop "inner". By the time of "later" the flag is set.
    once.perform([&] {
        ran.push_back("outer");
        once.perform([&] { ran.push_back("inner"); });
    });
    once.perform([&] { ran.push_back("later"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST(ResTest, MapKeepsTheVerySameErrorAndCatchesThrowingTransforms)
{
    auto failed = Res<int>::failure(std::runtime_error("no"));
    auto mapped = failed.map([](int v) { return v * 2; });
    EXPECT_TRUE(mapped.isFailure());
    // Equal exception pointers mean the same exception object, not merely one with the same
    // message.
    EXPECT_EQ(mapped.error(), failed.error());
    EXPECT_THROW(mapped.get(), std::runtime_error);

    auto good = Res<int>::success(2);
    EXPECT_EQ(good.map([](int v) { return std::to_string(v); }).get(), "2");
    // The exception does not escape map; it becomes the failure of the new result, and get()
    // rethrows it with its own type.
    auto thrown = good.map([](int) -> int { throw std::logic_error("bad"); });
    ASSERT_TRUE(thrown.isFailure());
    EXPECT_THROW(thrown.get(), std::logic_error);

    // The transform returns a result itself and flatMap does not nest it, so 2 + 0.5 reads
    // directly as 2.5.
    EXPECT_EQ(good.flatMap([](int v) { return Res<double>::success(v + 0.5); }).value(), 2.5);
    EXPECT_EQ(failed.flatMap([](int) { return Res<double>::success(1); }).error(), failed.error());
    EXPECT_TRUE(good.flatMap([](int) -> Res<double> { throw std::runtime_error("x"); }).isFailure());
}

TEST(ResTest, StateAccessors)
{
    auto good = Res<int>::success(4);
    EXPECT_EQ(good.value(), 4);
    EXPECT_EQ(good.error(), nullptr);
    // A success gives a null error and false, so the flag can be tested without touching the
    // pointer.
    EXPECT_EQ(good.failureState(), std::make_pair(std::exception_ptr(), false));
    auto failed = Res<int>::failure(std::runtime_error("no"));
    EXPECT_EQ(failed.value(), std::nullopt);
    EXPECT_TRUE(failed.failureState().second);
    EXPECT_NE(failed.failureState().first, nullptr);
}

TEST(ResTest, ForwardFailureCallsOnlyForFailures)
{
    int calls = 0;
    // A success has no error to carry over into the other result type, so the callback is not
    // called.
    Res<int>::success(1).forwardFailure<std::string>([&](const Res<std::string>&) { ++calls; });
    EXPECT_EQ(calls, 0);
    auto failed = Res<int>::failure(std::runtime_error("no"));
    failed.forwardFailure<std::string>([&](const Res<std::string>& forwarded) {
        ++calls;
        EXPECT_EQ(forwarded.error(), failed.error());
    });
    EXPECT_EQ(calls, 1);
}

TEST(ResTest, QueuedDeliveryRunsLaterWithACopy)
{
    std::vector<std::string> received;
    auto good = Res<int>::success(3);
    // The callbacks capture the local list by reference, so the loop has to be drained before this
    // test returns.
    good.deliver(DispatchQueue::main(), [&](const Res<int>& result) { received.push_back(std::to_string(result.get())); });
    good.forwardFailure<std::string>(DispatchQueue::main(), [&](const Res<std::string>&) { received.push_back("x"); });
    auto failed = Res<int>::failure(std::runtime_error("no"));
    failed.forwardFailure<std::string>(DispatchQueue::main(), [&](const Res<std::string>& forwarded) {
        received.push_back(forwarded.isFailure() && forwarded.error() == failed.error() ? "same error" : "other");
    });
    // Nothing may run during the calls themselves. After draining, the entries come in queue
    // order, and the success forwarded as a failure adds none.
    EXPECT_TRUE(received.empty());
    MainLoop::drain();
    EXPECT_EQ(received, (std::vector<std::string>{"3", "same error"}));
}

// The tags are declared but never defined; they serve only to make the identifier types differ.
struct DocumentTag;
struct WindowTag;
using DocumentID = GenericIdentifier<DocumentTag, long>;
using WindowName = GenericIdentifier<WindowTag, std::string>;

TEST(GenericIdentifierTest, ComparesHashesAndEncodesAsTheRawValue)
{
    // A number converts implicitly, whereas the static_assert below requires a string to be
    // wrapped explicitly.
    DocumentID id = 12;
    EXPECT_EQ(id, DocumentID(12));
    EXPECT_NE(id, DocumentID(13));
    // 12 is inserted twice and counts once, which needs equality and hashing to agree.
    std::unordered_set<DocumentID> ids{id, DocumentID(12), DocumentID(5)};
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(nlohmann::json(id).dump(), "12");
    EXPECT_EQ(nlohmann::json::parse("7").get<DocumentID>(), DocumentID(7));
    EXPECT_EQ(nlohmann::json(WindowName("main")).dump(), "\"main\"");
    static_assert(!std::is_convertible_v<std::string, WindowName>);
}

} // namespace
