/*
 * Writes failed checks as error lines through one shared logger and lets the caller go on, except
 * for the Fatal members, which end the process. The public checks test isSilenced before any text
 * is built. logUnknown and logMessage do not test it again, so a new caller must do so first.
 */
#include "vynRuntime/Assertion.h"

#include "vynRuntime/Abort.h"
#include "vynRuntime/LastingLogger.h"
#include "vynRuntime/Logger.h"
#include "vynRuntime/RuntimeInfo.h"

#include <memory>

namespace qo {

namespace {

Logger& utilLogger()
{
    // Bound to a logger made on first use and never destroyed, so checks that fail during exit can
    // still log.
    static const auto& logger = createLastingLogger("util", LogLevel::verbose);
    return *logger;
}

void logError(const std::string& message, std::string_view function, std::string_view file, std::uint64_t line)
{
    Logger& logger = utilLogger();
    // The image macro expands here, so the handle is that of the image holding this code, not of
    // the image whose check failed.
    logger.log(LogLevel::error, logger.name(), message, {}, {}, {}, function, file, line, QO_CALLER_IMAGE);
}

std::string seeFile(const std::source_location& where)
{
    return ". See: " + std::string(where.file_name()) + ".";
}

} // namespace

bool Assertion::isSilenced()
{
    return RuntimeInfo::isAssertionsEnabled();
}

void Assertion::logUnknown(const std::string& value, const Where& where)
{
    std::string message = "Unknown value: \"" + value + "\". Please update " + where.file_name() + ".";
    // The position logged with the line is this one; the caller's file appears only in the
    // message.
    auto here = Where::current();
    logError(message, "unknown(_:file:line:)", here.file_name(), here.line());
}

void Assertion::logMessage(const std::string& message, std::string_view function, const Where& where)
{
    // Here the caller's own line is logged as well. "Bad size" from a.cpp becomes "Bad size. See:
    // a.cpp."
    logError(message + seeFile(where), function, where.file_name(), where.line());
}

void Assertion::failure(std::string_view message, Where where)
{
    if (isSilenced())
        return;
    logMessage(std::string(message), "failure(_:file:line:)", where);
}

void Assertion::failure(const std::exception& error, Where where)
{
    if (isSilenced())
        return;
    auto here = Where::current();
    logError(describing(error) + seeFile(where), "failure(_:file:line:)", here.file_name(), here.line());
}

void Assertion::shouldNeverHappen(Where where)
{
    if (isSilenced())
        return;
    auto here = Where::current();
    logError(std::string(Message::shouldNeverHappen) + seeFile(where), "shouldNeverHappen(file:line:)",
             here.file_name(), here.line());
}

void Assertion::Fatal::notImplemented(std::string_view member, Where where)
{
    // Not subject to isSilenced: the function must not return.
    fatalError("Base class does nothing. Please implement \"" + std::string(member) + "\" member.", where);
}

void Assertion::Fatal::notImplemented(Where where)
{
    // Forwards where as well, so the report keeps the caller's file and line.
    notImplemented(where.function_name(), where);
}

} // namespace qo
