/*
 * Writes a batch of files into one folder in three steps: each name is checked and made unique,
 * the accepted files go to FileManager in one call, and its error codes are matched back to the
 * requests. The set of written names lasts across batches, so two documents that generate the same
 * name get separate files. The folder should exist before the first write, which is what create is
 * for.
 */
#include "OndrixGenerate/OutputDirectory.h"

#include "Foundation/FileManager.h"
#include "vynFoundationExtensions/StringExtensions.h"

#include <cstring>
#include <filesystem>

namespace ondrix::generate {
namespace {

std::string systemError(int code)
{
    return std::strerror(code);
}

// A name from the document, as a message quotes it: at most a couple of hundred characters.
std::string quotedName(std::string_view name)
{
    return qo::shortened(name, 200);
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
    // Two dots in a row are refused anywhere, even in "a..b.swift". A NUL would end the path early
    // once it is passed on as a C string.
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string OutputDirectory::numberedName(std::string_view name, int number)
{
    const auto dot = name.rfind('.');
    // A leading dot starts no extension, so ".swift" numbered 2 is ".swift-2", while "a.b.swift"
    // becomes "a.b-2.swift".
    const auto stem = dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
    const auto extension = name.substr(stem.size());
    return std::string(stem) + "-" + std::to_string(number) + std::string(extension);
}

std::string OutputDirectory::uniqueName(const std::string& name) const
{
    if (!writtenNames_.contains(name))
        return name;
    // A numbered name may itself be taken: with View.swift and View-2.swift written, another
    // View.swift becomes View-3.swift.
    for (int number = 2;; ++number) {
        auto candidate = numberedName(name, number);
        if (!writtenNames_.contains(candidate))
            return candidate;
    }
}

OutputDirectory::WriteResult OutputDirectory::write(const std::string& requestedName, std::string_view contents)
{
    return write({{requestedName, contents}}).front();
}

std::vector<OutputDirectory::WriteResult> OutputDirectory::write(
    const std::vector<std::pair<std::string, std::string_view>>& files)
{
    using Outcome = WriteResult::Outcome;
    std::vector<WriteResult> results(files.size());
    std::vector<std::pair<std::string, std::string_view>> targets;
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& [requestedName, contents] = files[i];
        if (!isPlainName(requestedName)) {
            results[i] = {Outcome::refused, requestedName,
                          "refused to write a file named \"" + quotedName(requestedName) + "\": not a plain file name"};
            continue;
        }
        auto name = uniqueName(requestedName);
        // Reserved before anything is written, so that a later file of the same batch with this
        // name gets a number.
        writtenNames_.insert(name);
        results[i] = {Outcome::written, name, {}};
        targets.emplace_back(path_ + "/" + name, contents);
        // Refused files have no target, so the two indexes can differ: if request 0 is refused,
        // written is {1} and errors[0] belongs to results[1].
        written.push_back(i);
    }
    // Written beside their targets and renamed over them, as a single file is.
    const auto errors = FileManager::defaultManager()->createFilesAtPaths(targets);
    for (std::size_t k = 0; k < written.size(); ++k) {
        if (errors[k] == 0)
            continue;
        auto& result = results[written[k]];
        // A failed name is freed for later batches; files of this batch were already numbered
        // around it.
        writtenNames_.erase(result.name);
        result = {Outcome::failed, result.name,
                  "cannot write " + path_ + "/" + quotedName(result.name) + ": " + systemError(errors[k])};
    }
    return results;
}

}  // namespace ondrix::generate
