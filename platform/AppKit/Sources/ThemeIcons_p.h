#pragma once
// Images of the system's icon theme (Adwaita), which stands in for the platform's own icons.

#include "AppKit/NSImage.h"

#include <memory>
#include <string_view>

namespace ThemeIcons {

// The theme's icon of that name at 48 pixels, read afresh; null when the theme has none.
std::shared_ptr<NSImage> icon(std::string_view themeName);
// The theme icon a system image name stands for; null for names the table does not map.
std::shared_ptr<NSImage> systemImage(std::string_view imageName);
// The theme icon a system symbol name ("folder", "doc.text") stands for; null for names the table does not map.
std::shared_ptr<NSImage> systemSymbol(std::string_view symbolName);
// The theme icon of a file type string ("'fldr'"); null for types the table does not map.
std::shared_ptr<NSImage> fileTypeIcon(std::string_view fileType);

}  // namespace ThemeIcons
