#pragma once
// Running applications. This platform sees only its own process: other applications are never found.

#include "AppKit/NSApplicationOptions.h"
#include "Foundation/NSObject.h"

#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class NSRunningApplication : public NSObject {
public:
    // The same object on every call.
    static std::shared_ptr<NSRunningApplication> currentApplication();
    // The current application when the identifier is the main bundle's, else none.
    static std::vector<std::shared_ptr<NSRunningApplication>> runningApplicationsWithBundleIdentifier(
        const std::string& bundleIdentifier);

    std::optional<std::string> bundleIdentifier() const;
    pid_t processIdentifier() const;

    // Brings the key window (else the first visible one) to the front and gives it the keyboard; with
    // `NSApplicationActivateAllWindows` the other visible windows come forward too, below it. Answers
    // whether there was a window to activate.
    bool activateWithOptions(std::uint64_t options);
    // What the latest activation asked for; none before the first.
    std::optional<std::uint64_t> lastActivationOptions() const { return lastOptions_; }
    // How many activations were asked for.
    int activationCount() const { return activations_; }

private:
    std::optional<std::uint64_t> lastOptions_;
    int activations_ = 0;
};
