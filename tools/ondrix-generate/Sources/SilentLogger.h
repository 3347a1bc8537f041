#pragma once
// A logger that writes nothing. The converter logs every document problem; the command line reports them
// itself, one line each on standard error, and keeps standard output for the generated files.

#include "vynRuntime/Logger.h"

namespace ondrix::generate {

class SilentLogger : public qo::Logger {
public:
    using Logger::Logger;
    void write(qo::LogLevel, std::string_view, std::string_view, qo::ImageHandle) override {}
};

// Makes every logger created from now on a silent one.
inline void silenceLogging()
{
    qo::Logger::setLoggerClass(qo::Logger::factory<SilentLogger>());
}

}  // namespace ondrix::generate
