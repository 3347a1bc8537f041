#include "vynFS/EventStream.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <sys/inotify.h>

using qo::CEventStream;
using qo::SFSEventStreamEvent;
using F = qo::SFSEventStreamEventFlags;

namespace {

// Collects the batches a stream delivers, with the thread each came on.
struct Recorder {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<SFSEventStreamEvent> events;
    std::vector<std::thread::id> threads;

    void attach(CEventStream& stream)
    {
        stream.onDidReceivedEvents.set(std::nullopt, [this](const std::vector<SFSEventStreamEvent>& batch) {
            std::lock_guard lock(mutex);
            events.insert(events.end(), batch.begin(), batch.end());
            threads.push_back(std::this_thread::get_id());
            changed.notify_all();
        });
    }
    // Waits until an event for the path carries the flags.
    bool waitFor(const std::string& path, std::int64_t flags)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] {
            for (const auto& event : events)
                if (event.path == path && event.flags.contains(flags)) return true;
            return false;
        });
    }
};

} // namespace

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
    qo::CFSEventStream::handleBatch(stream.get(), 2, {"/a"}, {0x100, 0x200}, {1, 2});
    qo::CFSEventStream::handleBatch(nullptr, 1, {"/a"}, {0x100}, {1});
    EXPECT_EQ(calls, 0);
    qo::CFSEventStream::handleBatch(stream.get(), 1, {"/a"}, {0x10100}, {7});
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(received, (std::vector<SFSEventStreamEvent>{{7, "/a", {0x10100}}}));
}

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
    stream->start();
    EXPECT_TRUE(stream->isAttachedToQueue() && stream->isRunning());

    auto file = dir.file("f", "x");
    EXPECT_TRUE(recorder.waitFor(file, F::itemCreated | F::itemIsFile));
    EXPECT_TRUE(recorder.waitFor(file, F::itemModified));
    auto sub = dir.directory("sub");
    EXPECT_TRUE(recorder.waitFor(sub, F::itemCreated | F::itemIsDir));
    // New subdirectories are watched too.
    auto nested = dir.file("sub/g");
    EXPECT_TRUE(recorder.waitFor(nested, F::itemCreated));
    std::filesystem::rename(file, dir.path() + "/h");
    EXPECT_TRUE(recorder.waitFor(file, F::itemRenamed));
    EXPECT_TRUE(recorder.waitFor(dir.path() + "/h", F::itemRenamed));
    std::filesystem::remove(dir.path() + "/h");
    EXPECT_TRUE(recorder.waitFor(dir.path() + "/h", F::itemRemoved | F::itemIsFile));
    {
        std::lock_guard lock(recorder.mutex);
        for (auto thread : recorder.threads) EXPECT_NE(thread, std::this_thread::get_id());
    }

    stream->stop();
    EXPECT_FALSE(stream->isRunning());
    EXPECT_TRUE(stream->isAttachedToQueue());
    stream->start();
    auto again = dir.file("again");
    EXPECT_TRUE(recorder.waitFor(again, F::itemCreated));
    std::filesystem::remove_all(dir.path());
    EXPECT_TRUE(recorder.waitFor(dir.path(), F::rootChanged));
}
