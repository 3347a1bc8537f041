// Menus need an application object; one is made before the first test and lives until the end.
#include "TestSupport/QtTestApplication.h"

#include <QApplication>

namespace {

testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new testsupport::QtTestApplication<QApplication>("vynAppScaffoldTests"));

}  // namespace
