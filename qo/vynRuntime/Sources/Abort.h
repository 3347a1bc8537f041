#pragma once
// Fatal stops: each reports the text with the caller's file and line and ends the process.

#include <source_location>
#include <string_view>

namespace qo {

class Abort {
public:
    using Where = std::source_location;

    [[noreturn]] static void notImplemented(Where where = Where::current());
    [[noreturn]] static void fatal(std::string_view message, Where where = Where::current());
};

// The platform's fatal-error report: "<file>:<line>: Fatal error: <message>" on standard error, then abort.
[[noreturn]] void fatalError(std::string_view message, std::source_location where = std::source_location::current());

} // namespace qo
