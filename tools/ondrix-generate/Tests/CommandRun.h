/*
 * Lets a test run the command without starting a process: string streams stand in for both
 * outputs, and their text is returned with the exit status.
 */
#pragma once
// Runs the command in-process and keeps what it printed.

#include "OndrixGenerate/GenerateCommand.h"

#include <sstream>
#include <string>
#include <vector>

namespace ondrix::generate::test {

struct CommandRun {
    // Equal to no ExitStatus value, so an unset status cannot pass for a result.
    int status = -1;
    std::string output;
    std::string errors;
};

inline CommandRun runCommand(DocumentConverter& converter, const std::vector<std::string>& arguments)
{
    std::ostringstream output;
    std::ostringstream errors;
    CommandRun result;
    result.status = runGenerate(arguments, converter, output, errors);
    result.output = output.str();
    result.errors = errors.str();
    return result;
}

}  // namespace ondrix::generate::test
