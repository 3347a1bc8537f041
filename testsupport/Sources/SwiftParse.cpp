/*
 * Checks the syntax of Swift code by running swiftc with -parse and capturing what it prints.
 * In-memory sources are first written to a temporary folder and passed on to the function that
 * takes files, which finds the compiler, builds a quoted shell command and turns its exit status
 * into the result. A missing compiler is reported as a failed result, not as an exception.
 */
#include "TestSupport/SwiftParse.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace testsupport {

std::optional<fs::path> findSwiftc() {
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        std::string dir;
        while (std::getline(dirs, dir, ':')) {
            if (dir.empty()) continue;
            fs::path candidate = fs::path(dir) / "swiftc";
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    // Tried only after the folders in PATH, so a compiler found there takes precedence.
    fs::path fallback = "/opt/swift/usr/bin/swiftc";
    std::error_code ec;
    if (fs::is_regular_file(fallback, ec)) return fallback;
    return std::nullopt;
}

bool swiftcRequired() {
    const char* value = std::getenv("ONDRIX_REQUIRE_SWIFTC");
    return value && std::string(value) == "1";
}

static std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // A single quote cannot appear inside single quotes, so it closes them, adds an escaped
        // quote and reopens them: it's becomes 'it'\''s'.
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

SwiftParseResult swiftParseFiles(const std::vector<fs::path>& files, const std::vector<std::string>& options) {
    SwiftParseResult result;
    auto swiftc = findSwiftc();
    if (!swiftc) {
        result.diagnostics = "swiftc not found";
        return result;
    }
    std::string command = shellQuote(swiftc->string()) + " -parse";
    for (const auto& option : options) command += " " + shellQuote(option);
    for (const auto& file : files) command += " " + shellQuote(file.string());
    // popen's pipe carries standard output only, so standard error is merged into it to capture
    // the diagnostics.
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        result.diagnostics = "cannot start swiftc";
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t count = 0;
    while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.diagnostics.append(buffer.data(), count);
    int status = pclose(pipe);
    // A process ended by a signal has no exit code and is given -1, which also leaves ok false.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.ok = result.exitStatus == 0;
    return result;
}

SwiftParseResult swiftParseSources(const std::vector<std::pair<std::string, std::string>>& sources,
                                   const std::vector<std::string>& options) {
    std::random_device random;
    fs::path dir = fs::temp_directory_path() / ("ondrix-swift-parse-" + std::to_string(random()));
    fs::create_directories(dir);
    std::vector<fs::path> files;
    for (size_t i = 0; i < sources.size(); ++i) {
        // Distinct folders keep equal file names from clashing.
        fs::path sub = dir / std::to_string(i);
        fs::create_directories(sub);
        // Only the last path component is kept: "App/Main.swift" as the first source is written to
        // Main.swift in subfolder 0.
        fs::path file = sub / (sources[i].first.empty() ? "Unnamed.swift" : fs::path(sources[i].first).filename());
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before swiftc reads it.
        std::ofstream(file, std::ios::binary) << sources[i].second;
        files.push_back(file);
    }
    // An empty list succeeds without looking for the compiler.
    SwiftParseResult result = files.empty() ? SwiftParseResult{true, 0, {}} : swiftParseFiles(files, options);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return result;
}

}  // namespace testsupport
