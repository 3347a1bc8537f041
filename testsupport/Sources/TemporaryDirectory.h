#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in it.

#include <filesystem>
#include <string>

namespace testsupport {

class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& path() const { return path_; }
    // The path of a name inside the folder.
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a file (making its folders) and returns its path.
    std::string writeFile(const std::string& relative, const std::string& contents) const;
    std::string makeDirectory(const std::string& relative) const;
    // The file's bytes, or empty when it cannot be read.
    std::string readFile(const std::string& relative) const;

private:
    std::string path_;
};

}  // namespace testsupport
