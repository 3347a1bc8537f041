/*
 * Starts a child with posix_spawn, collects its end with waitpid, and builds the error values for
 * a run that went wrong. launch must come before waitUntilExit, since it fills pid_, on which
 * waiting and the destructor depend. exited_ marks the child as done with, so that its pid, which
 * the system may give to another process, is not waited on again.
 */
#include "Foundation/NSTask.h"

#include "Foundation/NSError.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>

NSTask::Error NSTask::Error::unexpectedTerminationStatus(std::int32_t status, std::source_location where) {
    std::string file = where.file_name();
    Error error(Kind::unexpectedTerminationStatus, "unexpectedTerminationStatus(" + std::to_string(status) + ", \"" +
                                                       file + "\", " + std::to_string(where.line()) + ")");
    error.status_ = status;
    // Moved only now, because the description above still needed the text.
    error.file_ = std::move(file);
    error.line_ = where.line();
    return error;
}

NSTask::Error NSTask::Error::unexpectedExitCode(std::int32_t code) {
    Error error(Kind::unexpectedExitCode, "unexpectedExitCode(" + std::to_string(code) + ")");
    error.status_ = code;
    return error;
}

NSTask::Error NSTask::Error::unableToConvertToDesiredType(std::string typeName) {
    Error error(Kind::unableToConvertToDesiredType, "unableToConvertToDesiredType(" + typeName + ")");
    error.typeName_ = std::move(typeName);
    return error;
}

extern char** environ;

NSTask::~NSTask() {
    // Reaps a finished child that nobody waited for; a running one is left alone.
    if (pid_ > 0 && !exited_) waitpid(pid_, nullptr, WNOHANG);
}

void NSTask::launch() {
    if (!launchPath_) {
        throw NSError(NSPOSIXErrorDomain, EINVAL, {{NSLocalizedDescriptionKey, "launch path not set"}});
    }
    std::vector<char*> argv;
    argv.push_back(launchPath_->data());
    for (auto& argument : arguments_) argv.push_back(argument.data());
    // posix_spawn finds the end of the list by this null. The pointers lead into launchPath_ and
    // arguments_, so neither may change before the call.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (standardOutput_) {
        posix_spawn_file_actions_adddup2(&actions, standardOutput_->fileHandleForWriting()->fileDescriptor(), 1);
    }
    pid_t pid = 0;
    // The error comes back as the result, not in errno, so rc goes into the NSError.
    int rc = posix_spawn(&pid, launchPath_->c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw NSError(NSPOSIXErrorDomain, rc,
                      {{NSLocalizedDescriptionKey, "launch path not accessible: " + *launchPath_ + ": " + std::strerror(rc)}});
    }
    pid_ = pid;
    if (standardOutput_) standardOutput_->fileHandleForWriting()->closeFile();
}

void NSTask::waitUntilExit() {
    // Before a launch, or after an earlier wait, this returns at once and leaves
    // terminationStatus_ as it was.
    if (pid_ <= 0 || exited_) return;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0) {
        if (errno == EINTR) continue;
        int error = errno;
        // Set on failure too, so a second call returns instead of throwing again.
        exited_ = true;
        terminationStatus_ = -1;
        throw NSError(NSPOSIXErrorDomain, error,
                      {{NSLocalizedDescriptionKey, "cannot learn how " + launchPath_.value_or("the child") +
                                                       " ended: " + std::strerror(error)}});
    }
    exited_ = true;
    // A child that calls exit(3) gives 3; one ended by SIGKILL gives 9.
    if (WIFEXITED(status)) terminationStatus_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) terminationStatus_ = WTERMSIG(status);
    else terminationStatus_ = -1;
}
