#pragma once
// A child process started with posix_spawn: a launch path, arguments, an optional pipe for its standard
// output, launch, wait and termination status. The child inherits the environment, standard input and
// standard error; no shell is involved.

#include "Foundation/FileHandle.h"

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <vector>

class NSTask {
public:
    class Error;

    NSTask() = default;
    virtual ~NSTask();
    NSTask(const NSTask&) = delete;
    NSTask& operator=(const NSTask&) = delete;

    const std::optional<std::string>& launchPath() const { return launchPath_; }
    void setLaunchPath(std::string path) { launchPath_ = std::move(path); }
    const std::vector<std::string>& arguments() const { return arguments_; }
    void setArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    const std::shared_ptr<Pipe>& standardOutput() const { return standardOutput_; }
    void setStandardOutput(std::shared_ptr<Pipe> pipe) { standardOutput_ = std::move(pipe); }

    // Throws NSError (POSIX domain) when the child cannot be started, a missing launch path for one.
    // The parent's copy of the pipe's writing end is closed once the child runs, so reading ends with it.
    void launch();
    // Throws NSError (POSIX domain) when the child's end cannot be learnt (waitpid fails, as when
    // SIGCHLD is ignored and the child was reaped unseen); the status then reads -1, never success.
    void waitUntilExit();
    bool isRunning() const { return pid_ > 0 && !exited_; }
    pid_t processIdentifier() const { return pid_; }
    // The exit status, the signal number for a child ended by a signal, or -1 when it is unknown.
    int terminationStatus() const { return terminationStatus_; }

private:
    std::optional<std::string> launchPath_;
    std::vector<std::string> arguments_;
    std::shared_ptr<Pipe> standardOutput_;
    pid_t pid_ = 0;
    bool exited_ = false;
    int terminationStatus_ = 0;
};

// What the run operations of the extension library throw.
class NSTask::Error : public std::runtime_error {
public:
    enum class Kind { unexpectedTerminationStatus, unexpectedExitCode, unableToConvertToDesiredType };

    static Error unexpectedTerminationStatus(std::int32_t status,
                                             std::source_location where = std::source_location::current());
    // Not raised by the run operations; kept for callers that judge exit codes themselves.
    static Error unexpectedExitCode(std::int32_t code);
    static Error unableToConvertToDesiredType(std::string typeName);

    Kind kind() const { return kind_; }
    // The status of unexpectedTerminationStatus, the code of unexpectedExitCode.
    std::int32_t status() const { return status_; }
    const std::string& file() const { return file_; }
    std::uint32_t line() const { return line_; }
    // The requested type of unableToConvertToDesiredType.
    const std::string& typeName() const { return typeName_; }

private:
    Error(Kind kind, const std::string& description) : std::runtime_error(description), kind_(kind) {}

    Kind kind_;
    std::int32_t status_ = 0;
    std::string file_;
    std::uint32_t line_ = 0;
    std::string typeName_;
};
