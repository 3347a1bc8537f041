#pragma once
// The process-wide application object: the appearance, the state events, the service factory and
// the identity towards the service. The application target installs a subclass through
// setAppType() before the first read of shared(). Also holds the run-time configuration that
// start-up writes once.
#include "OndrixApp/EnvironmentName.h"

#include "Foundation/Data.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ondrix {

class AppAppearance;
class ServiceFactory;
class State;

// No members; a place for development helpers.
class Debug {};

class App {
public:
    using Factory = std::function<std::shared_ptr<App>()>;

    App();
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Makes App itself until set.
    static const Factory& appType();
    static void setAppType(Factory factory);
    template <class Subclass>
    static void setAppType()
    {
        setAppType([] { return std::static_pointer_cast<App>(std::make_shared<Subclass>()); });
    }
    // Made once, thread-safely, through appType on first read; lives until the process ends.
    static App& shared();

    static EnvironmentName serverEnvironment();
    static void setServerEnvironment(EnvironmentName value);
    static bool shouldUseBackgroundURLSessions();
    static void setShouldUseBackgroundURLSessions(bool value);
    static bool isUsedFakeUserId();
    static void setUsedFakeUserId(bool value);
    static bool isBackdoorEnabled();
    static void setBackdoorEnabled(bool value);

    // Each made on first read and then kept.
    virtual AppAppearance& appearance();
    virtual State& state();
    virtual Debug& debug();

    virtual const std::string& serviceUserId() const { return serviceUserId_; }
    virtual void setServiceUserId(std::string value) { serviceUserId_ = std::move(value); }

    // A new logging-only factory on every read.
    virtual std::shared_ptr<ServiceFactory> serviceFactory();

    virtual const std::optional<Data>& deviceToken() const { return deviceToken_; }
    virtual void setDeviceToken(std::optional<Data> value) { deviceToken_ = std::move(value); }

    // Called once, at the end of the application's initialiser.
    virtual void initialize() {}
    // Called first thing when the application will finish launching.
    virtual void willFinishLaunching() {}

private:
    std::unique_ptr<AppAppearance> appearance_;
    std::unique_ptr<State> state_;
    std::unique_ptr<Debug> debug_;
    std::string serviceUserId_ = "unknown";
    std::optional<Data> deviceToken_;
};

}  // namespace ondrix
