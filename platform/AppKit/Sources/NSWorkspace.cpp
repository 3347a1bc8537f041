/*
 * Opens addresses by starting the desktop's opener as a child process and watching it from a
 * detached thread, while icon lookups go to ThemeIcons and file reveals to the installed viewer.
 * open() reports a failed start itself; otherwise the thread decides the outcome, and both paths
 * answer through the main queue.
 */
#include "AppKit/NSWorkspace.h"

#include "AppKit/ThemeIcons_p.h"
#include "Dispatch/DispatchQueue.h"
#include "OSLog/OSLog.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

const OSLog& workspaceLog()
{
    static const OSLog log("AppKit", "NSWorkspace");
    return log;
}

constexpr const char* desktopOpener = "xdg-open";

}  // namespace

NSWorkspace& NSWorkspace::sharedWorkspace()
{
    static NSWorkspace shared;
    return shared;
}

std::shared_ptr<NSImage> NSWorkspace::iconForFileType(const std::string& fileType) const
{
    return ThemeIcons::fileTypeIcon(fileType);
}

void NSWorkspace::activateFileViewerSelecting(const std::vector<URL>& fileURLs)
{
    if (fileViewer_) {
        fileViewer_->activateFileViewerSelecting(fileURLs);
        return;
    }
    os_log(workspaceLog(), OSLogType::error, "No file viewer to show " + std::to_string(fileURLs.size()) + " files");
}

namespace {

// The exit code has a meaning only after a normal exit, so a child killed by a signal counts as
// failed.
bool endedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

void logEnding(int status, const std::string& address)
{
    // An ending by signal has no exit code and is logged as -1.
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    os_log(workspaceLog(), OSLogType::error,
           std::string(desktopOpener) + " ended with status " + std::to_string(code) + " for \u00AB" + address + "\u00BB");
}

}  // namespace

void NSWorkspace::open(const URL& url, OpenCompletion completion, double patience)
{
    // Posts to the main queue even when the start fails, so the completion does not run inside
    // open(). An empty completion is skipped.
    auto tell = [completion = std::move(completion)](bool opened) {
        if (completion) DispatchQueue::main().async([completion, opened] { completion(opened); });
    };
    std::string address = url.isFileURL() ? url.path() : url.absoluteString();
    std::vector<std::string> arguments = {desktopOpener, address};
    std::vector<char*> argv;
    // These pointers lead into the strings of `arguments`, which must not change or go away before
    // the spawn.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: a terminal's signals to this program do not reach the browser it starts.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, hence strerror(rc) below.
    int rc = posix_spawnp(&pid, desktopOpener, nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        os_log(workspaceLog(), OSLogType::error,
               std::string("Could not start ") + desktopOpener + ": " + std::strerror(rc));
        tell(false);
        return;
    }
    // Watched, and reaped, beside the program, whenever it ends.
    std::thread([pid, address, tell = std::move(tell), patience] {
        using Clock = std::chrono::steady_clock;
        // The thread holds copies only and needs nothing of open()'s frame, which is gone by now
        // or soon. The steady clock keeps the deadline clear of changes to the system time.
        const auto deadline = Clock::now() + std::chrono::duration<double>(patience);
        int status = 0;
        pid_t ended = 0;
        // Gives 0 while the child runs, its pid once it is reaped, and a negative value on an
        // error other than an interruption.
        auto poll = [&] {
            pid_t result;
            do result = waitpid(pid, &status, WNOHANG);
            while (result < 0 && errno == EINTR);
            return result;
        };
        // Polling comes before the clock check, so even a patience of 0 looks at the child once.
        while ((ended = poll()) == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (ended == 0) {
            // Still running: the program it started is showing the address.
            tell(true);
            // Blocks until the child ends, so that it does not stay a zombie. The completion has
            // had its answer, so a bad ending is only logged.
            ended = waitpid(pid, &status, 0);
            if (ended == pid && !endedWell(status)) logEnding(status, address);
            return;
        }
        // An ending that cannot be read (the child reaped elsewhere) is no sign of failure.
        bool opened = ended != pid || endedWell(status);
        if (!opened) logEnding(status, address);
        tell(opened);
    }).detach();
}
