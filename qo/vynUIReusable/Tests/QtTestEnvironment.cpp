// Widgets need an application object; one is made before the first test and lives until the end. It runs
// on two offscreen screens side by side: "Built-in", 1440 × 900 at scale 1, and "Wide", 2560 × 1440 at
// scale 2, right of it. Loggers record instead of printing.
#include "../../vynRuntime/Tests/RecordingLogger.h"

#include "AppKitQt/NSApplication.h"
#include "TestSupport/QtTestApplication.h"

#include <QApplication>

namespace {

constexpr const char* screensConfig = R"({
  "screens": [
    { "name": "Built-in", "x": 0, "y": 0, "width": 1440, "height": 900, "dpr": 1 },
    { "name": "Wide", "x": 1440, "y": 0, "width": 2560, "height": 1440, "dpr": 2 }
  ]
})";

testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new testsupport::QtTestApplication<QApplication>(
        "vynUIReusableTests", screensConfig, [] {
            qo::Logger::setLoggerClass(qo::Logger::factory<qo::testing::RecordingLogger>());
            NSApplication::shared();
        }));

}  // namespace
