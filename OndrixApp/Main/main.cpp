// The program entry: the application target's App, the start-up configuration, then the event loop.
#include "OndrixAppTarget/Common/Setup.h"
#include "OndrixAppTarget/Real/ConcreteApp.h"
#include "OndrixAppUI/RunApplication.h"

#include <malloc.h>

int main()
{
    // One heap for every thread: a long document's XML is read into tokens on a worker thread and used and freed
    // on the main one, and a heap of the worker's own kept some 15 MB more resident than the text needs.
    mallopt(M_ARENA_MAX, 1);
    ondrix::App::setAppType<ondrix::ConcreteApp>();
    ondrix::configureApp();
    ondrix::runApplication();
    return 0;
}
