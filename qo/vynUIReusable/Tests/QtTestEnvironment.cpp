// Widgets need an application object; one is made before the first test and lives until the end. It runs
// on two offscreen screens side by side: "Built-in", 1440 × 900 at scale 1, and "Wide", 2560 × 1440 at
// scale 1, right of it. Loggers record instead of printing.
#include "../../vynRuntime/Tests/RecordingLogger.h"

#include "AppKitQt/NSApplication.h"
#include "TestSupport/TemporaryDirectory.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr const char* screensConfig = R"({
  "screens": [
    { "name": "Built-in", "x": 0, "y": 0, "width": 1440, "height": 900, "dpr": 1 },
    { "name": "Wide", "x": 1440, "y": 0, "width": 2560, "height": 1440, "dpr": 1 }
  ]
})";

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // Read by the platform plugin when the application is made.
        directory_ = std::make_unique<testsupport::TemporaryDirectory>();
        std::string config = directory_->writeFile("screens.json", screensConfig);
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
        qo::Logger::setLoggerClass(qo::Logger::factory<qo::testing::RecordingLogger>());
        application_ = std::make_unique<QApplication>(argc_, argv_);
        NSApplication::shared();
    }
    void TearDown() override
    {
        application_.reset();
        directory_.reset();
    }

private:
    std::unique_ptr<testsupport::TemporaryDirectory> directory_;
    int argc_ = 1;
    char name_[24] = "vynUIReusableTests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
