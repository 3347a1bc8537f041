// The test host is the process's shared application, made before the first test on one offscreen screen of
// 1440 by 875 points, with the user defaults in memory.
#include "vynTestabilityHosts/TestApplication.h"

#include "Foundation/NSUserDefaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class TestHostEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        auto config = std::filesystem::temp_directory_path() / "vynTestabilityHostsTests-screen.json";
        std::ofstream(config) << R"({"screens": [{"name": "Main", "x": 0, "y": 0, "width": 1440, "height": 875,)"
                                 R"( "logicalDpi": 96, "dpr": 1}], "windowFrameMargins": false})";
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
        NSUserDefaults::setStandardInMemory(true);
        NSApplication::sharedApplication<qo::TestApplication>();
    }
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new TestHostEnvironment);

}  // namespace
