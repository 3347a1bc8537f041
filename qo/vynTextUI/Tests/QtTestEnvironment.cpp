// Widgets need an application object; one is made before the first test and lives until the end. It runs
// on two offscreen screens side by side: "Built-in", 1440 × 900 at scale 1, and "Retina", 1440 × 900 at
// scale 2, right of it. Loggers record instead of printing, from before the first one is made.
#include "RecordingLogger.h"

#include "TestSupport/QtTestApplication.h"

#include <QApplication>

namespace {

constexpr const char* screensConfig = R"({
  "screens": [
    { "name": "Built-in", "x": 0, "y": 0, "width": 1440, "height": 900, "dpr": 1 },
    { "name": "Retina", "x": 1440, "y": 0, "width": 1440, "height": 900, "dpr": 2 }
  ]
})";

testing::Environment* const environment = testing::AddGlobalTestEnvironment(
    new testsupport::QtTestApplication<QApplication>("vynTextUITests", screensConfig, [] {
        qo::Logger::setLoggerClass(qo::Logger::factory<qo::testing::RecordingLogger>());
    }));

}  // namespace
