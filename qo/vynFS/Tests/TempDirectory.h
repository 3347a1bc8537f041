/*
 * Gives a test its own directory on the real disk and ties its lifetime to a local object. Declare
 * it before the items that use it, so that it is destroyed after them.
 */
#pragma once
// A fresh directory under the system's temporary folder, removed with its contents at the end.

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/xattr.h>

namespace qo::test {

class TempDirectory {
public:
    TempDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vynFS-XXXXXX").string();
        // mkdtemp creates the directory and writes the chosen name over the X's, so it needs a
        // writable buffer.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDirectory()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name, const std::string& contents = "") const
    {
        auto full = path_ + "/" + name;
        // Replaces existing contents. The parent directory must exist already, as a stream creates
        // none.
        std::ofstream(full) << contents;
        return full;
    }
    std::string directory(const std::string& name) const
    {
        auto full = path_ + "/" + name;
        std::filesystem::create_directories(full);
        return full;
    }
    // Whether the file system here takes "user." attributes.
    bool supportsUserAttributes() const
    {
        auto probe = file(".probe");
        bool supported = ::setxattr(probe.c_str(), "user.probe", "x", 1, 0) == 0;
        std::filesystem::remove(probe);
        return supported;
    }

private:
    std::string path_;
};

} // namespace qo::test

// GTEST_SKIP returns from the enclosing function, so use this directly in a test body, before the
// steps that need attributes.
#define QO_NEED_USER_XATTRS(directory)                                                                 \
    if (!(directory).supportsUserAttributes()) GTEST_SKIP() << "the file system here takes no user.* extended attributes"
