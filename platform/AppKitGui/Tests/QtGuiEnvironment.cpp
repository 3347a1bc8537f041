// The clipboard needs a Qt Gui application object; one is made before the first test.
#include "TestSupport/QtTestApplication.h"

#include <QGuiApplication>

namespace {

testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new testsupport::QtTestApplication<QGuiApplication>("AppKitGuiTests"));

}  // namespace
