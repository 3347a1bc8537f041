// Widgets need an application object; one is made before the first test and lives until the end. Its one
// offscreen screen, "Retina", 1440 × 900, draws two pixels to a point, so that views outside a window take
// that scale from the main screen. Loggers record instead of printing.
#include "../../../vynRuntime/Tests/RecordingLogger.h"

#include "AppKitQt/NSApplication.h"
#include "TestSupport/QtTestApplication.h"

#include <QApplication>

namespace {

constexpr const char* screensConfig = R"({
  "screens": [
    { "name": "Retina", "x": 0, "y": 0, "width": 1440, "height": 900, "dpr": 2 }
  ]
})";

testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new testsupport::QtTestApplication<QApplication>(
        "vynUIReusableRetinaTests", screensConfig, [] {
            qo::Logger::setLoggerClass(qo::Logger::factory<qo::testing::RecordingLogger>());
            NSApplication::shared();
        }));

}  // namespace
