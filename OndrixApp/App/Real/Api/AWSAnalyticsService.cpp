/*
 * Turns one named event into an enciphered POST and hands it to a session task. enqueue() moves
 * the work to a global queue, where submit() asks for consent, builds the JSON, passes it through
 * makeEnvelope(), checks the address and resumes the task. shared() builds one instance for the
 * whole process, while discardKept() also works when that instance was not made. make() sets the
 * consent before handing the service out, because submit() reads it on another thread without a
 * lock.
 */
#include "OndrixAppTarget/Real/Api/AWSAnalyticsService.h"

#include "OndrixAppTarget/Common/MainLog.h"
#include "OndrixAppTarget/Real/Api/ServiceConfiguration.h"

#include "OndrixApp/App.h"
#include "OndrixApp/Settings/Persisted/AnalyticsSettings.h"

#include "Crypto/Base64.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/JSONSerialization.h"
#include "vynCrypto/AES.h"
#include "vynFoundationExtensions/ValueHelpers.h"
#include "vynRandom/RandomFactory.h"
#include "vynUtil/AppVersion.h"

#include <sys/utsname.h>

#include <atomic>
#include <mutex>

namespace ondrix {

namespace {

constexpr const char* measurementId = "QOR-ONDRIX";
constexpr long vectorLength = 16;

Any key(const char* name) { return Any(std::string(name)); }

}  // namespace

std::string_view rawValue(AWSAnalyticsService::Mode mode)
{
    return mode == AWSAnalyticsService::Mode::validate ? "validate" : "collect";
}

std::string_view pathLetter(AWSAnalyticsService::Mode mode)
{
    return mode == AWSAnalyticsService::Mode::validate ? "v" : "c";
}

std::string runningSystemVersion()
{
    utsname names{};
    std::string release = uname(&names) == 0 ? names.release : "";
    // "6.1.0-18-amd64" gives 6.1.0.
    auto end = release.find_first_not_of("0123456789.");
    // With no other character in the release, end is npos and the whole string is parsed.
    auto version = qo::OperatingSystemVersion::fromString(release.substr(0, end));
    // A release that does not parse is sent as the default version's text, so the attribute is
    // present in either case.
    return version.value_or(qo::OperatingSystemVersion()).string(".");
}

AWSAnalyticsService::AWSAnalyticsService(Mode mode, EnvironmentName env, bool shouldEncrypt,
                                         std::shared_ptr<BackgroundAPISession> session, int payloadVersion,
                                         std::string envelopeKey)
    : mode_(mode), env_(env), shouldEncrypt_(shouldEncrypt), session_(std::move(session)),
      payloadVersion_(payloadVersion), envelopeKey_(std::move(envelopeKey))
{
}

std::shared_ptr<AWSAnalyticsService> AWSAnalyticsService::make(const ServiceConfiguration& configuration)
{
    if (configuration.envelopeKey.empty()) {
        mainLog()->info("No analytics key configured; events are not sent.");
        return nullptr;
    }
    // The consent is used twice: the session asks it once, before starting, about requests kept
    // from earlier runs, and the service asks it for each new event. The resend preparer is empty
    // because these requests carry no bearer token that could expire.
    auto service = std::make_shared<AWSAnalyticsService>(
        Mode::collect, App::serverEnvironment(), true,
        BackgroundAPISession::make(BackgroundAPISession::Kind::analytics, configuration.origin, {}, isTrackingAllowed),
        5, configuration.envelopeKey);
    service->setConsent(isTrackingAllowed);
    return service;
}

bool AWSAnalyticsService::isTrackingAllowed()
{
    return qo::Settings::boolFor(AnalyticsSettings().isTrackingEnabledSetting().key());
}

namespace {

std::once_flag sharedMade;
// Atomic so that discardKept() can look at it without entering call_once and thereby creating the
// service.
std::atomic<std::shared_ptr<AWSAnalyticsService>*> sharedService{nullptr};

}  // namespace

std::shared_ptr<AWSAnalyticsService> AWSAnalyticsService::shared()
{
    std::call_once(sharedMade, [] {
        // Never destroyed: its session's transfers may run while the process exits.
        auto configuration = ServiceConfiguration::load(App::serverEnvironment());
        // A null inner pointer records that the attempt was made and gave no service, so later
        // calls return null without loading the configuration again.
        sharedService = new std::shared_ptr<AWSAnalyticsService>(configuration ? make(*configuration) : nullptr);
    });
    return *sharedService;
}

void AWSAnalyticsService::discardKept()
{
    // Reads the pointer instead of calling shared(), which would build a service merely to empty
    // its spool. Without a service the spool is addressed by kind, since an earlier run may have
    // left events there.
    auto* made = sharedService.load();
    if (made && *made)
        (*made)->session()->discardKept();
    else
        BackgroundAPISession::discardKept(BackgroundAPISession::Kind::analytics);
}

void AWSAnalyticsService::enqueue(const std::string& action, const Parameters& parameters)
{
    // The block owns a reference to the service and copies of the arguments, because the caller's
    // may be gone when it runs. shared_from_this() needs an object already held by a shared_ptr.
    DispatchQueue::global(DispatchQoS::QoSClass::userInitiated)
        .async([self = shared_from_this(), action, parameters] { self->submit(action, parameters); });
}

void AWSAnalyticsService::submit(const std::string& action, const Parameters& parameters)
{
    // A service without a consent function sends its events.
    if (isAllowed_ && !isAllowed_()) {
        mainLog()->verbose("Event \"" + action + "\" is not sent: tracking is off.");
        return;
    }
    // Works on a copy, and sysVersion is set last, so it replaces a caller's parameter of that
    // name.
    Parameters attributes = parameters;
    attributes["sysVersion"] = runningSystemVersion();

    Data envelope;
    // Covers both JSON writing and enciphering; a failure in either drops the event before a
    // request exists.
    try {
        AnyDictionary attributeObject;
        for (const auto& [name, value] : attributes)
            attributeObject.updateValue(Any::string(value), Any(name));
        AnyDictionary event;
        event.updateValue(Any::string(action), key("eventName"));
        event.updateValue(Any::dictionary(std::move(attributeObject)), key("attributes"));
        AnyDictionary batch;
        batch.updateValue(Any::string(App::shared().serviceUserId()), key("uid"));
        batch.updateValue(Any::string(measurementId), key("measurementId"));
        batch.updateValue(Any::string(qo::AppVersion::short_()), key("appVersion"));
        batch.updateValue(Any::array({Any::dictionary(std::move(event))}), key("events"));
        envelope = makeEnvelope(JSONSerialization::dataWithJSONObject(Any::dictionary(std::move(batch))));
    } catch (const std::exception& error) {
        mainLog()->error(error);
        return;
    }

    std::string address = analyticsBaseURL(env_) + "/" + std::string(pathLetter(mode_));
    // A password in the collector's address stays out of the log.
    std::string loggedAddress = withoutUserInfo(address);
    auto url = URL::URLWithString(address);
    // Text can parse as a URL and still name no host, for example a bare path such as "/c" when
    // the base is empty.
    if (!url || url->host().empty()) {
        mainLog()->error("Unable to form URL from string " + loggedAddress);
        return;
    }
    // Checked before the request is built, so a refused address receives nothing.
    if (!isPermittedServiceAddress(*url, env_)) {
        mainLog()->error("Refused collector address \"" + loggedAddress +
                         "\": it must use https (http only for offline on loopback)");
        return;
    }
    URLRequest request(*url, URLRequest::CachePolicy::useProtocolCachePolicy, 60);
    request.setHTTPBody(std::move(envelope));
    request.setHTTPMethod("POST");

    auto task = session_->makeTask(request);
    mainLog()->verbose("[" + std::to_string(task->taskIdentifier()) + ":a] Will submit event \"" + action +
                       "\" to \"" + loggedAddress + "\"");
    task->resume();
}

Data AWSAnalyticsService::makeEnvelope(const Data& json) const
{
    // CBC needs a vector of one cipher block, 16 bytes. A new one per call makes equal batches
    // encipher differently.
    std::string vector = qo::RandomFactory::randomString(vectorLength);
    Data cipherText = qo::AES(std::string_view(envelopeKey_), std::string_view(vector)).encrypt(json);
    AnyDictionary envelope;
    envelope.updateValue(Any::integer(payloadVersion_), key("version"));
    envelope.updateValue(Any::string(base64EncodedString(cipherText)), key("c"));
    // The vector travels in clear beside the cipher text because the receiver needs it to
    // decipher; it is no secret, unlike the key.
    envelope.updateValue(Any::string(vector), key("i"));
    return JSONSerialization::dataWithJSONObject(Any::dictionary(std::move(envelope)));
}

}  // namespace ondrix
