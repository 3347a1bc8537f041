#include "OndrixGenerate/OutputDirectory.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace ondrix::generate {
namespace {

std::string systemError(int code)
{
    return std::strerror(code);
}

bool writeAll(int descriptor, std::string_view contents)
{
    while (!contents.empty()) {
        const auto written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> OutputDirectory::create() const
{
    std::error_code error;
    std::filesystem::create_directories(path_, error);
    if (error)
        return "cannot create the folder " + path_ + ": " + error.message();
    if (!std::filesystem::is_directory(path_, error))
        return path_ + " is not a folder";
    return std::nullopt;
}

bool OutputDirectory::isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string OutputDirectory::numberedName(std::string_view name, int number)
{
    const auto dot = name.rfind('.');
    const auto stem = dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
    const auto extension = name.substr(stem.size());
    return std::string(stem) + "-" + std::to_string(number) + std::string(extension);
}

std::string OutputDirectory::uniqueName(const std::string& name) const
{
    if (!writtenNames_.contains(name))
        return name;
    for (int number = 2;; ++number) {
        auto candidate = numberedName(name, number);
        if (!writtenNames_.contains(candidate))
            return candidate;
    }
}

OutputDirectory::WriteResult OutputDirectory::write(const std::string& requestedName, std::string_view contents)
{
    using Outcome = WriteResult::Outcome;
    if (!isPlainName(requestedName))
        return {Outcome::refused, requestedName,
                "refused to write a file named \"" + requestedName + "\": not a plain file name"};

    const auto name = uniqueName(requestedName);
    const auto target = path_ + "/" + name;
    // A fresh temporary file beside the target, renamed over it once complete: readers never see
    // half a file, and a link at the target is replaced rather than followed.
    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; descriptor < 0; ++attempt) {
        temporary = path_ + "/." + name + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor < 0 && (errno != EEXIST || attempt == 100))
            return {Outcome::failed, name, "cannot write " + target + ": " + systemError(errno)};
    }
    const bool complete = writeAll(descriptor, contents);
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!complete || !closed) {
        ::unlink(temporary.c_str());
        return {Outcome::failed, name, "cannot write " + target + ": " + systemError(complete ? errno : writeError)};
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return {Outcome::failed, name, "cannot write " + target + ": " + systemError(renameError)};
    }
    writtenNames_.insert(name);
    return {Outcome::written, name, {}};
}

}  // namespace ondrix::generate
