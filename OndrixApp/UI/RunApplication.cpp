#include "OndrixAppUI/RunApplication.h"

#include "OndrixAppUI/Application.h"

#include "vynRuntime/RuntimeInfo.h"
#include "vynTestabilityHosts/TestApplication.h"

namespace ondrix {

void runApplication()
{
    bool isTestHost = qo::RuntimeInfo::isUnitTesting() || qo::RuntimeInfo::isRunningForPreviews();
    NSApplication& application = isTestHost ? static_cast<NSApplication&>(NSApplication::sharedApplication<qo::TestApplication>())
                                             : NSApplication::sharedApplication<Application>();
    application.setActivationPolicy(NSApplication::ActivationPolicy::regular);
    application.run();
}

}  // namespace ondrix
