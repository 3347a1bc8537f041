/*
 * Implements file system event streams on Linux with inotify. Creating a stream watches each root
 * and the directories below it; starting it runs a reader thread that gathers changes for the
 * latency period, numbers them, records them in a process-wide journal and posts them to a
 * dispatch queue or run loop, where the callback runs. A later stream can replay the journal from
 * an earlier id. The outer stream class adds its own queue, exceptions and an event to subscribe
 * to. A stream must be scheduled before it starts, because batches with nowhere to go are dropped.
 */
#include "vynFS/EventStream.h"

#include "Foundation/Timer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace qo {

namespace {

// The two SELF events matter for the roots, which may have no watched parent to report their
// removal or move.
constexpr std::uint32_t watchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE |
                                    IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

// What an inotify watch descriptor stands for. Events carry just the descriptor and a name
// relative to it, so the full path has to be kept here. Roots are the paths given at creation, not
// the directories found below them.
struct Watch {
    std::string path;
    bool isRoot;
};

// One change as read from inotify. The flags are its mask, with the top bit borrowed to mark an
// event about a root itself; deliver removes that bit again.
struct RawEvent {
    std::string path;
    std::uint32_t flags;
};

// Event ids count up across every stream of the process, as the platform's do across the system.
std::atomic<std::uint64_t> lastEventId{0};

// What the process's streams have delivered, for streams that start from an earlier id. Linux keeps
// no history of its own, so nothing from before the process, or from paths no stream watched, is here.
class Journal {
public:
    static Journal& shared()
    {
        static auto* journal = new Journal;  // never destroyed: readers may still deliver at exit
        return *journal;
    }

    void record(const std::vector<SFSEventStreamEvent>& events)
    {
        // Reader threads of several streams record here, while starting streams read.
        std::lock_guard lock(mutex_);
        for (const auto& event : events)
            events_.push_back(event);
        // The oldest events go first, so a stream that starts from a very old id gets just what is
        // left.
        while (events_.size() > capacity)
            events_.pop_front();
    }

    // The events after the id under any of the paths, oldest first.
    std::vector<SFSEventStreamEvent> since(std::uint64_t id, const std::vector<std::string>& paths) const
    {
        // Trailing slashes are ignored and a match must end at a separator: the root /tmp/a/
        // covers /tmp/a and /tmp/a/x but not /tmp/ab. The root / is kept whole and handled apart,
        // since the character after it is already part of a name.
        auto isUnder = [&](const std::string& path) {
            for (const auto& root : paths) {
                std::string_view folder = root;
                while (folder.size() > 1 && folder.back() == '/')
                    folder.remove_suffix(1);
                if (path == folder || (path.starts_with(folder) && path.size() > folder.size() &&
                                       (path[folder.size()] == '/' || folder == "/")))
                    return true;
            }
            return false;
        };
        std::vector<SFSEventStreamEvent> result;
        std::lock_guard lock(mutex_);
        // The comparison is strict, so a client that passes the last id it handled does not get
        // that event again.
        for (const auto& event : events_)
            if (event.id > id && isUnder(event.path))
                result.push_back(event);
        return result;
    }

private:
    static constexpr std::size_t capacity = 100'000;
    mutable std::mutex mutex_;
    std::deque<SFSEventStreamEvent> events_;
};

} // namespace

// State used by the stream object, its reader thread and the work already posted to a queue. The
// mutex guards the callback, the queue, the run loop and its mode. The watches are filled before
// the reader starts and belong to it while it runs, so they need no lock.
struct CFSEventStream::Shared {
    std::mutex mutex;
    Callback callback;
    std::optional<DispatchQueue> queue;
    RunLoop* runLoop = nullptr;
    std::string runLoopMode;

    std::vector<std::string> paths;
    double latency = 0;
    std::uint64_t sinceWhen = CFSEventStream::eventIdSinceNow;
    // History is replayed at the first start only.
    bool isHistoryPending = false;
    int inotify = -1;
    int wake = -1;
    bool invalidated = false;
    std::map<int, Watch> watches;
    std::thread reader;

    // Runs when the last owner lets go, which may be posted work rather than the stream. The
    // checks also cover a creation that failed with one descriptor open. The reader must have been
    // joined by then.
    ~Shared()
    {
        if (inotify >= 0) ::close(inotify);
        if (wake >= 0) ::close(wake);
    }

    // Watching a directory that is already watched returns the same descriptor, so the newer path
    // and root mark replace the older ones.
    bool addWatch(const std::string& path, bool isRoot)
    {
        int wd = ::inotify_add_watch(inotify, path.c_str(), watchMask);
        if (wd < 0) return false;
        watches[wd] = {path, isRoot};
        return true;
    }

    // Watches the directories below the path, not the path itself, because an inotify watch does
    // not reach into subdirectories. For a root that is a plain file the iterator reports an error
    // and nothing is added.
    void addTree(const std::string& path)
    {
        std::error_code error;
        // The directory test follows symbolic links, so links are excluded separately; otherwise
        // directories outside the tree could be watched. An error ends the walk quietly.
        for (std::filesystem::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error))
            if (it->is_directory(error) && !it->is_symlink(error)) addWatch(it->path().string(), false);
    }

    // Reads what is pending, adding watches for new directories.
    void drain(std::vector<RawEvent>& batch)
    {
        // The records are read in place from this buffer, so it needs their alignment.
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            auto length = ::read(inotify, buffer, sizeof buffer);
            // The descriptor does not block: once the queue is empty, read fails and the loop
            // ends.
            if (length <= 0) return;
            for (char* at = buffer; at < buffer + length;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                // Records vary in size with the name that follows them. The step to the next one
                // comes before the checks below, since several of them skip the rest of the loop.
                at += sizeof(inotify_event) + event->len;
                // An overflow belongs to no watch, so it is handled before the lookup and reported
                // on the first root.
                if (event->mask & IN_Q_OVERFLOW) {
                    batch.push_back({paths.empty() ? std::string() : paths.front(), event->mask});
                    continue;
                }
                auto watch = watches.find(event->wd);
                if (watch == watches.end()) continue;
                // The kernel has removed this watch, for example because its directory was
                // deleted, so the entry goes too.
                if (event->mask & IN_IGNORED) {
                    watches.erase(watch);
                    continue;
                }
                auto path = watch->second.path;
                // Without a name the event is about the watched item itself rather than something
                // inside it.
                bool self = event->len == 0;
                if (!self) path += "/" + std::string(event->name);
                if (!self && (event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO))) {
                    // The watch is set before the walk: a subdirectory made earlier is found by
                    // the walk, and one made later raises an event of its own.
                    addWatch(path, false);
                    addTree(path);
                }
                // A watched subdirectory reports its own removal in its parent already.
                if (self && !watch->second.isRoot && !(event->mask & IN_UNMOUNT)) continue;
                std::uint32_t mask = event->mask;
                if (self && watch->second.isRoot) mask |= 0x80000000u;
                batch.push_back({path, mask});
            }
        }
    }

    // Runs on the reader thread. Ids come from one atomic counter, so they are unique across
    // streams and rise within a batch.
    void deliver(std::vector<RawEvent> batch)
    {
        std::vector<SFSEventStreamEvent> events;
        for (auto& event : batch) {
            bool isRoot = event.flags & 0x80000000u;
            events.push_back({++lastEventId, std::move(event.path), eventFlags(event.flags & ~0x80000000u, isRoot)});
        }
        // Recording before sending means that a stream started from the callback can already find
        // these events.
        Journal::shared().record(events);
        send(events);
    }

    // Hands the batch to the queue or run loop the stream is scheduled on, in the platform's form.
    void send(const std::vector<SFSEventStreamEvent>& events)
    {
        // The batch is split into parallel lists in which equal positions describe the same event;
        // handle joins them again.
        std::vector<std::string> eventPaths;
        std::vector<std::uint32_t> flags;
        std::vector<std::uint64_t> ids;
        for (const auto& event : events) {
            eventPaths.push_back(event.path);
            flags.push_back(static_cast<std::uint32_t>(event.flags.rawValue));
            ids.push_back(event.id);
        }
        // The work owns the shared state, so it can still run after the stream is gone; handle
        // then finds no callback and returns.
        auto work = [owner = keepAlive.lock(), eventPaths = std::move(eventPaths), flags = std::move(flags),
                     ids = std::move(ids)] { owner->handle(ids.size(), eventPaths, flags, ids); };
        // Handle locks this same mutex, so the work must be posted and not run inside this call. A
        // queue takes precedence over a run loop.
        std::lock_guard lock(mutex);
        if (queue)
            queue->async(std::move(work));
        else if (runLoop)
            runLoop->perform(std::move(work));
    }

    // The process's events after `sinceWhen` under the watched paths, closed by a historyDone event.
    void replayHistory()
    {
        auto events = Journal::shared().since(sinceWhen, paths);
        // With events 6 and 9 after id 5, the closing id is 9. With none it is the larger of the
        // starting id and the latest one, so start 5 and latest 12 give 12.
        std::uint64_t lastId = events.empty() ? std::max<std::uint64_t>(sinceWhen, lastEventId) : events.back().id;
        // Taking the first path relies on create refusing an empty list. The marker goes straight
        // to send, so it does not enter the journal.
        events.push_back({lastId, paths.front(), {SFSEventStreamEventFlags::historyDone}});
        send(events);
    }

    // Turns the parallel lists back into events and calls the callback on the scheduled queue or
    // run loop. The counts are checked first because batches can also arrive through handleBatch.
    void handle(std::size_t count, const std::vector<std::string>& eventPaths, const std::vector<std::uint32_t>& flags,
                const std::vector<std::uint64_t>& ids)
    {
        if (count != eventPaths.size() || flags.size() < count || ids.size() < count) return;
        Callback current;
        {
            std::lock_guard lock(mutex);
            // The callback is copied so that it runs without the lock and may itself call methods
            // that take it, such as setCallback.
            current = callback;
        }
        if (!current) return;
        std::vector<SFSEventStreamEvent> events;
        for (std::size_t i = 0; i < count; ++i) events.push_back({ids[i], eventPaths[i], {flags[i]}});
        current(events);
    }

    // Body of the reader thread. It waits without a limit while nothing is pending, and until the
    // deadline once a batch has begun.
    void run()
    {
        std::vector<RawEvent> batch;
        std::optional<std::chrono::steady_clock::time_point> due;
        for (;;) {
            int timeout = -1;
            if (due) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*due - std::chrono::steady_clock::now());
                // A deadline already passed must give 0, since poll takes a negative timeout to
                // mean no limit.
                timeout = static_cast<int>(std::max<long long>(0, left.count()));
            }
            pollfd fds[2] = {{inotify, POLLIN, 0}, {wake, POLLIN, 0}};
            ::poll(fds, 2, timeout);
            // Stopping is checked first, so a batch still waiting for its deadline is not
            // delivered.
            if (fds[1].revents & POLLIN) {
                std::uint64_t value;
                // Reading resets the counter to zero; otherwise a reader started later would see
                // the old signal and stop at once.
                [[maybe_unused]] auto ignored = ::read(wake, &value, sizeof value);
                return;
            }
            if (fds[0].revents & POLLIN) {
                drain(batch);
                // The first event of a batch sets the deadline and later ones do not extend it:
                // with a latency of 0.5 s, changes at 0 and 0.3 s both go out at about 0.5 s. A
                // latency of zero delivers in the same pass.
                if (!batch.empty() && !due)
                    due = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(latency));
            }
            if (due && std::chrono::steady_clock::now() >= *due) {
                deliver(std::move(batch));
                // Gives the moved-from vector a known empty state before it is reused.
                batch.clear();
                due.reset();
            }
        }
    }

    // Signals the reader through the eventfd and waits until it has ended. Joining also makes the
    // thread object non-joinable, which is how start and show tell that the stream is stopped. It
    // must not be called on the reader thread, which would wait for itself.
    void stopReader()
    {
        if (!reader.joinable()) return;
        std::uint64_t one = 1;
        [[maybe_unused]] auto ignored = ::write(wake, &one, sizeof one);
        reader.join();
    }

    // Refers to this same object, so that send can obtain an owning pointer. It is weak because an
    // owning one would keep the object alive for good.
    std::weak_ptr<Shared> keepAlive;
};

// Translates an inotify mask into the platform's flags by collecting bits: IN_CREATE with IN_ISDIR
// gives itemCreated and itemIsDir.
SFSEventStreamEventFlags eventFlags(std::uint32_t mask, bool isRoot)
{
    using F = SFSEventStreamEventFlags;
    std::int64_t raw = 0;
    // After an overflow the lost changes are unknown, so the result tells the client to rescan and
    // carries no item flags.
    if (mask & IN_Q_OVERFLOW) return {F::kernelDropped | F::mustScanSubDirs};
    if (mask & IN_CREATE) raw |= F::itemCreated;
    if (mask & IN_DELETE) raw |= F::itemRemoved;
    if (mask & (IN_MOVED_FROM | IN_MOVED_TO)) raw |= F::itemRenamed;
    if (mask & (IN_MODIFY | IN_CLOSE_WRITE)) raw |= F::itemModified;
    // Inotify reports one attribute event for inode metadata and extended attributes alike, so
    // both flags are set.
    if (mask & IN_ATTRIB) raw |= F::itemInodeMetaMod | F::itemXattrMod;
    if (mask & IN_UNMOUNT) raw |= F::unmount;
    if (isRoot && (mask & (IN_DELETE_SELF | IN_MOVE_SELF))) raw |= F::rootChanged;
    raw |= (mask & IN_ISDIR) ? F::itemIsDir : F::itemIsFile;
    return {raw};
}

// Pairs each flag name with whether this value contains it, in the order of the table, which is
// built once on the first call.
std::vector<std::pair<std::string, bool>> SFSEventStreamEventFlags::reflection() const
{
    static const std::vector<std::pair<std::string, std::int64_t>> members{
        {"none", none},
        {"mustScanSubDirs", mustScanSubDirs},
        {"userDropped", userDropped},
        {"kernelDropped", kernelDropped},
        {"eventIdsWrapped", eventIdsWrapped},
        {"historyDone", historyDone},
        {"rootChanged", rootChanged},
        {"mount", mount},
        {"unmount", unmount},
        {"itemChangeOwner", itemChangeOwner},
        {"itemCreated", itemCreated},
        {"itemFinderInfoMod", itemFinderInfoMod},
        {"itemInodeMetaMod", itemInodeMetaMod},
        {"itemIsDir", itemIsDir},
        {"itemIsFile", itemIsFile},
        {"itemIsHardlink", itemIsHardlink},
        {"itemIsLastHardlink", itemIsLastHardlink},
        {"itemIsSymlink", itemIsSymlink},
        {"itemModified", itemModified},
        {"itemRemoved", itemRemoved},
        {"itemRenamed", itemRenamed},
        {"itemXattrMod", itemXattrMod},
        {"ownEvent", ownEvent},
    };
    std::vector<std::pair<std::string, bool>> result;
    for (const auto& [name, value] : members) result.emplace_back(name, contains(value));
    return result;
}

// Gives null when the list is empty, a descriptor cannot be opened or a root cannot be watched; a
// subdirectory that cannot be watched is tolerated. Watching begins here, so changes made before
// start wait in the kernel's queue.
std::unique_ptr<CFSEventStream> CFSEventStream::create(const std::vector<std::string>& paths, std::uint64_t sinceWhen,
                                                       double latency)
{
    auto shared = std::make_shared<Shared>();
    shared->keepAlive = shared;
    shared->paths = paths;
    shared->latency = latency;
    shared->sinceWhen = sinceWhen;
    shared->isHistoryPending = sinceWhen != eventIdSinceNow;
    // Has to be non-blocking because drain reads until nothing is left. The wake descriptor may
    // block, as it is read after poll has reported it ready.
    shared->inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    shared->wake = ::eventfd(0, EFD_CLOEXEC);
    if (shared->inotify < 0 || shared->wake < 0 || paths.empty()) return nullptr;
    for (const auto& path : paths) {
        if (!shared->addWatch(path, true)) return nullptr;
        shared->addTree(path);
    }
    std::unique_ptr<CFSEventStream> stream(new CFSEventStream);
    stream->shared_ = std::move(shared);
    return stream;
}

CFSEventStream::~CFSEventStream()
{
    // The reader holds a plain pointer to the shared state, so it has to end before this object
    // gives up its share.
    shared_->stopReader();
    std::lock_guard lock(shared_->mutex);
    // Work still queued keeps the shared state alive; clearing the callback makes it do nothing.
    shared_->callback = nullptr;
}

// Batches already queued use the new callback too, since handle looks it up when it runs.
void CFSEventStream::setCallback(Callback callback)
{
    std::lock_guard lock(shared_->mutex);
    shared_->callback = std::move(callback);
}

// Returns false once the stream has been invalidated. Starting a running stream again has no
// effect.
bool CFSEventStream::start()
{
    if (shared_->invalidated) return false;
    if (shared_->isHistoryPending) {
        shared_->isHistoryPending = false;
        // Replay comes before the reader starts, so history is posted ahead of live events. It is
        // not repeated, so the queue or run loop must be set by now.
        shared_->replayHistory();
    }
    if (!shared_->reader.joinable()) shared_->reader = std::thread([shared = shared_.get()] { shared->run(); });
    return true;
}

// The watches stay in place, so the stream can be started again and then reads what the kernel has
// queued meanwhile.
void CFSEventStream::stop()
{
    shared_->stopReader();
}

// Final, unlike stop: start fails from here on. The reader is joined before the target it posts to
// is cleared.
void CFSEventStream::invalidate()
{
    shared_->stopReader();
    shared_->invalidated = true;
    std::lock_guard lock(shared_->mutex);
    shared_->queue.reset();
    shared_->runLoop = nullptr;
}

void CFSEventStream::setDispatchQueue(const DispatchQueue& queue)
{
    std::lock_guard lock(shared_->mutex);
    shared_->queue = queue;
}

void CFSEventStream::schedule(RunLoop& runLoop, const std::string& mode)
{
    std::lock_guard lock(shared_->mutex);
    // Just the address is kept, so the run loop must outlive its use here or be unscheduled first.
    shared_->runLoop = &runLoop;
    shared_->runLoopMode = mode;
}

// Does nothing unless both the run loop and the mode match the current schedule.
void CFSEventStream::unschedule(RunLoop& runLoop, const std::string& mode)
{
    std::lock_guard lock(shared_->mutex);
    if (shared_->runLoop == &runLoop && shared_->runLoopMode == mode)
        shared_->runLoop = nullptr;
}

// Writes a readable summary to standard error. The lock covers just the scheduling part, which
// other threads may change.
void CFSEventStream::show() const
{
    std::string text = "CFSEventStream " + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ":\n";
    std::string paths;
    for (const auto& path : shared_->paths) paths += (paths.empty() ? "" : ", ") + path;
    text += "  paths = " + paths + "\n";
    text += "  latency = " + std::to_string(shared_->latency) + "\n";
    text += "  sinceWhen = " + (shared_->sinceWhen == eventIdSinceNow ? std::string("now") : std::to_string(shared_->sinceWhen)) + "\n";
    text += "  latest event id = " + std::to_string(lastEventId.load()) + "\n";
    {
        std::lock_guard lock(shared_->mutex);
        text += "  scheduled on = " +
                (shared_->queue ? "queue \"" + shared_->queue->label() + "\""
                                : shared_->runLoop ? "run loop (" + shared_->runLoopMode + ")" : std::string("nothing")) +
                "\n";
    }
    text += std::string("  state = ") + (shared_->invalidated ? "invalidated" : shared_->reader.joinable() ? "started" : "stopped") + "\n";
    std::fputs(text.c_str(), stderr);
}

std::vector<std::string> CFSEventStream::pathsBeingWatched() const
{
    return shared_->paths;
}

// Entry point for a batch in the platform's form, with the stream passed as the context; a null
// stream is ignored.
void CFSEventStream::handleBatch(const CFSEventStream* info, std::size_t count, const std::vector<std::string>& paths,
                                 const std::vector<std::uint32_t>& flags, const std::vector<std::uint64_t>& ids)
{
    if (info) info->shared_->handle(count, paths, flags, ids);
}

CEventStreamError CEventStreamError::unableToInitialize(std::vector<std::string> paths)
{
    std::string list;
    for (const auto& path : paths) list += (list.empty() ? "" : ", ") + path;
    CEventStreamError error(Kind::unableToInitialize, "Unable to initialize event stream for " + list);
    // The paths are moved into the error after the message has been built from them.
    error.paths_ = std::move(paths);
    return error;
}

CEventStreamError CEventStreamError::unableToStart()
{
    return CEventStreamError(Kind::unableToStart, "Unable to start event stream");
}

CEventStream::CEventStream(std::unique_ptr<CFSEventStream> stream)
    : stream_(std::move(stream)), queue_("com.qo.fs-events", DispatchQoS::default_())
{
}

// Wraps the lower-level stream and turns its null result into an exception that names the paths.
std::shared_ptr<CEventStream> CEventStream::create(const std::vector<std::string>& paths, std::uint64_t sinceWhen,
                                                   double latency)
{
    auto inner = CFSEventStream::create(paths, sinceWhen, latency);
    if (!inner) throw CEventStreamError::unableToInitialize(paths);
    std::shared_ptr<CEventStream> stream(new CEventStream(std::move(inner)));
    // The callback is stored inside the stream it reports to, so an owning pointer here would form
    // a cycle and the stream would not be destroyed.
    std::weak_ptr<CEventStream> weak = stream;
    stream->stream_->setCallback([weak](const std::vector<SFSEventStreamEvent>& events) {
        // Locking keeps the owner alive while the handlers run; if it is already gone, the batch
        // is ignored.
        if (auto owner = weak.lock()) owner->onDidReceivedEvents.fire(events);
    });
    return stream;
}

CEventStream::~CEventStream()
{
    if (isRunning_) stream_->stop();
    // The attachment is tracked apart from running, because a stopped stream still has its queue.
    if (isAttachedToQueue_) stream_->invalidate();
}

// Does nothing while running. The queue is attached on the first start and stays attached across
// later stops.
void CEventStream::start()
{
    if (isRunning_) return;
    if (!isAttachedToQueue_) {
        // Must precede the start below, which may post replayed history right away.
        stream_->setDispatchQueue(queue_);
        isAttachedToQueue_ = true;
    }
    if (!stream_->start()) {
        // After a failure the stream is invalidated, so further attempts throw as well.
        stream_->invalidate();
        throw CEventStreamError::unableToStart();
    }
    isRunning_ = true;
}

// Leaves the queue attached, so start can resume later.
void CEventStream::stop()
{
    if (!isRunning_) return;
    stream_->stop();
    isRunning_ = false;
}

} // namespace qo
