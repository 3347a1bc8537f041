#pragma once
// The document kinds the application opens: the open panel and the drop zone accept files by these
// extensions.
#include <array>
#include <optional>
#include <string_view>

namespace ondrix {

enum class FileExtension { xib, storyboard };

inline constexpr std::array<FileExtension, 2> allFileExtensions = {FileExtension::xib, FileExtension::storyboard};

constexpr std::string_view rawValue(FileExtension kind)
{
    return kind == FileExtension::xib ? "xib" : "storyboard";
}

// Exact, case-sensitive match of the raw value; anything else gives nothing.
constexpr std::optional<FileExtension> fileExtension(std::string_view raw)
{
    for (FileExtension kind : allFileExtensions)
        if (rawValue(kind) == raw)
            return kind;
    return std::nullopt;
}

}  // namespace ondrix
