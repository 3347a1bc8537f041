/*
 * Wraps a URL session that either spools download tasks in the background or, with background
 * sessions switched off, runs plain data tasks. make() constructs the object, deletes kept
 * requests when consent is missing, then calls start(). Tasks of both sorts end in finishTask(),
 * which hands the result to the outcome registered under the task's identifier. Outcomes sit in a
 * map guarded by a lock, as tasks may finish on another thread. Answers are parsed only for the
 * log, outside production, and do not affect an outcome.
 */
#include "OndrixAppTarget/Real/Api/BackgroundAPISession.h"

#include "OndrixAppTarget/Common/MainLog.h"

#include "OndrixApp/App.h"

#include "Foundation/JSONSerialization.h"
#include "vynFoundationExtensions/StringExtensions.h"
#include "vynRuntime/Describing.h"
#include "vynTypes/AppId.h"
#include "vynTypes/BuildInfo.h"

#include <algorithm>
#include <vector>

namespace ondrix {

namespace {

// The text a value shows in a validation line: strings as they are, other scalars in their usual
// form, arrays and objects as compact JSON.
std::string textualForm(const Any& value)
{
    // Strings are tested first so that they appear without the quotes JSON would add.
    if (const std::string* text = value.stringValue())
        return *text;
    if (value.arrayValue() || value.dictionaryValue())
        return std::string(JSONSerialization::dataWithJSONObject(value).view());
    switch (value.kind()) {
    case Any::Kind::boolean: return *value.boolValue() ? "true" : "false";
    case Any::Kind::integer: return std::to_string(*value.intValue());
    case Any::Kind::real: return qo::describingDouble(*value.doubleValue());
    case Any::Kind::null: return "<null>";
    default: return {};  // JSON has no other kinds
    }
}

// key="value" for each member, sorted, joined with "; ".
std::string formattedEntries(const AnyDictionary& object)
{
    std::vector<std::string> entries;
    for (const auto& [key, value] : object)
        entries.push_back(textualForm(key) + "=\"" + textualForm(value) + "\"");
    // Sorting makes the line independent of dictionary order: members b = 1 and a = "x" give
    // a="x"; b="1".
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const auto& entry : entries)
        text += (text.empty() ? "" : "; ") + entry;
    return text;
}

// Null when the member is absent. The pointer refers into the object and is valid no longer than
// the object is.
const Any* member(const AnyDictionary& object, const char* name) { return object.find(Any(std::string(name))); }

}  // namespace

// The letter is part of the spool identifier as well as the log tags. Changing it would leave
// requests kept by earlier runs under an identifier that is no longer opened.
std::string_view rawValue(BackgroundAPISession::Kind kind)
{
    return kind == BackgroundAPISession::Kind::analytics ? "a" : "c";
}

std::shared_ptr<BackgroundAPISession> BackgroundAPISession::make(Kind kind, std::string origin,
                                                                 URLSessionConfiguration::ResendPreparer resign,
                                                                 Consent isAllowed)
{
    // Construction and start are separate because start() calls weak_from_this(), which yields
    // nothing until a shared_ptr owns the object.
    std::shared_ptr<BackgroundAPISession> session(new BackgroundAPISession(kind, std::move(origin), std::move(resign)));
    // Must come before start(): opening the session on a full spool would send the kept requests.
    // A missing consent function counts as permission.
    if (session->isBackground_ && isAllowed && !isAllowed())
        discardKept(kind);
    session->start();
    return session;
}

namespace {

// The constructor and the static discardKept() both take the identifier from here, so they address
// the same spool.
std::string spoolIdentifier(BackgroundAPISession::Kind kind) { return qo::AppId::shared()->key(std::nullopt, rawValue(kind)); }

}  // namespace

void BackgroundAPISession::discardKept()
{
    if (session_)
        session_->discardKeptRequests();
    mainLog()->verbose("Kept requests of session \"" + std::string(rawValue(kind_)) + "\" are deleted: not allowed.");
}

// Needs no session object, so make() can use it before starting and callers can use it when no
// session was made.
void BackgroundAPISession::discardKept(Kind kind)
{
    URLSession::discardKeptRequests(spoolIdentifier(kind));
    mainLog()->verbose("Kept requests of session \"" + std::string(rawValue(kind)) + "\" are deleted: not allowed.");
}

BackgroundAPISession::BackgroundAPISession(Kind kind, std::string origin,
                                           URLSessionConfiguration::ResendPreparer resign)
    : isBackground_(App::shouldUseBackgroundURLSessions()), kind_(kind),
      configuration_(isBackground_ ? URLSessionConfiguration::background(spoolIdentifier(kind))
                                   : URLSessionConfiguration::defaultSessionConfiguration())
{
    if (isBackground_)
        configuration_.setDiscretionary(false);
    configuration_.setAllowsCellularAccess(false);
    configuration_.setAllowsExpensiveNetworkAccess(false);
    configuration_.setAllowsConstrainedNetworkAccess(false);
    configuration_.setHTTPAdditionalHeaders({{"Content-Type", "application/json"}, {"Origin", std::move(origin)}});
    configuration_.setSessionSendsLaunchEvents(false);
    configuration_.setResendPreparer(std::move(resign));
    // Captures nothing, so the reporter stays usable even if the URL session outlives this object.
    configuration_.setSpoolReporter([](const std::string& message) { mainLog()->warn(message); });
}

void BackgroundAPISession::start()
{
    // A plain session gets no delegate; its results arrive through the handler given to each data
    // task.
    if (!isBackground_) {
        session_ = std::make_shared<URLSession>(configuration_);
        return;
    }
    // The delegate is passed as a weak reference because this object owns the URL session, and a
    // strong one would keep both alive.
    session_ = std::make_shared<URLSession>(configuration_, weak_from_this());
    // The name is copied into the handler so that a late answer does not touch this object.
    session_->getTasksWithCompletionHandler([name = std::string(rawValue(kind_))](auto dataTasks, auto uploadTasks,
                                                                                  auto downloadTasks) {
        mainLog()->verbose("Pending tasks for session \"" + name + "\": data=" + std::to_string(dataTasks.size()) +
                           "; upload=" + std::to_string(uploadTasks.size()) +
                           "; download=" + std::to_string(downloadTasks.size()));
    });
}

bool BackgroundAPISession::isAppStoreBuild() const { return qo::BuildInfo::isAppStore(); }

// Task 7 of the analytics session is logged as "[7:a]".
std::string BackgroundAPISession::tag(std::uint64_t identifier) const
{
    return "[" + std::to_string(identifier) + ":" + std::string(rawValue(kind_)) + "]";
}

// Registers no outcome, so the task's end shows in the log alone.
std::shared_ptr<URLSessionTask> BackgroundAPISession::makeTask(const URLRequest& request)
{
    return makeDescribedTask(request, {});
}

bool BackgroundAPISession::keeps(const std::string& description) const
{
    // Without a spool nothing is kept, and the answer is false before the URL session is asked.
    return isBackground_ && session_->keepsRequestDescribed(description);
}

std::shared_ptr<URLSessionTask> BackgroundAPISession::makeDescribedTask(const URLRequest& request,
                                                                        const std::string& description)
{
    std::shared_ptr<URLSessionTask> task;
    if (isBackground_) {
        // The description goes with the background task so that keeps() can find the request
        // later; a data task has no use for it.
        task = session_->downloadTask(request, description);
    } else {
        // Filled right after the task is made, before anyone can resume it.
        auto identifier = std::make_shared<std::uint64_t>(0);
        // A weak reference avoids a cycle through the URL session. If this object is gone when the
        // answer arrives, neither the log line nor the outcome follows. The identifier sits in a
        // shared cell because the handler has to exist before the task that provides the number.
        task = session_->dataTask(request, [self = weak_from_this(), identifier](std::optional<Data> data,
                                                                                 std::shared_ptr<URLResponse> response,
                                                                                 std::exception_ptr error) {
            if (auto session = self.lock()) {
                auto failure = Failure::ifAny(serviceOperation, error);
                // Logging comes first, since the next call moves the failure away.
                session->completeDataTask(*identifier, data, failure);
                session->finishTask(*identifier, std::move(response), std::move(failure));
            }
        });
        *identifier = task->taskIdentifier();
    }
    mainLog()->verbose(tag(task->taskIdentifier()) + " Task started.");
    return task;
}

std::shared_ptr<URLSessionTask> BackgroundAPISession::makeTask(const URLRequest& request, TaskOutcome outcome,
                                                               const std::string& description)
{
    // The task is made before the lock is taken and comes back not yet resumed, so its outcome is
    // in the map before an answer can look for it.
    auto task = makeDescribedTask(request, description);
    // Registered before the caller can resume the task.
    std::lock_guard lock(outcomesLock_);
    outcomes_[task->taskIdentifier()] = std::move(outcome);
    return task;
}

void BackgroundAPISession::finishTask(std::uint64_t identifier, std::shared_ptr<URLResponse> response,
                                      std::optional<Failure> failure)
{
    TaskOutcome outcome;
    {
        // The outcome is removed under the lock but called after it is released, so an outcome may
        // start another task here without deadlock. Removal also means it runs at most once. A
        // task without an entry, such as an analytics event, returns quietly.
        std::lock_guard lock(outcomesLock_);
        auto found = outcomes_.find(identifier);
        if (found == outcomes_.end())
            return;
        outcome = std::move(found->second);
        outcomes_.erase(found);
    }
    // An outcome gets a failure or a response, not both, even when the transfer broke off after
    // the headers arrived.
    if (failure)
        response = nullptr;
    outcome(std::move(response), std::move(failure));
}

void BackgroundAPISession::completeDataTask(std::uint64_t identifier, const std::optional<Data>& data,
                                            const std::optional<Failure>& failure)
{
    if (failure) {
        // logError() writes the bare message, so this line first ties it to a task.
        mainLog()->error(tag(identifier) + " Task failed.");
        logError(*failure);
        return;
    }
    mainLog()->verbose(tag(identifier) + " Task completed successfully.");
    if (data && App::serverEnvironment() != EnvironmentName::prod)
        tryToDeserialize(*data);
}

void BackgroundAPISession::urlSessionDidFinishDownloadingTo(URLSessionDownloadTask& task, const URL& location)
{
    // Logs the answer only; the outcome is called from urlSessionDidCompleteWithError(), so
    // returning early here loses no completion.
    auto response = std::dynamic_pointer_cast<HTTPURLResponse>(task.response());
    if (!response)
        return;
    mainLog()->verbose(tag(task.taskIdentifier()) + " Downloaded: statusCode=" + std::to_string(response->statusCode()));
    if (App::serverEnvironment() == EnvironmentName::prod)
        return;
    Data body;
    try {
        // By the URLSession contract the downloaded file is temporary, so it is read before this
        // method returns. A read error is logged and does not turn the transfer into a failure.
        body = Data::contentsOfURL(location);
    } catch (...) {
        logError(Failure::current("Reading the downloaded answer"));
        return;
    }
    tryToDeserialize(body);
}

void BackgroundAPISession::urlSessionDidCompleteWithError(URLSessionTask& task, std::exception_ptr error)
{
    // Despite the name this also runs on success, with a null error. An answer with status 500 has
    // no transport error either and is logged as completed; judging the status is left to the
    // outcome.
    auto failure = Failure::ifAny(serviceOperation, error);
    if (failure)
        logError(*failure);
    else
        mainLog()->verbose(tag(task.taskIdentifier()) + " Task completed successfully.");
    finishTask(task.taskIdentifier(), task.response(), std::move(failure));
}

void BackgroundAPISession::tryToDeserialize(const Data& data)
{
    // Crash-report answers are logged as plain text without JSON parsing, and bytes that are not
    // valid UTF-8 are skipped.
    if (kind_ == Kind::crashReport) {
        if (auto text = makeString(data, NSStringEncoding::utf8))
            mainLog()->verbose("Created report: " + qo::shortened(*text, loggedAnswerLength));
        return;
    }
    Any json;
    try {
        json = JSONSerialization::JSONObjectWithData(data);
    } catch (const std::exception& error) {
        mainLog()->error(error);
        return;
    }
    // Valid JSON whose top level is not an object is ignored.
    if (const AnyDictionary* object = json.dictionaryValue())
        reportValidationMessages(*object);
}

void BackgroundAPISession::reportValidationMessages(const AnyDictionary& json)
{
    auto warn = [this](const std::string& line) {
        if (!isAppStoreBuild())
            mainLog()->warn(qo::shortened(line, loggedAnswerLength));
    };
    // A failure object takes precedence, and the validation messages are then not looked at. A
    // "failure" of another type is passed over.
    if (const Any* failure = member(json, "failure"); failure && failure->dictionaryValue()) {
        warn("Failed: " + formattedEntries(*failure->dictionaryValue()));
        return;
    }
    const Any* payload = member(json, "payload");
    // Each step gives null when its member is absent or of the wrong type, so one test of the list
    // covers the whole path.
    const AnyDictionary* payloadObject = payload ? payload->dictionaryValue() : nullptr;
    const Any* messages = payloadObject ? member(*payloadObject, "validationMessages") : nullptr;
    const AnyArray* list = messages ? messages->arrayValue() : nullptr;
    if (!list || list->empty())
        return;
    // One item that is not an object suppresses the whole report, which keeps the dereference
    // below valid and the count equal to the lines that follow: three messages give one summary
    // and three lines.
    if (!std::all_of(list->begin(), list->end(), [](const Any& item) { return item.dictionaryValue() != nullptr; }))
        return;
    warn("Got " + std::to_string(list->size()) + " validation warnings.");
    for (const auto& item : *list)
        warn(formattedEntries(*item.dictionaryValue()));
}

}  // namespace ondrix
