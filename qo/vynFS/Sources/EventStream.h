#pragma once
// Batches of file-system change events for a list of watched paths, read from inotify.

#include "vynTypes/EventHandler.h"

#include "Dispatch/DispatchQueue.h"

class RunLoop;

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qo {

struct SFSEventStreamEventFlags {
    std::int64_t rawValue = 0;

    static constexpr std::int64_t none = 0x0, mustScanSubDirs = 0x1, userDropped = 0x2, kernelDropped = 0x4,
                                  eventIdsWrapped = 0x8, historyDone = 0x10, rootChanged = 0x20, mount = 0x40,
                                  unmount = 0x80, itemChangeOwner = 0x4000, itemCreated = 0x100,
                                  itemFinderInfoMod = 0x2000, itemInodeMetaMod = 0x400, itemIsDir = 0x20000,
                                  itemIsFile = 0x10000, itemIsHardlink = 0x100000, itemIsLastHardlink = 0x200000,
                                  itemIsSymlink = 0x40000, itemModified = 0x1000, itemRemoved = 0x200,
                                  itemRenamed = 0x800, itemXattrMod = 0x8000, ownEvent = 0x80000;

    bool contains(std::int64_t member) const { return (rawValue & member) == member; }
    // Every member by name, with whether the set contains it.
    std::vector<std::pair<std::string, bool>> reflection() const;

    friend bool operator==(SFSEventStreamEventFlags, SFSEventStreamEventFlags) = default;
};

struct SFSEventStreamEvent {
    std::uint64_t id = 0;
    std::string path;
    SFSEventStreamEventFlags flags;

    friend bool operator==(const SFSEventStreamEvent& a, const SFSEventStreamEvent& b)
    {
        return a.path == b.path && a.flags == b.flags;
    }
};

// The flags of one inotify event mask; `isRoot` tells whether it came from a watched path itself.
SFSEventStreamEventFlags eventFlags(std::uint32_t mask, bool isRoot);

class CFSEventStream {
public:
    using Callback = std::function<void(const std::vector<SFSEventStreamEvent>&)>;

    // Start from now, without history.
    static constexpr std::uint64_t eventIdSinceNow = 0xFFFFFFFFFFFFFFFFull;

    // None when inotify refuses the stream or a path cannot be watched. Event ids count up across the
    // streams of the process. From any `sinceWhen` but eventIdSinceNow, the first start delivers the
    // events after that id, under the watched paths, that the process's streams have delivered, then
    // one historyDone event; Linux keeps no history of its own, so older events cannot be had.
    static std::unique_ptr<CFSEventStream> create(const std::vector<std::string>& paths, std::uint64_t sinceWhen,
                                                  double latency);
    ~CFSEventStream();
    CFSEventStream(const CFSEventStream&) = delete;
    CFSEventStream& operator=(const CFSEventStream&) = delete;

    void setCallback(Callback callback);

    bool start();
    void stop();
    void invalidate();
    // Batches go to the queue, or else to the run loop the stream is scheduled on (modes are names only).
    void setDispatchQueue(const DispatchQueue& queue);
    void schedule(RunLoop& runLoop, const std::string& mode);
    void unschedule(RunLoop& runLoop, const std::string& mode);
    // Writes the stream's paths, latency, ids, scheduling and state to standard error.
    void show() const;
    std::vector<std::string> pathsBeingWatched() const;

    // One batch as the platform hands it over: a count that differs from the number of paths drops it.
    static void handleBatch(const CFSEventStream* info, std::size_t count, const std::vector<std::string>& paths,
                            const std::vector<std::uint32_t>& flags, const std::vector<std::uint64_t>& ids);

    struct Shared;

private:
    CFSEventStream() = default;

    std::shared_ptr<Shared> shared_;
};

class CEventStreamError : public std::runtime_error {
public:
    enum class Kind { unableToInitialize, unableToStart };

    static CEventStreamError unableToInitialize(std::vector<std::string> paths);
    static CEventStreamError unableToStart();

    Kind kind() const { return kind_; }
    const std::vector<std::string>& paths() const { return paths_; }

private:
    CEventStreamError(Kind kind, const std::string& description) : std::runtime_error(description), kind_(kind) {}

    Kind kind_;
    std::vector<std::string> paths_;
};

class CEventStream : public std::enable_shared_from_this<CEventStream> {
public:
    static std::shared_ptr<CEventStream> create(const std::vector<std::string>& paths,
                                                std::uint64_t sinceWhen = CFSEventStream::eventIdSinceNow,
                                                double latency = 0.1);
    ~CEventStream();
    CEventStream(const CEventStream&) = delete;
    CEventStream& operator=(const CEventStream&) = delete;

    bool isAttachedToQueue() const { return isAttachedToQueue_; }
    bool isRunning() const { return isRunning_; }
    const DispatchQueue& queue() const { return queue_; }
    std::vector<std::string> pathsBeingWatched() const { return stream_->pathsBeingWatched(); }

    void start();
    void stop();

    EventHandler<std::vector<SFSEventStreamEvent>> onDidReceivedEvents;

private:
    CEventStream(std::unique_ptr<CFSEventStream> stream);

    std::unique_ptr<CFSEventStream> stream_;
    DispatchQueue queue_;
    bool isAttachedToQueue_ = false;
    bool isRunning_ = false;
};

} // namespace qo
