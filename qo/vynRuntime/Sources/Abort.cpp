/*
 * Ends the process after writing one report line. Both Abort members pass their caller's position
 * on explicitly; leaving it out would make the report name this file.
 */
#include "vynRuntime/Abort.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qo {

void fatalError(std::string_view message, std::source_location where)
{
    std::string text = std::string(where.file_name()) + ":" + std::to_string(where.line()) +
                       ": Fatal error: " + std::string(message) + "\n";
    // Brings buffered normal output out ahead of the report, since abort need not flush streams.
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    std::abort();
}

void Abort::notImplemented(Where where)
{
    fatalError("Not implemented", where);
}

void Abort::fatal(std::string_view message, Where where)
{
    fatalError(message, where);
}

} // namespace qo
