#include "OndrixGenerate/OutputDirectory.h"

#include "Foundation/Data.h"
#include "Foundation/FileManager.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ondrix::generate {
namespace {

std::string systemError(int code)
{
    return std::strerror(code);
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
    // Written beside the target and renamed over it: readers never see half a file, and a link at the
    // target is replaced rather than followed.
    errno = 0;
    if (!FileManager::defaultManager()->createFileAtPath(target, Data(contents)))
        return {Outcome::failed, name, "cannot write " + target + ": " + systemError(errno)};
    writtenNames_.insert(name);
    return {Outcome::written, name, {}};
}

}  // namespace ondrix::generate
