// URLSession: its tasks, the shared session, data tasks and their publisher, and the listing of a session's
// tasks. The other members sit in URLSession+Topic.cpp by topic (the engine, background sessions' kept
// requests).

#include "Foundation/URLSession_p.h"

#include "Foundation/Precondition.h"

namespace url_session_detail {

namespace {

// Holds the engine strongly, so a subscription can still be made after the session object has
// gone. Its tasks are not added to the session's outstanding list, so
// getTasksWithCompletionHandler() does not show them.
class DataTaskPublisher : public Publisher<URLSession::DataTaskOutput> {
public:
    DataTaskPublisher(std::shared_ptr<Engine> engine, DispatchQueue queue, URLRequest request)
        : engine_(std::move(engine)), queue_(std::move(queue)), request_(std::move(request))
    {
    }

    AnyCancellable sink(ReceiveCompletion receiveCompletion, ReceiveValue receiveValue) override
    {
        // Shared by the completion and the subscription, so that a cancellation also silences an
        // answer that already waits on the queue.
        auto cancelled = std::make_shared<std::atomic<bool>>(false);
        auto completion = [cancelled, receiveCompletion, receiveValue](std::optional<Data> data,
                                                                        std::shared_ptr<URLResponse> response,
                                                                        std::exception_ptr error) {
            if (*cancelled)
                return;
            if (error) {
                receiveCompletion(error);
                return;
            }
            receiveValue({data.value_or(Data()), std::move(response)});
            // Checked again because the value's receiver may itself have cancelled the
            // subscription.
            if (!*cancelled)
                receiveCompletion(nullptr);
        };
        auto core = std::make_shared<TaskCore>(engine_->nextIdentifier(), request_, std::move(completion), queue_);
        // There is no suspended stage here. The state must be set before start(), since begin()
        // ignores a task that is not running.
        core->state = State::running;
        engine_->start(core);
        return AnyCancellable([cancelled, core, weakEngine = std::weak_ptr<Engine>(engine_)] {
            *cancelled = true;
            State expected = State::running;
            // Fails when the task is no longer running, and then there is no transfer to stop.
            if (!core->state.compare_exchange_strong(expected, State::canceling))
                return;
            if (auto engine = weakEngine.lock())
                engine->cancel(core);
        });
    }

private:
    std::shared_ptr<Engine> engine_;
    DispatchQueue queue_;
    URLRequest request_;
};

}  // namespace

}  // namespace url_session_detail

using namespace url_session_detail;

// The engine is held weakly, so a task that a caller keeps does not keep the worker thread alive.
URLSessionTask::URLSessionTask(std::shared_ptr<TaskCore> core, std::weak_ptr<Engine> engine)
    : core_(std::move(core)), engine_(std::move(engine))
{
}

std::uint64_t URLSessionTask::taskIdentifier() const { return core_->identifier; }

URLSessionTask::State URLSessionTask::state() const { return core_->state.load(); }

std::shared_ptr<URLResponse> URLSessionTask::response() const { return core_->response(); }

const std::string& URLSessionTask::taskDescription() const { return core_->description; }

void URLSessionTask::resume()
{
    // The exchange is atomic, so of several threads that call this together just one hands the
    // task to the engine.
    State expected = State::suspended;
    if (!core_->state.compare_exchange_strong(expected, State::running))
        return;
    // When the session has gone, the task completes as cancelled; otherwise its handler would wait
    // for ever.
    if (auto engine = engine_.lock())
        engine->start(core_);
    else
        core_->fail(URLError::Code::cancelled);
}

void URLSessionTask::cancel()
{
    // Set before anything can complete the task. The engine's shutdown also fails tasks as
    // cancelled but does not set this, which tells the two apart.
    core_->isCancelledByCaller = true;
    State expected = State::suspended;
    // A suspended task was never given to the engine, so it is completed right here. If resume()
    // wins the race, this exchange fails and the next one finds the task running.
    if (core_->state.compare_exchange_strong(expected, State::canceling)) {
        core_->fail(URLError::Code::cancelled);
        return;
    }
    expected = State::running;
    // Nothing is left to do for a task that has completed or is already being cancelled.
    if (!core_->state.compare_exchange_strong(expected, State::canceling))
        return;
    // The worker ends the transfer and completes the task, because only that thread may touch the
    // curl handle.
    if (auto engine = engine_.lock())
        engine->cancel(core_);
}

// Both defaults are empty so that a delegate overrides just the calls it needs.
void URLSessionDelegate::urlSessionDidFinishDownloadingTo(URLSessionDownloadTask&, const URL&) {}

void URLSessionDelegate::urlSessionDidCompleteWithError(URLSessionTask&, std::exception_ptr) {}

URLSessionConfiguration URLSessionConfiguration::background(std::string identifier)
{
    // The identifier becomes a folder name, so it is checked before any path is built from it.
    precondition(isValidSpoolIdentifier(identifier), "A background session identifier must be a file name.");
    return URLSessionConfiguration(std::move(identifier));
}

URLSession::URLSession() : URLSession(URLSessionConfiguration::defaultSessionConfiguration()) {}

// The initialisers rely on the order of the members in the class: the engine reads the stored
// configuration, and the state takes the engine and the queue. Seconds become whole milliseconds,
// so 300 gives 300,000 and a finer fraction is cut off.
URLSession::URLSession(URLSessionConfiguration configuration, std::weak_ptr<URLSessionDelegate> delegate)
    : configuration_(std::move(configuration)), delegateQueue_("URLSession.delegateQueue"),
      engine_(std::make_shared<Engine>(std::chrono::milliseconds(
          static_cast<std::int64_t>(configuration_.timeoutIntervalForResource() * 1000)))),
      state_(std::make_shared<SessionState>(configuration_, std::move(delegate), engine_, delegateQueue_))
{
    // The rest is for background sessions only; others have no spool.
    if (!configuration_.identifier())
        return;
    static std::once_flag leftoversRemoved;
    std::call_once(leftoversRemoved, removeLeftoverDownloads);
    state_->spoolFolder = spoolFolder(*configuration_.identifier());
    // Without a folder the session is still made, but no kept request is sent again.
    if (!state_->spoolFolder)
        return;
    removeStaleTemporaries(*state_->spoolFolder);
    // Runs before the entries are read, so that those past the limits are dropped and not sent
    // once more.
    state_->enforceLimits();
    for (const auto& path : spoolEntryPaths(*state_->spoolFolder)) {
        auto report = [state = state_.get()](const std::string& message) { state->report(message); };
        // An entry that cannot be taken, such as one locked by another live session, is passed
        // over and the others still go on.
        if (auto entry = SpoolEntry::take(path, configuration_.spoolLimits().maxBytes, report))
            state_->resend(std::move(entry));
    }
}

// Clears the lists only. Transfers in flight are failed as cancelled by the engine's destructor,
// which runs once its last owner has let go; a publisher may be one.
URLSession::~URLSession()
{
    // Tasks and their handlers refer to the state; what was never resumed must not keep it alive.
    // Entries waiting for another attempt are unlocked for the next session of this identifier.
    std::lock_guard lock(state_->mutex);
    state_->outstanding.clear();
    state_->waiting.clear();
}

std::shared_ptr<URLSession> URLSession::shared()
{
    // Never destroyed: transfers may still run while the process exits.
    static auto* session = new std::shared_ptr<URLSession>(std::make_shared<URLSession>());
    return *session;
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URLRequest request, DataTaskCompletion completion)
{
    // Drawn before the task exists because the handler below needs it to take the task off the
    // list.
    std::uint64_t identifier = engine_->nextIdentifier();
    // The state is held weakly: it owns the task, which owns this handler through its core, so a
    // strong pointer would close a cycle. The task leaves the list after the caller's completion
    // has returned, and also when there is none.
    auto finish = [completion = std::move(completion), identifier, state = std::weak_ptr<SessionState>(state_)](
                      std::optional<Data> data, std::shared_ptr<URLResponse> response, std::exception_ptr error) {
        if (completion)
            completion(std::move(data), std::move(response), error);
        if (auto alive = state.lock())
            alive->remove(identifier);
    };
    auto core = std::make_shared<TaskCore>(identifier, state_->withAdditionalHeaders(std::move(request)),
                                           std::move(finish), delegateQueue_);
    // The constructor is not public, so std::make_shared could not reach it.
    std::shared_ptr<URLSessionDataTask> task(new URLSessionDataTask(std::move(core), engine_));
    // Listed while still suspended, before the caller can resume it, so the removal cannot come
    // ahead of the addition.
    state_->add(task);
    return task;
}

void URLSession::getTasksWithCompletionHandler(TasksCompletion completion) const
{
    std::vector<std::shared_ptr<URLSessionDataTask>> dataTasks;
    std::vector<std::shared_ptr<URLSessionDownloadTask>> downloadTasks;
    {
        // The lock covers only the copying. The completion runs later without it, so it may call
        // back into the session, and the copied pointers keep the tasks alive until then.
        std::lock_guard lock(state_->mutex);
        for (const auto& task : state_->outstanding) {
            if (auto data = std::dynamic_pointer_cast<URLSessionDataTask>(task))
                dataTasks.push_back(std::move(data));
            else if (auto download = std::dynamic_pointer_cast<URLSessionDownloadTask>(task))
                downloadTasks.push_back(std::move(download));
        }
    }
    delegateQueue_.async([completion = std::move(completion), dataTasks = std::move(dataTasks),
                          downloadTasks = std::move(downloadTasks)]() mutable {
        completion(std::move(dataTasks), {}, std::move(downloadTasks));
    });
}

// Sends nothing yet. The session's additional headers are merged in now, so each later
// subscription starts from the same request.
std::shared_ptr<Publisher<URLSession::DataTaskOutput>> URLSession::dataTaskPublisher(URLRequest request)
{
    return std::make_shared<DataTaskPublisher>(engine_, delegateQueue_,
                                               state_->withAdditionalHeaders(std::move(request)));
}
