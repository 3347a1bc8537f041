#pragma once
// The client of the maker's HTTP service for one subject: every request is a POST of a JSON object,
// signed with a fresh bearer token, to the base address and the subject's endpoint. At most one
// request is in flight per client; a new one cancels it, and so does releasing the client.
#include "OndrixAppTarget/Real/Api/ApiSubject.h"
#include "OndrixAppTarget/Real/Api/BackgroundAPISession.h"
#include "OndrixAppTarget/Real/Api/TokenGen.h"
#include "OndrixAppTarget/Real/Api/ServiceConfiguration.h"

#include "OndrixApp/Failure.h"
#include "OndrixApp/Services/RequestFailure.h"

#include "Combine/Publisher.h"
#include "Foundation/Any.h"
#include "Foundation/URLRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ondrix {

class Api {
public:
    // Raised as qo::AppError<RequestFailure>; a Failure keeps it as its cause.
    using RequestFailure = ondrix::RequestFailure;
    // None on success. The failure's operation is serviceOperation.
    using Completion = std::function<void(std::optional<Failure> failure)>;

    using ServiceUserId = std::function<std::string()>;

    // The identifier is read for every request; tokens are signed at the clock's time.
    Api(ApiSubject subject, std::shared_ptr<const ServiceConfiguration> configuration, ServiceUserId serviceUserId,
        TokenGen::Clock clock = Date::now);
    virtual ~Api() = default;
    Api(const Api&) = delete;
    Api& operator=(const Api&) = delete;

    ApiSubject subject() const { return subject_; }
    const std::string& baseUrl() const { return baseUrl_; }

    // Throws AppError<RequestFailure> for an address that does not parse, or what the signer or the JSON
    // writer throws. The body is the payload with "version" 2 and "uid" set.
    virtual URLRequest makeRequest(const AnyDictionary& payload) const;

    // Call on the main thread. The completion runs once, on the main queue, unless a later submit
    // cancels this request first. Only status 201 is a success.
    virtual void submit(const AnyDictionary& payload, Completion completion);
    // Sends the text, Base64-encoded with the application's version, through the crash-report
    // transfer session. Call on the main thread. The completion runs once, on the main queue: with
    // success as soon as the session has the report in its spool, which sends it, with a freshly
    // signed token each time, until the service takes it. Without a spool (no background sessions,
    // or a folder that cannot be written) it waits for the answer: success for 2xx, failure for any
    // other status, an answer without HTTP form or a transport failure.
    virtual void submitCrashReport(const std::string& report, Completion completion);
    // Whether the crash-report session already keeps this report: handed over by a run that stopped
    // before it could delete its pending copy. The spool knows a report by a digest of its text.
    bool keepsCrashReport(const std::string& report);

    // The crash-report transfer session, made on first use; made while `isAllowed` says no, it
    // deletes the reports kept from earlier runs instead of sending them.
    BackgroundAPISession& session();
    bool hasSession() const { return session_ != nullptr; }
    void setSessionConsent(BackgroundAPISession::Consent isAllowed) { sessionConsent_ = std::move(isAllowed); }

private:
    // "Bearer " and a new token for the subject.
    static std::string authorization(ApiSubject subject, const ServiceConfiguration& configuration,
                                     const std::string& serviceUserId, const TokenGen::Clock& clock);

    ApiSubject subject_;
    std::shared_ptr<const ServiceConfiguration> configuration_;
    ServiceUserId serviceUserId_;
    TokenGen::Clock clock_;
    std::string baseUrl_;
    std::optional<AnyCancellable> currentTask_;
    std::shared_ptr<BackgroundAPISession> session_;
    BackgroundAPISession::Consent sessionConsent_;
};

// The request's header fields for a trace, the bearer token and the origin replaced by "<redacted>".
std::string tracedHeaderFields(const URLRequest& request);

}  // namespace ondrix
