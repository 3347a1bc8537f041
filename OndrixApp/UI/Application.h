#pragma once
// The running application: the shared application object and its own delegate. Creating it creates
// App::shared() and runs its initialize() hook.
#include "AppKitQt/NSApplication.h"

#include <string>
#include <vector>

namespace ondrix {

class Application : public NSApplication, public NSApplicationDelegate {
public:
    // Made by the shared-application call: NSApplication::sharedApplication<Application>().
    Application();

    // Logs the paths.
    void applicationOpenFiles(const std::vector<std::string>& filenames) override;
    // The process outlives its windows.
    bool applicationShouldTerminateAfterLastWindowClosed() override { return false; }
};

// A list of paths as the log writes it: ["/a.xib", "/b \"2\".xib"].
std::string describingPaths(const std::vector<std::string>& paths);

}  // namespace ondrix
