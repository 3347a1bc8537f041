#pragma once
// Child processes made from a launch path and arguments, run to completion with their status and
// standard output collected.

#include "Foundation/Any.h"
#include "Foundation/Data.h"
#include "Foundation/NSTask.h"

#include "vynFoundationExtensions/ExitCode.h"

#include <cstdint>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

class Process : public NSTask {
public:
    Process() = default;
    explicit Process(std::string launchPath);
    Process(std::string launchPath, std::vector<std::string> arguments);

    // "/usr/bin/env" with the command and its arguments, so the command is found on PATH.
    static Process env(std::string command, std::vector<std::string> arguments);
    // As env, with the words of an arguments line; quotes (" or ') join words into one argument.
    static Process envArgumentsLine(std::string command, std::string_view argumentsLine);
    // The full path of a tool from bash's "which", optionally in a login shell. The name reaches the
    // shell as a positional argument, never as command text.
    static std::string which(const std::string& name, bool login);

    // The launch path and the arguments, those holding a space in double quotes.
    std::string commandLine() const;

    std::int32_t launchAndWait();
    void run();
    // 0 gives success, 1 failure, any other status status(n).
    ExitCode runReturningExitCode();
    // Replaces the buffer with the whole standard output and returns the status.
    std::int32_t runCapturingOutput(Data& into);
    // The status and the output as text; none for no output or output that is not UTF-8.
    std::pair<std::int32_t, std::optional<std::string>> runReadingOutputString();
    Data runReadingData();
    // Trimmed of white space and line breaks; empty for no output or output that is not UTF-8.
    std::string runReadingOutput();
    // runReadingOutput split at every line-break character.
    std::vector<std::string> runReadingLines();
    // The output parsed, its top level a dictionary; parser errors pass through, another shape throws
    // unableToConvertToDesiredType.
    AnyDictionary runReadingPropertyList();
    // The output as JSON: an object, or an array of objects; errors as for property lists.
    AnyDictionary runReadingJSONDictionary();
    std::vector<AnyDictionary> runReadingJSONArray();
};

} // namespace qo
