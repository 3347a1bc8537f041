#pragma once
// Checks of programming errors that stop the process, with the caller's source position.

#include <source_location>
#include <string_view>

[[noreturn]] void preconditionFailure(std::string_view message,
                                      std::source_location location = std::source_location::current());

inline void precondition(bool condition, std::string_view message,
                         std::source_location location = std::source_location::current()) {
    if (!condition) preconditionFailure(message, location);
}
