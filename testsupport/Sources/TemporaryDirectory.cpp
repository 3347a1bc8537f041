/*
 * Makes a uniquely named folder on construction, resolves relative names against it for the read
 * and write helpers, and deletes the whole tree on destruction.
 */
#include "TestSupport/TemporaryDirectory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

TemporaryDirectory::TemporaryDirectory() {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string; path_ takes
    // it only once the real name is filled in.
    std::string pattern = (std::filesystem::temp_directory_path() / "ondrix-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryDirectory::writeFile(const std::string& relative, const std::string& contents) const {
    auto full = *this / relative;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << contents;
    return full;
}

std::string TemporaryDirectory::makeDirectory(const std::string& relative) const {
    auto full = *this / relative;
    std::filesystem::create_directories(full);
    return full;
}

std::string TemporaryDirectory::readFile(const std::string& relative) const {
    std::ifstream file(*this / relative, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    return out.str();
}

}  // namespace testsupport
