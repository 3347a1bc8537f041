#include "OndrixAppUI/RunApplication.h"

#include "OndrixAppUI/Application.h"

#include "vynRuntime/RunApplication.h"
#include "vynRuntime/RuntimeInfo.h"
#include "vynTestabilityHosts/TestApplication.h"

namespace ondrix {

void runApplication()
{
    if (qo::RuntimeInfo::isUnitTesting() || qo::RuntimeInfo::isRunningForPreviews())
        qo::runApplication<qo::TestApplication>();
    else
        qo::runApplication<Application>();
}

}  // namespace ondrix
