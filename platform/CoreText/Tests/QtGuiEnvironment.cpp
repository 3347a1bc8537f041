// Fonts and painting need a Qt application object; one is made before the first test.
#include "TestSupport/QtTestApplication.h"

#include <QGuiApplication>

namespace {

testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new testsupport::QtTestApplication<QGuiApplication>("CoreTextTests"));

}  // namespace
