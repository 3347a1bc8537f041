#pragma once
// What kind of build is running and where its source tree lies. Start-up sets isRelease and
// sourceRootPath before anything else runs; the rest only read them.

#include <string>

namespace qo {

class BuildInfo {
public:
    static bool isRelease();
    static void setRelease(bool value);
    // "/dev/null" until start-up sets it.
    static const std::string& sourceRootPath();
    static void setSourceRootPath(std::string path);
    // A test-distribution build: the main bundle's store receipt is named "sandboxReceipt".
    static bool isTestFlight();
    // isRelease and not isTestFlight, fixed at the first read.
    static bool isAppStore();
};

} // namespace qo
