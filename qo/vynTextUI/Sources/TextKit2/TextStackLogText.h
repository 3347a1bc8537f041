#pragma once
// The text of TextKit values in the text-stack views' log lines.

#include "CoreGraphics/NSGeometry.h"
#include "Foundation/NSRange.h"
#include "TextKit/NSTextRange.h"

#include <optional>
#include <string>
#include <vector>

namespace qo {

// "{location, length}" in UTF-16 units.
std::string logText(const NSTextRange& range);
// "[{0, 2}, {5, 1}]".
std::string logText(const std::vector<NSTextRange>& ranges);
// The same for UTF-16 ranges.
std::string logText(NSRange range);
std::string logText(const std::vector<NSRange>& ranges);
// Absent without a range.
std::optional<std::string> logText(const std::optional<NSRange>& range);
// "{top, left, bottom, right}".
std::string logText(const NSEdgeInsets& insets);

} // namespace qo
