#pragma once
// The application's folder as main bundle and user defaults in memory, for every test; the application
// is made once, on first use, and what it logged meanwhile is kept.
#include "OndrixAppUI/Application.h"

#include "TestLogCapture.h"

#include "Foundation/Bundle.h"
#include "Foundation/NSUserDefaults.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ondrix::test {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        Bundle::setMainBundle(std::make_shared<Bundle>(ONDRIX_APP_BUNDLE_DIR));
        NSUserDefaults::setStandardInMemory(true);
    }
};

inline const auto* const applicationEnvironment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// The "App" lines written while the application was made.
inline std::vector<std::string>& applicationCreationLines()
{
    static std::vector<std::string> lines;
    return lines;
}

inline Application& application()
{
    static Application& shared = []() -> Application& {
        TestLogCapture capture;
        Application& made = NSApplication::sharedApplication<Application>();
        applicationCreationLines() = capture.messages("App");
        return made;
    }();
    return shared;
}

}  // namespace ondrix::test
