// The test host is the process's shared application, made before the first test on one offscreen screen of
// 1440 by 875 points, with the user defaults in memory.
#include "vynTestabilityHosts/TestApplication.h"

#include "Foundation/NSUserDefaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

class TestHostEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // One file per process, as CTest runs the tests side by side.
        config_ = std::filesystem::temp_directory_path() /
                  ("vynTestabilityHostsTests-screen-" + std::to_string(getpid()) + ".json");
        const auto& config = config_;
        std::ofstream(config) << R"({"screens": [{"name": "Main", "x": 0, "y": 0, "width": 1440, "height": 875,)"
                                 R"( "logicalDpi": 96, "dpr": 1}], "windowFrameMargins": false})";
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
        NSUserDefaults::setStandardInMemory(true);
        NSApplication::sharedApplication<qo::TestApplication>();
    }
    void TearDown() override { std::filesystem::remove(config_); }

private:
    std::filesystem::path config_;
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new TestHostEnvironment);

}  // namespace
