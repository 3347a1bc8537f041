// The program entry: the application target's App, the start-up configuration, then the event loop.
#include "OndrixAppTarget/Common/Setup.h"
#include "OndrixAppTarget/Real/ConcreteApp.h"
#include "OndrixAppUI/RunApplication.h"

int main()
{
    ondrix::App::setAppType<ondrix::ConcreteApp>();
    ondrix::configureApp();
    ondrix::runApplication();
    return 0;
}
