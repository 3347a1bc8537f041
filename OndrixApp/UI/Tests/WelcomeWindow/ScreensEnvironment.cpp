// Widgets need an application object; one is made before the first test and lives until the end. It runs
// on two offscreen screens side by side: "Main", 1440 × 875 at two pixels to a point, and "Side",
// 1280 × 800 at one, right of it. The application object of the tests takes it over when it is made.
#include "TestSupport/QtTestApplication.h"

#include <QApplication>

namespace {

constexpr const char* screensConfig = R"({
  "screens": [
    { "name": "Main", "x": 0, "y": 0, "width": 1440, "height": 875, "dpr": 2 },
    { "name": "Side", "x": 1440, "y": 0, "width": 1280, "height": 800, "dpr": 1 }
  ]
})";

testing::Environment* const environment = testing::AddGlobalTestEnvironment(
    new testsupport::QtTestApplication<QApplication>("OndrixAppWelcomeWindowTests", screensConfig));

}  // namespace
