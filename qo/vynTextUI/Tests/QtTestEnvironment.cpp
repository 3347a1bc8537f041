// Widgets need an application object; one is made before the first test and lives until the end. Loggers
// record instead of printing, from before the first one is made.
#include "RecordingLogger.h"

#include "TestSupport/QtTestApplication.h"

#include <QApplication>

namespace {

testing::Environment* const environment = testing::AddGlobalTestEnvironment(
    new testsupport::QtTestApplication<QApplication>("vynTextUITests", {}, [] {
        qo::Logger::setLoggerClass(qo::Logger::factory<qo::testing::RecordingLogger>());
    }));

}  // namespace
