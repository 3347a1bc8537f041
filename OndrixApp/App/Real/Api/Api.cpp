/*
 * Builds signed JSON requests and sends them in two ways. submit() uses the shared URL session and
 * keeps a handle in currentTask_, whose replacement cancels the earlier request.
 * submitCrashReport() uses a background session made on demand, which can hold a report in a spool
 * and send it after a restart. Both build their request with makeRequest() and deliver their
 * completion through the main queue. A kept report gets a new token from the resend closure made
 * in session(), so that closure must not depend on this object.
 */
#include "OndrixAppTarget/Real/Api/Api.h"

#include "OndrixAppTarget/Common/MainLog.h"
#include "OndrixAppTarget/Real/Api/TokenGen.h"

#include "Crypto/Base64.h"
#include "Crypto/HMAC.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/JSONSerialization.h"
#include "Foundation/URLError.h"
#include "Foundation/URLSession.h"
#include "vynFoundationExtensions/StringExtensions.h"
#include "vynRuntime/RuntimeInfo.h"
#include "vynTypes/AppError.h"
#include "vynUtil/AppVersion.h"

#include <atomic>

namespace ondrix {

namespace {

constexpr double tokenLifetime = 900;

// The spool's name for a crash report: a digest of its text.
std::string crashReportDescription(const std::string& report)
{
    // The key is a fixed label, so equal text gives the same name in every run; keepsCrashReport()
    // relies on this after a restart. Changing the label, the prefix or the digest would make
    // reports already kept unrecognisable.
    Data digest = HMACSHA256::authenticationCode(Data(std::string_view(report)),
                                                 SymmetricKey(Data(std::string_view("crash report"))));
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "crashReport-";
    for (std::size_t i = 0; i < digest.count(); ++i) {
        // High half first, so byte 0x3a becomes "3a"; the 32-byte digest adds 64 digits to the
        // prefix.
        text += digits[digest.bytes()[i] >> 4];
        text += digits[digest.bytes()[i] & 0xf];
    }
    return text;
}

}  // namespace

// The configuration must not be null. The base address is read from the member because the
// parameter has already been moved from, which requires configuration_ to stay declared before
// baseUrl_.
Api::Api(ApiSubject subject, std::shared_ptr<const ServiceConfiguration> configuration, ServiceUserId serviceUserId,
         TokenGen::Clock clock)
    : subject_(subject), configuration_(std::move(configuration)), serviceUserId_(std::move(serviceUserId)),
      clock_(std::move(clock)), baseUrl_(configuration_->apiBaseURL)
{
    // The address itself is a deployment value and stays out of the log.
    mainLog()->info("API Endpoint: " + std::string(rawValue(configuration_->serverEnv)));
}

URLRequest Api::makeRequest(const AnyDictionary& payload) const
{
    std::string address = baseUrl_ + "/" + std::string(endpointPath(subject_));
    auto url = URL::URLWithString(address);
    if (!url || url->host().empty())
        throw qo::AppError<RequestFailure>(RequestFailure::unableToInitializeUrlRequest(address));
    URLRequest request(*url, URLRequest::CachePolicy::useProtocolCachePolicy, configuration_->requestTimeout);

    // Read once, so the token and the body's uid name the same user even if the identifier changes
    // meanwhile.
    std::string serviceUserId = serviceUserId_();
    request.setAllHTTPHeaderFields({
        {"Authorization", authorization(subject_, *configuration_, serviceUserId, clock_)},
        {"Accept", "application/json"},
        {"Content-Type", "application/json"},
        {"Origin", configuration_->origin},
    });

    // Extends a copy, leaving the caller's payload alone. The two fields are set afterwards and so
    // replace payload entries with the same names.
    AnyDictionary body = payload;
    body.updateValue(Any::integer(2), Any(std::string("version")));
    body.updateValue(Any::string(serviceUserId), Any(std::string("uid")));
    request.setHTTPBody(JSONSerialization::dataWithJSONObject(Any::dictionary(std::move(body))));
    request.setHTTPMethod("POST");
    return request;
}

void Api::submit(const AnyDictionary& payload, Completion completion)
{
    // Releasing the old handle runs its cancel closure. This happens before the new request is
    // built, so the earlier request is cancelled even when building fails.
    currentTask_.reset();

    std::optional<URLRequest> request;
    try {
        request = makeRequest(payload);
    } catch (...) {
        // The failure is captured here, while the exception is still being handled; inside the
        // queued block there would be no current exception. Queueing also keeps the completion
        // from running within submit().
        DispatchQueue::main().async([completion, failure = Failure::current(serviceOperation)] { completion(failure); });
        return;
    }
    if (qo::RuntimeInfo::isNetworkTracingEnabled())
        mainLog()->verbose("POST /" + std::string(endpointPath(subject_)) + " " + tracedHeaderFields(*request));

    // Set and read on the main thread only: a cancelled request's completion never runs, even when
    // its answer is already on the way to the main queue.
    auto cancelled = std::make_shared<bool>(false);
    // The mapped failure of the answer, written and read on the session's serial queue.
    auto answerFailure = std::make_shared<std::optional<Failure>>();
    bool shouldLogRecord = configuration_->serverEnv != EnvironmentName::prod;

    auto subscription = std::make_shared<AnyCancellable>(URLSession::shared()->dataTaskPublisher(*request)->sink(
        [completion, cancelled, answerFailure](std::exception_ptr error) {
            // A wrong status ends the transfer without a transport error, so the failure noted by
            // the value handler takes precedence. With neither present the completion receives
            // none, meaning success.
            std::optional<Failure> failure = *answerFailure ? *answerFailure : Failure::ifAny(serviceOperation, error);
            DispatchQueue::main().async([completion, cancelled, failure] {
                if (!*cancelled)
                    completion(failure);
            });
        },
        [answerFailure, shouldLogRecord](URLSession::DataTaskOutput output) {
            auto http = std::dynamic_pointer_cast<HTTPURLResponse>(output.response);
            if (!http) {
                *answerFailure = Failure(serviceOperation, URLError(URLError::Code::badServerResponse));
                return;
            }
            // Stricter than the crash-report path: here even 200 is a failure, because the service
            // must answer that a record was created.
            if (http->statusCode() != 201) {
                *answerFailure = Failure(serviceOperation, qo::AppError<RequestFailure>(
                                                               RequestFailure::unexpectedStatusCode(http->statusCode())));
                return;
            }
            if (!shouldLogRecord)
                return;
            // The record is parsed for the log alone, so an answer that is not JSON leaves the
            // success as it is.
            try {
                Any record = JSONSerialization::JSONObjectWithData(output.data);
                // Written back as compact JSON, so the server's text reaches the log escaped; only its
                // start, however large the answer.
                mainLog()->verbose("Created record: " +
                                   qo::shortened(JSONSerialization::dataWithJSONObject(record).view(),
                                                 loggedAnswerLength));
            } catch (const std::exception&) {
            }
        }));
    // The handle's closure holds the last lasting reference to the subscription, so dropping
    // currentTask_ ends it. Cancelling cannot recall a block already waiting on the main queue;
    // the flag, set first, stops that one.
    currentTask_.emplace([cancelled, subscription] {
        *cancelled = true;
        subscription->cancel();
    });
}

// Static, so that the resend closure can sign without a living Api.
std::string Api::authorization(ApiSubject subject, const ServiceConfiguration& configuration,
                               const std::string& serviceUserId, const TokenGen::Clock& clock)
{
    return "Bearer " + TokenGen(tokenLifetime, SymmetricKey(Data(std::string_view(configuration.tokenSecret))), clock)
                           .makeToken(subject, serviceUserId);
}

BackgroundAPISession& Api::session()
{
    // Made late so that setSessionConsent() can come first; a consent set after this point does
    // not reach the existing session. The closure copies what it needs instead of capturing this,
    // as the session is shared and may outlive the client.
    if (!session_) {
        // A kept report's token has long expired when a later start sends it again.
        auto resign = [subject = subject_, configuration = configuration_, serviceUserId = serviceUserId_,
                       clock = clock_](URLRequest request) {
            request.setValue(authorization(subject, *configuration, serviceUserId(), clock), "Authorization");
            return request;
        };
        session_ = BackgroundAPISession::make(BackgroundAPISession::Kind::crashReport, configuration_->origin,
                                              std::move(resign), sessionConsent_);
    }
    return *session_;
}

void Api::submitCrashReport(const std::string& report, Completion completion)
{
    // Both the early success and the late answer go through this hop, so the caller's completion
    // does not run inside submitCrashReport().
    auto complete = [completion](std::optional<Failure> failure) {
        DispatchQueue::main().async([completion, failure = std::move(failure)] { completion(failure); });
    };
    std::optional<URLRequest> request;
    try {
        AnyDictionary payload;
        payload.updateValue(Any::string(base64EncodedString(qo::encodedData(report, NSStringEncoding::utf8))),
                            Any(std::string("report")));
        payload.updateValue(Any::integer(qo::AppVersion::buildNumber()), Any(std::string("buildNumber")));
        payload.updateValue(Any::string(qo::AppVersion::short_()), Any(std::string("appVersion")));
        request = makeRequest(payload);
    } catch (...) {
        complete(Failure::current(serviceOperation));
        return;
    }
    // Set on the main thread before the task runs: a kept report was answered at the hand-over.
    auto isHandedOver = std::make_shared<std::atomic<bool>>(false);
    // Reads the flag when the answer arrives, not when the closure is made. For a kept report the
    // answer is ignored, since success was already announced; otherwise this is what completes the
    // call.
    auto outcome = [complete, isHandedOver](std::shared_ptr<URLResponse> response, std::optional<Failure> failure) {
        if (*isHandedOver)
            return;
        if (!failure) {
            auto http = std::dynamic_pointer_cast<HTTPURLResponse>(response);
            if (!http)
                failure = Failure(serviceOperation, URLError(URLError::Code::badServerResponse));
            else if (int status = http->statusCode(); status < 200 || status > 299)
                failure = Failure(serviceOperation,
                                  qo::AppError<RequestFailure>(RequestFailure::unexpectedStatusCode(status)));
        }
        complete(std::move(failure));
    };
    auto task = session().makeTask(*request, std::move(outcome), crashReportDescription(report));
    // Without background sessions the task is a data task, the cast gives null and the flag stays
    // false, so the completion waits for the answer.
    auto download = std::dynamic_pointer_cast<URLSessionDownloadTask>(task);
    *isHandedOver = download && download->isKept();
    mainLog()->verbose("[" + std::to_string(task->taskIdentifier()) + ":crashReport] Will submit crash report.");
    task->resume();
    if (*isHandedOver)
        complete(std::nullopt);
}

// Asking may create the session, and creating it already sends or deletes the reports kept from
// earlier runs.
bool Api::keepsCrashReport(const std::string& report) { return session().keeps(crashReportDescription(report)); }

std::string tracedHeaderFields(const URLRequest& request)
{
    std::string text;
    for (const auto& [name, value] : request.allHTTPHeaderFields()) {
        if (!text.empty())
            text += "; ";
        // Secrets are recognised by field name, so another secret header has to be added here
        // before it is traced. A result looks like "Accept=application/json;
        // Authorization=<redacted>".
        bool isSecret = headerFieldNamesEqual(name, "Authorization") || headerFieldNamesEqual(name, "Origin");
        text += name + "=" + (isSecret ? std::string("<redacted>") : value);
    }
    return text;
}

}  // namespace ondrix
