#pragma once
// The application as the benchmarks of its windows start it: offscreen unless a platform is given, as under
// tests, with logging silenced, defaults in memory, the build's bundle, and animations finished at once.
#include "OndrixAppUI/Application.h"

#include "AppKitQt/NSAnimationContext.h"
#include "Foundation/Bundle.h"
#include "Foundation/NSUserDefaults.h"
#include "OndrixGenerate/SilentLogger.h"
#include "vynRuntime/RuntimeInfo.h"

#include <cstdlib>
#include <memory>

inline void startOffscreenApplication()
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qo::RuntimeInfo::setUnitTesting(true);
    ondrix::generate::silenceLogging();
    NSUserDefaults::setStandardInMemory(true);
    Bundle::setMainBundle(std::make_shared<Bundle>(ONDRIX_APP_BUNDLE_DIR));
    NSApplication::sharedApplication<ondrix::Application>();
    NSAnimationContext::setFinishesAnimationsImmediately(true);
}
