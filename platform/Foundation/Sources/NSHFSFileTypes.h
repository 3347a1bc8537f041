#pragma once
// Classic four-character file type codes as file type strings.

#include <cstdint>
#include <optional>
#include <string>

using OSType = std::uint32_t;

// The code's four bytes, from the most significant, read as Mac OS Roman and put in single quotes ("'fldr'");
// none when the bytes cannot be read.
std::optional<std::string> NSFileTypeForHFSTypeCode(OSType code);
