#pragma once
// Reading a file the process keeps (a document, the defaults, a kept request) as what it should be: a
// regular file of a bounded size. Private to Foundation.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

namespace foundation_detail {

// Without O_NONBLOCK, opening a pipe that nobody writes to would wait for ever; a device must not become
// the process's terminal. Reading a regular file ignores O_NONBLOCK.
inline constexpr int regularFileOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

enum class RegularFileRead { read, folder, notRegular, tooLarge, failed };

// Reads the whole of an open file into bytes (a vector of bytes or a string) when it is a regular file of at
// most maximumCount bytes, also while it grows; errno tells why it failed.
template <class Bytes>
RegularFileRead readRegularFile(int fd, std::size_t maximumCount, Bytes& bytes)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return RegularFileRead::failed;
    if (S_ISDIR(status.st_mode))
        return RegularFileRead::folder;
    if (!S_ISREG(status.st_mode))
        return RegularFileRead::notRegular;
    if (status.st_size < 0 || std::uintmax_t(status.st_size) > maximumCount)
        return RegularFileRead::tooLarge;
    // Read at its size, and on while it grows, up to one byte past the bound.
    bytes.resize(std::size_t(status.st_size) + 1);
    std::size_t count = 0;
    for (;;) {
        if (count == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, maximumCount + 1));
        ssize_t n = ::read(fd, bytes.data() + count, bytes.size() - count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return RegularFileRead::failed;
        if (n == 0)
            break;
        count += std::size_t(n);
        if (count > maximumCount)
            return RegularFileRead::tooLarge;
    }
    bytes.resize(count);
    return RegularFileRead::read;
}

// The bound as a reader says it: "16 MiB", or a number of bytes.
inline std::string describedSize(std::size_t count)
{
    constexpr std::size_t mebibyte = 1024 * 1024;
    return count % mebibyte == 0 && count > 0 ? std::to_string(count / mebibyte) + " MiB"
                                              : std::to_string(count) + " bytes";
}

// Why a file other than a regular one within the bound is refused, after "because ": "it is a folder",
// "it is not a regular file", "it is larger than 16 MiB"; empty for read and failed.
inline std::string refusalReason(RegularFileRead outcome, std::size_t maximumCount)
{
    switch (outcome) {
    case RegularFileRead::folder: return "it is a folder";
    case RegularFileRead::notRegular: return "it is not a regular file";
    case RegularFileRead::tooLarge: return "it is larger than " + describedSize(maximumCount);
    case RegularFileRead::read:
    case RegularFileRead::failed: break;
    }
    return {};
}

}  // namespace foundation_detail
