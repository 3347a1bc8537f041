#pragma once
// What the shell asks of crash reporting.

namespace ondrix {

class CrashReportingModel {
public:
    virtual ~CrashReportingModel() = default;
    virtual void forceCrash() = 0;
    virtual void submitPendingCrashReport() = 0;
    virtual void submitTestabilityCrashReport() = 0;
};

}  // namespace ondrix
