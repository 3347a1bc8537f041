#pragma once
// The folder that receives the generated files. File names come from document text, so only plain
// names are written, always inside the folder; an existing file is replaced atomically, and a name
// written earlier in the same run gets a numbered name instead of being overwritten.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ondrix::generate {

class OutputDirectory {
public:
    explicit OutputDirectory(std::string path) : path_(std::move(path)) {}

    // Makes the folder and its parents when missing; the problem's text when that fails.
    std::optional<std::string> create() const;

    struct WriteResult {
        enum class Outcome { written, refused, failed };
        Outcome outcome = Outcome::failed;
        // The name the file was written under (it differs from the requested one when renumbered).
        std::string name;
        // Why nothing was written, for refused and failed.
        std::string message;

        bool wasWritten() const { return outcome == Outcome::written; }
        bool wasRenamed(std::string_view requested) const { return wasWritten() && name != requested; }
    };

    WriteResult write(const std::string& name, std::string_view contents);
    // The files of one document written together, with their results in the same order; each file is
    // named as if the ones before it had been written.
    std::vector<WriteResult> write(const std::vector<std::pair<std::string, std::string_view>>& files);

    // Empty, ".", containing "/", ".." or a NUL character.
    static bool isPlainName(std::string_view name);
    // "View.swift" numbered 2 is "View-2.swift".
    static std::string numberedName(std::string_view name, int number);

    const std::string& path() const { return path_; }

private:
    std::string uniqueName(const std::string& name) const;

    std::string path_;
    std::set<std::string> writtenNames_;
};

}  // namespace ondrix::generate
