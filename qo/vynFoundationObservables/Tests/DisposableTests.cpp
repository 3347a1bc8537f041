/*
 * Pins down when disposables run their clean-up and how a bag treats the items it holds. Counting
 * closures show that a block disposable runs once whichever way it ends, and a logging disposable
 * shows the order in which a bag works. The bag is also changed while it is disposing, and
 * released without an explicit dispose.
 */
#include "vynFoundationObservables/BlockDisposable.h"
#include "vynFoundationObservables/DisposeBag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qo {
namespace {

TEST(BlockDisposableTest, RunsItsClosureOnceOnDisposeOrRelease)
{
    int calls = 0;
    auto disposable = std::make_shared<BlockDisposable>([&] { ++calls; });
    EXPECT_FALSE(disposable->isDisposed());
    disposable->dispose();
    disposable->dispose();
    EXPECT_TRUE(disposable->isDisposed());
    // Releasing an already disposed object must not run the closure again, so the count stays at
    // 1.
    disposable.reset();
    EXPECT_EQ(calls, 1);

    { BlockDisposable released([&] { ++calls; }); }
    EXPECT_EQ(calls, 2);
}

TEST(BlockDisposableTest, ADisposeFromInsideItsClosureDoesNothing)
{
    int calls = 0;
    bool disposedWhileRunning = true;
    std::shared_ptr<BlockDisposable> disposable;
    // The closure captures the pointer by reference; capturing it by value would make the
    // disposable own itself.
    disposable = std::make_shared<BlockDisposable>([&] {
        ++calls;
        disposable->dispose();
        // Read while the closure is still running: the disposable reports itself as disposed after
        // the closure has returned, not before.
        disposedWhileRunning = disposable->isDisposed();
    });
    disposable->dispose();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(disposedWhileRunning);
    EXPECT_TRUE(disposable->isDisposed());
}

// Records the order in which items are disposed.
class Recorded : public Disposable {
public:
    // The log is kept by reference and must outlive the item.
    Recorded(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    bool isDisposed() const override { return disposed_; }
    void dispose() override
    {
        disposed_ = true;
        log_.push_back(name_);
        // Runs after the flag and the log entry are written, so a hook that changes the bag does
        // so in the middle of the bag's pass.
        if (onDispose)
            onDispose();
    }
    std::function<void()> onDispose;

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool disposed_ = false;
};

TEST(DisposeBagTest, DisposesItemsInInsertionOrderAndStaysUsable)
{
    std::vector<std::string> log;
    DisposeBag bag;
    bag.insert(std::make_shared<Recorded>("a", log));
    bag += std::make_shared<Recorded>("b", log);
    bag += std::make_shared<Recorded>("c", log);
    bag.dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(bag.isEmpty());

    // A disposed bag accepts new items, and the second dispose adds just "d" to the log, so the
    // earlier items are not disposed twice.
    bag += std::make_shared<Recorded>("d", log);
    EXPECT_FALSE(bag.isEmpty());
    bag.dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(DisposeBagTest, AnAbsentDisposableLeavesTheBagUnchanged)
{
    DisposeBag bag;
    bag += std::shared_ptr<Disposable>();
    bag.insert(nullptr);
    EXPECT_TRUE(bag.isEmpty());
    bag.dispose();
}

TEST(DisposeBagTest, ItemsInsertedDuringDisposalAreRemovedWithoutBeingDisposed)
{
    std::vector<std::string> log;
    DisposeBag bag;
    auto first = std::make_shared<Recorded>("first", log);
    auto late = std::make_shared<Recorded>("late", log);
    // The late item enters the bag while its first item is being disposed. It is dropped with the
    // rest, yet its own dispose() is not called, so whoever inserts at that moment must end the
    // item separately.
    first->onDispose = [&] { bag += late; };
    bag += first;
    bag.dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(bag.isEmpty());
    EXPECT_FALSE(late->isDisposed());
}

TEST(DisposeBagTest, ReleasingABagEndsWhatItHolds)
{
    int calls = 0;
    {
        DisposeBag bag;
        bag += std::make_shared<BlockDisposable>([&] { ++calls; });
        bag += std::make_shared<BlockDisposable>([&] { ++calls; });
    }
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace qo
