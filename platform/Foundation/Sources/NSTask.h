#pragma once
// A child process started with posix_spawn: a launch path, arguments, an optional pipe for its standard
// output, launch, wait and termination status. The child inherits the environment, standard input and
// standard error; no shell is involved.

#include "Foundation/FileHandle.h"

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NSTask {
public:
    // Declared here, defined by the extension library.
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
