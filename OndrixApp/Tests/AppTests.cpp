#include "OndrixApp/App.h"
#include "OndrixApp/Services/DefaultServiceFactory.h"
#include "OndrixApp/State.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

class RecordingApp : public App {};

// App::shared() is made once per process; ctest runs each test in a process of its own.
TEST(AppTest, SharedIsOneObjectOfTheInstalledType)
{
    App::setAppType<RecordingApp>();
    App& first = App::shared();
    EXPECT_EQ(&first, &App::shared());
    EXPECT_NE(dynamic_cast<RecordingApp*>(&first), nullptr);
}

TEST(AppTest, BaseObjectHasLoggingFactoriesAndNoIdentity)
{
    App app;
    auto first = app.serviceFactory();
    auto second = app.serviceFactory();
    EXPECT_NE(first, second);
    EXPECT_NE(std::dynamic_pointer_cast<DefaultServiceFactory>(first), nullptr);
    EXPECT_EQ(app.serviceUserId(), "unknown");
    EXPECT_FALSE(app.deviceToken());
    app.initialize();
    app.willFinishLaunching();
    EXPECT_EQ(app.serviceUserId(), "unknown");
}

TEST(AppTest, LazyMembersAreMadeOnceAndKept)
{
    App app;
    EXPECT_EQ(&app.state(), &app.state());
    EXPECT_EQ(&app.debug(), &app.debug());
}

TEST(AppTest, GenerationSettingsChangeNotifiesEverySubscriber)
{
    App app;
    int calls = 0;
    auto first = app.state().onGenerationSettingsDidChanged().observe(false, std::nullopt, [&] { ++calls; });
    auto second = app.state().onGenerationSettingsDidChanged().observe(false, std::nullopt, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    app.state().onGenerationSettingsDidChanged().setValue({});
    EXPECT_EQ(calls, 2);

    std::optional<PreferencesPageID> shown;
    app.state().onShowSettings().set(std::nullopt, [&](const PreferencesPageID& page) { shown = page; });
    app.state().onShowSettings().fire(PreferencesPageID::feedback);
    EXPECT_EQ(shown, PreferencesPageID::feedback);
}

}  // namespace
}  // namespace ondrix
