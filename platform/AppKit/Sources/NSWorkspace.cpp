#include "AppKit/NSWorkspace.h"

#include "AppKit/ThemeIcons.h"
#include "OSLog/OSLog.h"

#include <spawn.h>
#include <sys/wait.h>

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

bool NSWorkspace::open(const URL& url)
{
    std::string address = url.isFileURL() ? url.path() : url.absoluteString();
    std::vector<std::string> arguments = {desktopOpener, address};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: a terminal's signals to this program do not reach the browser it starts.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, desktopOpener, nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        os_log(workspaceLog(), OSLogType::error,
               std::string("Could not start ") + desktopOpener + ": " + std::strerror(rc));
        return false;
    }
    // Reaped beside the program, whenever it ends.
    std::thread([pid, address] {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        os_log(workspaceLog(), OSLogType::error,
               std::string(desktopOpener) + " ended with status " + std::to_string(code) + " for \u00AB" + address + "\u00BB");
    }).detach();
    return true;
}
