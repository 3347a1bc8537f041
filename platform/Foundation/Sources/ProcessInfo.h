#pragma once
// The running process: its environment (read afresh at every call), launch arguments, name and
// globally unique texts.

#include <map>
#include <memory>
#include <string>
#include <vector>

class ProcessInfo {
public:
    static const std::shared_ptr<ProcessInfo>& processInfo();

    std::map<std::string, std::string> environment() const;
    // The launch arguments, the first being the path the executable was started by.
    const std::vector<std::string>& arguments() const;
    // The executable's file name.
    std::string processName() const;
    int processIdentifier() const;
    // A random UUID in upper case, then "-" and the process id in hex: unique across calls and processes.
    std::string globallyUniqueString() const;
};
