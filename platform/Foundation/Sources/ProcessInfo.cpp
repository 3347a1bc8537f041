/*
 * Answers questions about the running process from environ, /proc/self/cmdline and getpid. The
 * process name is derived from the argument list, which is read on first use and then kept for the
 * life of the process.
 */
#include "Foundation/ProcessInfo.h"

#include "Foundation/NSPathUtilities.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

extern char** environ;

const std::shared_ptr<ProcessInfo>& ProcessInfo::processInfo() {
    static const auto info = std::make_shared<ProcessInfo>();
    return info;
}

std::map<std::string, std::string> ProcessInfo::environment() const {
    std::map<std::string, std::string> out;
    // environ itself can be null, for instance after clearenv, so the pointer is tested before its
    // entries.
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text = *entry;
        auto equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        // The split is at the first '=', so "A=b=c" gives "A" and "b=c"; for a repeated name
        // emplace keeps the first entry.
        out.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    return out;
}

const std::vector<std::string>& ProcessInfo::arguments() const {
    static const std::vector<std::string> arguments = [] {
        std::ifstream file("/proc/self/cmdline", std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<std::string> out;
        std::size_t start = 0;
        while (start < all.size()) {
            auto end = all.find('\0', start);
            // Arguments end in NUL, and a last one without it is still taken. Empty arguments
            // survive: "a\0\0b\0" gives "a", "" and "b".
            if (end == std::string::npos) end = all.size();
            out.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }();
    return arguments;
}

std::string ProcessInfo::processName() const {
    const auto& args = arguments();
    return args.empty() ? std::string() : NSStringPath::lastPathComponent(args.front());
}

int ProcessInfo::processIdentifier() const { return static_cast<int>(getpid()); }

std::string ProcessInfo::globallyUniqueString() const {
    // One generator per thread, so concurrent calls need no lock.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t high = generator(), low = generator();
    high = (high & ~0xF000ull) | 0x4000ull;                   // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, A or B.
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    char text[64];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX-%X", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull),
                  static_cast<unsigned>(getpid()));
    return text;
}
