/*
 * Tests event streams against real directories and inotify, from the translation of kernel masks
 * up to replay of past events. Live tests change files, then wait on a Recorder, which gathers
 * batches under a lock because they arrive on another thread. The lower-level stream is also
 * driven directly, with hand-made batches and on a run loop. Since recorded events are never
 * cleared, each wait needs a path and flag pair that has not occurred before.
 */
#include "vynFS/EventStream.h"

#include "TempDirectory.h"

#include "Foundation/Date.h"
#include "Foundation/Timer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/inotify.h>

using qo::CEventStream;
using qo::SFSEventStreamEvent;
using F = qo::SFSEventStreamEventFlags;

namespace {

// Collects the batches a stream delivers, with the thread each came on.
struct Recorder {
    // Guards events and threads, which the delivery thread fills while the test reads them.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<SFSEventStreamEvent> events;
    std::vector<std::thread::id> threads;

    void attach(CEventStream& stream)
    {
        stream.onDidReceivedEvents.set(std::nullopt, [this](const std::vector<SFSEventStreamEvent>& batch) {
            std::lock_guard lock(mutex);
            events.insert(events.end(), batch.begin(), batch.end());
            // One entry per batch, not per event.
            threads.push_back(std::this_thread::get_id());
            changed.notify_all();
        });
    }
    // Waits until an event for the path carries the flags.
    bool waitFor(const std::string& path, std::int64_t flags)
    {
        std::unique_lock lock(mutex);
        // The condition is tested before sleeping, so an event that came before the call counts
        // too. After five seconds without a match the result is false.
        return changed.wait_for(lock, std::chrono::seconds(5), [&] {
            for (const auto& event : events)
                if (event.path == path && event.flags.contains(flags)) return true;
            return false;
        });
    }
};

} // namespace

// Pins the mapping from inotify masks to event flags. Without IN_ISDIR an item counts as a file,
// even for the root. IN_ATTRIB does not tell a metadata change from an attribute change, so both
// flags are expected. A queue overflow concerns no single item and therefore has neither a file
// nor a directory flag.
TEST(EventStreamFlags, InotifyMasks)
{
    struct Case {
        std::uint32_t mask;
        bool isRoot;
        std::int64_t flags;
    };
    for (const auto& [mask, isRoot, flags] : std::vector<Case>{
             {IN_CREATE, false, F::itemCreated | F::itemIsFile},
             {IN_CREATE | IN_ISDIR, false, F::itemCreated | F::itemIsDir},
             {IN_DELETE, false, F::itemRemoved | F::itemIsFile},
             {IN_MOVED_FROM, false, F::itemRenamed | F::itemIsFile},
             {IN_MOVED_TO | IN_ISDIR, false, F::itemRenamed | F::itemIsDir},
             {IN_MODIFY, false, F::itemModified | F::itemIsFile},
             {IN_CLOSE_WRITE, false, F::itemModified | F::itemIsFile},
             {IN_ATTRIB, false, F::itemInodeMetaMod | F::itemXattrMod | F::itemIsFile},
             {IN_Q_OVERFLOW, false, F::kernelDropped | F::mustScanSubDirs},
             {IN_UNMOUNT, true, F::unmount | F::itemIsFile},
             {IN_DELETE_SELF, true, F::rootChanged | F::itemIsFile},
             {IN_MOVE_SELF | IN_ISDIR, true, F::rootChanged | F::itemIsDir},
         })
        EXPECT_EQ(qo::eventFlags(mask, isRoot).rawValue, flags) << std::hex << mask;
}

// The value 0x10100 is 0x100 plus 0x10000, itemCreated and itemIsFile. The entry "none" is true as
// well, even though other flags are set. The checks at the front, at index 11 and at the back pin
// the order of the names.
TEST(EventStreamFlags, Reflection)
{
    auto reflection = F{0x10100}.reflection();
    ASSERT_EQ(reflection.size(), 23u);
    EXPECT_EQ(reflection.front().first, "none");
    EXPECT_EQ(reflection[11].first, "itemFinderInfoMod");
    EXPECT_EQ(reflection.back().first, "ownEvent");
    for (const auto& [name, value] : reflection)
        EXPECT_EQ(value, name == "none" || name == "itemCreated" || name == "itemIsFile") << name;
}

TEST(EventStream, CreationFailsForPathsThatCannotBeWatched)
{
    qo::test::TempDirectory dir;
    std::vector<std::string> paths{dir.path() + "/missing"};
    try {
        CEventStream::create(paths);
        FAIL() << "no error";
    } catch (const qo::CEventStreamError& error) {
        EXPECT_EQ(error.kind(), qo::CEventStreamError::Kind::unableToInitialize);
        // The error hands back the requested paths unchanged.
        EXPECT_EQ(error.paths(), paths);
    }
}

TEST(EventStream, MalformedBatchIsDropped)
{
    qo::test::TempDirectory dir;
    auto stream = qo::CFSEventStream::create({dir.path()}, 0, 0);
    ASSERT_TRUE(stream);
    int calls = 0;
    std::vector<SFSEventStreamEvent> received;
    stream->setCallback([&](const std::vector<SFSEventStreamEvent>& events) {
        ++calls;
        received = events;
    });
    // The count says 2 and there are two flags and two ids, but only one path, so the whole batch
    // must be dropped rather than cut to one event.
    qo::CFSEventStream::handleBatch(stream.get(), 2, {"/a"}, {0x100, 0x200}, {1, 2});
    // A null stream must be tolerated as well.
    qo::CFSEventStream::handleBatch(nullptr, 1, {"/a"}, {0x100}, {1});
    EXPECT_EQ(calls, 0);
    // A well-formed batch gets through, which shows that the zero above was not due to a callback
    // that never fires. The stream is not started; the batch is handed over directly.
    qo::CFSEventStream::handleBatch(stream.get(), 1, {"/a"}, {0x10100}, {7});
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(received, (std::vector<SFSEventStreamEvent>{{7, "/a", {0x10100}}}));
}

// Walks one stream through its states: stopping before the first start changes nothing, starting
// attaches it to its queue, and stopping later ends delivery but keeps the queue, so that it can
// be started again.
TEST(EventStream, StartStopLifecycleAndLiveBatches)
{
    qo::test::TempDirectory dir;
    auto stream = CEventStream::create({dir.path()}, 0, 0.02);
    EXPECT_EQ(stream->queue().label(), "com.qo.fs-events");
    EXPECT_EQ(stream->pathsBeingWatched(), std::vector<std::string>{dir.path()});
    stream->stop();
    EXPECT_FALSE(stream->isAttachedToQueue() || stream->isRunning());

    Recorder recorder;
    recorder.attach(*stream);
    stream->start();
    // Starting a running stream must be harmless.
    stream->start();
    EXPECT_TRUE(stream->isAttachedToQueue() && stream->isRunning());

    auto file = dir.file("f", "x");
    EXPECT_TRUE(recorder.waitFor(file, F::itemCreated | F::itemIsFile));
    EXPECT_TRUE(recorder.waitFor(file, F::itemModified));
    auto sub = dir.directory("sub");
    EXPECT_TRUE(recorder.waitFor(sub, F::itemCreated | F::itemIsDir));
    // New subdirectories are watched too.
    auto nested = dir.file("sub/g");
    // Inotify watches are not recursive, so this event shows that a watch was added for the new
    // directory.
    EXPECT_TRUE(recorder.waitFor(nested, F::itemCreated));
    std::filesystem::rename(file, dir.path() + "/h");
    // A rename yields two events, one for the old path and one for the new, both flagged
    // itemRenamed.
    EXPECT_TRUE(recorder.waitFor(file, F::itemRenamed));
    EXPECT_TRUE(recorder.waitFor(dir.path() + "/h", F::itemRenamed));
    std::filesystem::remove(dir.path() + "/h");
    EXPECT_TRUE(recorder.waitFor(dir.path() + "/h", F::itemRemoved | F::itemIsFile));
    {
        std::lock_guard lock(recorder.mutex);
        // Batches must come on the stream's queue, never on the thread that runs the test.
        for (auto thread : recorder.threads) EXPECT_NE(thread, std::this_thread::get_id());
    }

    stream->stop();
    EXPECT_FALSE(stream->isRunning());
    EXPECT_TRUE(stream->isAttachedToQueue());
    stream->start();
    // A name not used before, so that no earlier event can satisfy the wait. The recorder is still
    // attached after the restart.
    auto again = dir.file("again");
    EXPECT_TRUE(recorder.waitFor(again, F::itemCreated));
    // Removing the watched directory itself is reported as a change of the root.
    std::filesystem::remove_all(dir.path());
    EXPECT_TRUE(recorder.waitFor(dir.path(), F::rootChanged));
}

namespace {

// The first event for the path that carries the flags; waits for it.
std::optional<SFSEventStreamEvent> firstEvent(Recorder& recorder, const std::string& path, std::int64_t flags)
{
    if (!recorder.waitFor(path, flags)) return std::nullopt;
    // The wait has released the lock, so it is taken again. Events are only appended, so the one
    // found is still there.
    std::lock_guard lock(recorder.mutex);
    for (const auto& event : recorder.events)
        if (event.path == path && event.flags.contains(flags)) return event;
    return std::nullopt;
}

} // namespace

// What a live stream of this process has delivered is replayed to a later stream that starts from an
// earlier id: the events after it, under its paths, then historyDone, then live events.
TEST(EventStream, AStreamFromAnEarlierIdGetsTheEventsAfterIt)
{
    qo::test::TempDirectory dir;
    qo::test::TempDirectory elsewhere;
    auto live = CEventStream::create({dir.path(), elsewhere.path()}, qo::CFSEventStream::eventIdSinceNow, 0.01);
    Recorder seen;
    seen.attach(*live);
    live->start();
    auto first = firstEvent(seen, dir.file("first"), F::itemCreated);
    ASSERT_TRUE(first);
    auto second = firstEvent(seen, dir.file("second"), F::itemCreated);
    // Delivered to the live stream but outside the later stream's paths, so the replay must leave
    // it out.
    auto outside = firstEvent(seen, elsewhere.file("outside"), F::itemCreated);
    ASSERT_TRUE(second && outside);
    EXPECT_GT(second->id, first->id);
    // Writing "first" may have come in as more than one event; start after the last of them.
    std::uint64_t since = 0;
    {
        std::lock_guard lock(seen.mutex);
        for (const auto& event : seen.events)
            if (event.path == first->path) since = std::max(since, event.id);
    }

    auto later = CEventStream::create({dir.path()}, since, 0.01);
    Recorder replayed;
    replayed.attach(*later);
    later->start();
    // The marker is reported under the watched path.
    ASSERT_TRUE(replayed.waitFor(dir.path(), F::historyDone));
    {
        std::lock_guard lock(replayed.mutex);
        std::vector<std::string> paths;
        for (const auto& event : replayed.events) {
            // What follows the marker is live and not part of the replay.
            if (event.flags.contains(F::historyDone)) break;
            EXPECT_GT(event.id, since);
            paths.push_back(event.path);
        }
        // Without this, an empty replay would pass the loop below.
        EXPECT_FALSE(paths.empty());
        for (const auto& path : paths) EXPECT_EQ(path, second->path);
    }
    // Created after the replay has ended, so its arrival shows that the stream carries on live.
    auto third = dir.file("third");
    EXPECT_TRUE(replayed.waitFor(third, F::itemCreated));

    // From now on: no history at all.
    auto fresh = CEventStream::create({dir.path()}, qo::CFSEventStream::eventIdSinceNow, 0.01);
    Recorder none;
    none.attach(*fresh);
    fresh->start();
    auto fourth = dir.file("fourth");
    EXPECT_TRUE(none.waitFor(fourth, F::itemCreated));
    std::lock_guard lock(none.mutex);
    // Seeing "fourth" means delivery had begun, and "third" came before the stream was created, so
    // it must not appear.
    for (const auto& event : none.events) EXPECT_NE(event.path, third) << "replayed without being asked";
}

// Nothing is locked here: the callback is expected on the worker's thread, and the test thread
// reads the results only after the join.
TEST(EventStream, AStreamScheduledOnARunLoopDeliversOnThatLoopsThread)
{
    qo::test::TempDirectory dir;
    auto stream = qo::CFSEventStream::create({dir.path()}, qo::CFSEventStream::eventIdSinceNow, 0.01);
    ASSERT_TRUE(stream);
    std::vector<SFSEventStreamEvent> received;
    std::thread::id deliveredOn;
    stream->setCallback([&](const std::vector<SFSEventStreamEvent>& events) {
        received.insert(received.end(), events.begin(), events.end());
        deliveredOn = std::this_thread::get_id();
    });
    std::thread::id workerID;
    std::thread worker([&] {
        workerID = std::this_thread::get_id();
        // RunLoop::current() depends on the calling thread, so scheduling has to happen inside the
        // worker.
        stream->schedule(RunLoop::current(), RunLoop::defaultMode);
        // A failure here leaves only the lambda; the check for received events after the join then
        // stops the test.
        ASSERT_TRUE(stream->start());
        std::string path = dir.file("f");
        auto start = std::chrono::steady_clock::now();
        // Delivery needs the loop to run, so it is run in slices of 0.01 seconds until an event
        // arrives or five seconds have passed.
        while (received.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
            RunLoop::current().runUntilDate(Date::fromTimeIntervalSince1970(Date::now().timeIntervalSince1970() + 0.01));
        stream->stop();
        stream->unschedule(RunLoop::current(), RunLoop::defaultMode);
    });
    worker.join();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front().path, dir.path() + "/f");
    EXPECT_EQ(deliveredOn, workerID);
}

TEST(EventStream, ShowWritesTheStreamToStandardError)
{
    qo::test::TempDirectory dir;
    auto stream = qo::CFSEventStream::create({dir.path()}, 5, 0.25);
    ASSERT_TRUE(stream);
    ::testing::internal::CaptureStderr();
    // Shown once before a queue is set and once while started, so the captured text holds both
    // descriptions.
    stream->show();
    stream->setDispatchQueue(DispatchQueue("com.qo.fs-events", DispatchQoS::default_()));
    stream->start();
    stream->show();
    stream->stop();
    auto text = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("  paths = " + dir.path() + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  latency = 0.250000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  sinceWhen = 5\n"), std::string::npos) << text;
    // Matching the two lines as one string ties each state to its schedule.
    EXPECT_NE(text.find("  scheduled on = nothing\n  state = stopped\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  scheduled on = queue \"com.qo.fs-events\"\n  state = started\n"), std::string::npos) << text;
}
