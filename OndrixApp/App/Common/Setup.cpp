/*
 * Puts process-wide defaults in place, lets environment variables override them, and only then
 * writes its first log lines, so those lines already follow the chosen logger class, level and
 * format. configureApp() drives the sequence and readEnvironment() supplies the overrides. Between
 * two of the log lines denyAttachedDebugger() looks for a tracer, using tracerPid() to parse the
 * process status text.
 */
#include "OndrixAppTarget/Common/Setup.h"

#include "OndrixAppTarget/Common/MainLog.h"

#include "OndrixApp/App.h"

#include "Foundation/ProcessInfo.h"
#include "vynFoundationExtensions/Path.h"
#include "vynFoundationLogging/Log.h"
#include "vynFoundationLogging/OSLogger.h"
#include "vynRuntime/LogKind.h"
#include "vynRuntime/Logger.h"
#include "vynRuntime/RuntimeInfo.h"
#include "vynTypes/AppId.h"
#include "vynTypes/BuildInfo.h"
#include "vynUtil/AppVersion.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <source_location>
#include <sstream>

#ifndef ONDRIX_RELEASE_BUILD
#define ONDRIX_RELEASE_BUILD 0
#endif

namespace ondrix {

namespace {

void readEnvironment()
{
    using qo::RuntimeInfo;
    // An unknown environment name fails the inner test and leaves the value that configureApp()
    // set.
    if (auto value = RuntimeInfo::environmentValue("app.ondrix.serverEnv"))
        if (auto name = environmentNameFromRawValue(*value))
            App::setServerEnvironment(*name);
    // The current value goes in as the fallback, so an unset variable keeps the default.
    App::setShouldUseBackgroundURLSessions(
        RuntimeInfo::boolean("app.ondrix.shouldUseBackgroundURLSessions", App::shouldUseBackgroundURLSessions()));
    // Debug lines only when asked for: the facades' lines marked [D] on standard output, and the loggers' verbose
    // lines; a level given below still decides the loggers'.
    if (RuntimeInfo::environmentValue(debugLogVariable) == "debug") {
        qo::LogFacade::setPrintsDebugLines(true);
        qo::Logger::setGlobalLevel(qo::LogLevel::verbose);
    }
    if (auto value = RuntimeInfo::environmentValue("app.runtime.logLevel"))
        if (auto level = qo::logLevelFromRawValue(*value))
            qo::Logger::setGlobalLevel(*level);
    // Console selects the plain Logger; another recognised kind selects OSLogger, and unrecognised
    // text changes nothing.
    if (auto value = RuntimeInfo::environmentValue("app.runtime.loggerType"))
        if (auto kind = qo::logKindFromRawValue(*value))
            qo::Logger::setLoggerClass(*kind == qo::LogKind::console ? qo::Logger::factory<qo::Logger>()
                                                                      : qo::Logger::factory<qo::OSLogger>());
    App::setUsedFakeUserId(RuntimeInfo::boolean("app.runtime.isUsedFakeUserId", App::isUsedFakeUserId()));
    App::setBackdoorEnabled(RuntimeInfo::boolean("app.runtime.isBackdoorEnabled", App::isBackdoorEnabled()));
}

}  // namespace

void configureApp()
{
    // Comes first because isRelease() is read below for the key prefix and log format, and again
    // by denyAttachedDebugger().
    qo::BuildInfo::setRelease(ONDRIX_RELEASE_BUILD != 0);
    App::setServerEnvironment(EnvironmentName::prod);
    App::setShouldUseBackgroundURLSessions(true);
    App::setUsedFakeUserId(false);
    App::setBackdoorEnabled(false);

    qo::Logger::setLoggerClass(qo::Logger::factory<qo::OSLogger>());
    qo::Logger::setGlobalLevel(qo::LogLevel::info);
    qo::LogFacade::setPrintsDebugLines(false);
    qo::Logger::setProcessName(ProcessInfo::processInfo()->processName());
    // Dropping two components turns App/Common/Setup.cpp into App, so moving this file to another
    // depth changes the root.
    qo::BuildInfo::setSourceRootPath(qo::deletingLastPathComponents(std::source_location::current().file_name(), 2));
    bool isRelease = qo::BuildInfo::isRelease();
    qo::AppId::setOverridePrefix(isRelease ? "qor" : "qor-dev");
    qo::Logger::setFormat(isRelease ? qo::LogFormat::long_ : qo::LogFormat::middle);

    // Must follow the defaults, which would otherwise overwrite what the environment asked for.
    readEnvironment();

    mainLog()->info("App version: " + qo::AppVersion::full());
    denyAttachedDebugger();
    mainLog()->info("Server environment: " + std::string(rawValue(App::serverEnvironment())));
    mainLog()->info(std::string("Is using background sessions: ") +
                    (App::shouldUseBackgroundURLSessions() ? "true" : "false"));
}

std::optional<long> tracerPid(std::string_view statusText)
{
    constexpr std::string_view label = "TracerPid:";
    std::size_t start = 0;
    while (start < statusText.size()) {
        std::size_t end = statusText.find('\n', start);
        // The last line may lack a newline; npos as the length then takes the rest of the text.
        std::string_view line = statusText.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? statusText.size() : end + 1;
        if (!line.starts_with(label))
            continue;
        line.remove_prefix(label.size());
        // from_chars does not skip leading blanks, and the kernel puts a tab after the label.
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        long pid = 0;
        auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), pid);
        // The number must fill the line: "TracerPid:\t42" gives 42, while "42x" or an empty value
        // gives nothing.
        if (error != std::errc() || rest != line.data() + line.size())
            return std::nullopt;
        return pid;
    }
    return std::nullopt;
}

void denyAttachedDebugger()
{
    if (!qo::BuildInfo::isRelease() || qo::RuntimeInfo::isUnitTesting())
        return;
    std::ifstream file("/proc/self/status");
    std::stringstream contents;
    contents << file.rdbuf();
    // An unreadable status file leaves the text empty, so there is no value and the process
    // continues; 0 means that no tracer is attached.
    auto pid = tracerPid(contents.str());
    if (pid && *pid != 0)
        std::_Exit(EXIT_FAILURE);
}

}  // namespace ondrix
