/*
 * Writes the message and the caller's position to stderr, then aborts; the length is passed
 * because a string_view need not end in NUL.
 */
#include "Foundation/Precondition.h"

#include <cstdio>
#include <cstdlib>

void preconditionFailure(std::string_view message, std::source_location location) {
    std::fprintf(stderr, "Fatal error: %.*s: file %s, line %u\n", static_cast<int>(message.size()), message.data(),
                 location.file_name(), static_cast<unsigned>(location.line()));
    std::fflush(stderr);
    std::abort();
}
