// The program entry: the application target's App, the start-up configuration, then the event loop.
#include "OndrixAppMain/Common/Setup.h"
#include "OndrixAppMain/Real/ConcreteApp.h"
#include "OndrixAppUI/RunApplication.h"

int main()
{
    ondrix::App::setAppType<ondrix::ConcreteApp>();
    ondrix::configureApp();
    ondrix::runApplication();
    return 0;
}
