#include "OndrixApp/App.h"

#include "OndrixApp/AppLog.h"
#include "OndrixApp/Services/DefaultServiceFactory.h"
#include "OndrixApp/Settings/Persisted/AppAppearance.h"
#include "OndrixApp/State.h"

#include <mutex>

namespace ondrix {

namespace {

// Written by start-up before the event loop, only read afterwards.
struct Configuration {
    EnvironmentName serverEnvironment = EnvironmentName::prod;
    bool shouldUseBackgroundURLSessions = true;
    bool isUsedFakeUserId = false;
    bool isBackdoorEnabled = false;
};

Configuration& configuration()
{
    static Configuration values;
    return values;
}

App::Factory& storedAppType()
{
    static App::Factory factory = [] { return std::make_shared<App>(); };
    return factory;
}

}  // namespace

App::App()
{
    appLog()->traceInit();
}

App::~App()
{
    appLog()->traceDeinit();
}

const App::Factory& App::appType()
{
    return storedAppType();
}

void App::setAppType(Factory factory)
{
    storedAppType() = std::move(factory);
}

App& App::shared()
{
    static std::once_flag once;
    static std::shared_ptr<App> instance;
    std::call_once(once, [] { instance = storedAppType()(); });
    return *instance;
}

EnvironmentName App::serverEnvironment() { return configuration().serverEnvironment; }
void App::setServerEnvironment(EnvironmentName value) { configuration().serverEnvironment = value; }
bool App::shouldUseBackgroundURLSessions() { return configuration().shouldUseBackgroundURLSessions; }
void App::setShouldUseBackgroundURLSessions(bool value) { configuration().shouldUseBackgroundURLSessions = value; }
bool App::isUsedFakeUserId() { return configuration().isUsedFakeUserId; }
void App::setUsedFakeUserId(bool value) { configuration().isUsedFakeUserId = value; }
bool App::isBackdoorEnabled() { return configuration().isBackdoorEnabled; }
void App::setBackdoorEnabled(bool value) { configuration().isBackdoorEnabled = value; }

AppAppearance& App::appearance()
{
    if (!appearance_)
        appearance_ = std::make_unique<AppAppearance>();
    return *appearance_;
}

State& App::state()
{
    if (!state_)
        state_ = std::make_unique<State>();
    return *state_;
}

Debug& App::debug()
{
    if (!debug_)
        debug_ = std::make_unique<Debug>();
    return *debug_;
}

std::shared_ptr<ServiceFactory> App::serviceFactory()
{
    return std::make_shared<DefaultServiceFactory>();
}

}  // namespace ondrix
