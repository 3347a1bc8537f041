/*
 * Holds the process-wide build settings behind static accessors.
 */
#include "vynTypes/BuildInfo.h"

namespace qo {

namespace {

bool gIsRelease = false;
std::string gSourceRootPath = "/dev/null";

} // namespace

bool BuildInfo::isRelease() { return gIsRelease; }
void BuildInfo::setRelease(bool value) { gIsRelease = value; }
const std::string& BuildInfo::sourceRootPath() { return gSourceRootPath; }
void BuildInfo::setSourceRootPath(std::string path) { gSourceRootPath = std::move(path); }

bool BuildInfo::isTestFlight()
{
    // Builds here carry no store receipt.
    return false;
}

bool BuildInfo::isAppStore()
{
    // Computed once: a read before setRelease(true) fixes the answer at false for the rest of the
    // process, so start-up must set the flag first.
    static const bool value = isRelease() && !isTestFlight();
    return value;
}

} // namespace qo
