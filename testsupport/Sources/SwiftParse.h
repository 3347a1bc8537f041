#pragma once
// Runs `swiftc -parse` over generated Swift so tests can prove it is valid syntax.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct SwiftParseResult {
    bool ok = false;
    int exitStatus = -1;
    std::string diagnostics;  // what swiftc printed
};

// The swiftc found on PATH or under /opt/swift/usr/bin, if any.
std::optional<std::filesystem::path> findSwiftc();

// True when the environment demands swiftc (ONDRIX_REQUIRE_SWIFTC=1).
bool swiftcRequired();

// Parses the given files in one swiftc run, with the options given before them ("-swift-version", "6").
SwiftParseResult swiftParseFiles(const std::vector<std::filesystem::path>& files,
                                 const std::vector<std::string>& options = {});

// Writes each (file name, contents) pair into a fresh temporary folder and parses them.
SwiftParseResult swiftParseSources(const std::vector<std::pair<std::string, std::string>>& sources,
                                   const std::vector<std::string>& options = {});

}  // namespace testsupport

// Skips the current test when swiftc is missing, or fails it when swiftc is required.
#define ONDRIX_NEED_SWIFTC()                                                             \
    do {                                                                                 \
        if (!::testsupport::findSwiftc()) {                                              \
            if (::testsupport::swiftcRequired())                                         \
                FAIL() << "swiftc not found and ONDRIX_REQUIRE_SWIFTC=1";                \
            GTEST_SKIP() << "swiftc not found (on PATH or /opt/swift/usr/bin); skipped"; \
        }                                                                                \
    } while (false)
