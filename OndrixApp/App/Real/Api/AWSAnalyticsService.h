#pragma once
// Sends usage events to the maker's analytics collector: each event becomes a batch of one, which
// is enciphered (AES-256-CBC under the shared envelope key, with a fresh vector per event) into the
// envelope {"version", "c", "i"} and posted through the analytics background session. Nothing is
// reported back; failures end in the log.
#include "OndrixAppTarget/Real/Api/BackgroundAPISession.h"

#include "OndrixApp/EnvironmentName.h"

#include "Foundation/Data.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ondrix {

struct ServiceConfiguration;

class AWSAnalyticsService : public std::enable_shared_from_this<AWSAnalyticsService> {
public:
    enum class Mode { validate, collect };
    using Parameters = std::map<std::string, std::string>;

    // The key is the envelope key (32 ASCII characters); it is never logged.
    AWSAnalyticsService(Mode mode, EnvironmentName env, bool shouldEncrypt,
                        std::shared_ptr<BackgroundAPISession> session, int payloadVersion, std::string envelopeKey);
    virtual ~AWSAnalyticsService() = default;

    // Made on the first call, collecting for the server environment of that moment, from the
    // service configuration; none when no service or no envelope key is configured (logged once).
    static std::shared_ptr<AWSAnalyticsService> shared();
    // Cancels the events in flight and deletes the kept ones, of the shared service's session or, when
    // it is not made, of the analytics spool: the user turned tracking off.
    static void discardKept();
    // The service for a configuration, or none without an envelope key.
    static std::shared_ptr<AWSAnalyticsService> make(const ServiceConfiguration& configuration);

    Mode mode() const { return mode_; }
    EnvironmentName env() const { return env_; }
    bool shouldEncrypt() const { return shouldEncrypt_; }
    const std::shared_ptr<BackgroundAPISession>& session() const { return session_; }
    int payloadVersion() const { return payloadVersion_; }

    // Asked before each event is sent; one enqueued before the user turned tracking off is dropped.
    void setConsent(BackgroundAPISession::Consent isAllowed) { isAllowed_ = std::move(isAllowed); }
    // Whether the user allows tracking, read without storing the switch's default.
    static bool isTrackingAllowed();

    // Runs submit on the user-initiated global queue and returns at once.
    virtual void enqueue(const std::string& action, const Parameters& parameters);
    virtual void submit(const std::string& action, const Parameters& parameters);

    // The envelope of a batch's JSON bytes; throws what the cipher or the JSON writer throws.
    Data makeEnvelope(const Data& json) const;

private:
    const Mode mode_;
    const EnvironmentName env_;
    const bool shouldEncrypt_;
    const std::shared_ptr<BackgroundAPISession> session_;
    const int payloadVersion_;
    const std::string envelopeKey_;
    BackgroundAPISession::Consent isAllowed_;
};

// "validate" or "collect".
std::string_view rawValue(AWSAnalyticsService::Mode mode);
// "v" or "c": the collector's path.
std::string_view pathLetter(AWSAnalyticsService::Mode mode);

// The running system's version, major.minor.patch from the kernel release.
std::string runningSystemVersion();

}  // namespace ondrix
