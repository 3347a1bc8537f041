/*
 * Formats ranges and insets by plain concatenation. The list forms call the single-value forms for
 * each element, so a change to one format reaches both.
 */
#include "vynTextUI/TextKit2/TextStackLogText.h"

#include "vynRuntime/Describing.h"

namespace qo {

std::string logText(const NSTextRange& range)
{
    return "{" + std::to_string(range.location().offset()) + ", " + std::to_string(range.length()) + "}";
}

std::string logText(const std::vector<NSTextRange>& ranges)
{
    std::string text = "[";
    // The text starts as "[", one character, so a size above 1 means an element is already in and
    // needs a separator. An empty list gives "[]".
    for (const auto& range : ranges) text += (text.size() > 1 ? ", " : "") + logText(range);
    return text + "]";
}

std::string logText(NSRange range)
{
    return "{" + std::to_string(range.location) + ", " + std::to_string(range.length) + "}";
}

std::string logText(const std::vector<NSRange>& ranges)
{
    std::string text = "[";
    for (const auto& range : ranges) text += (text.size() > 1 ? ", " : "") + logText(range);
    return text + "]";
}

std::optional<std::string> logText(const std::optional<NSRange>& range)
{
    if (!range) return std::nullopt;
    // Unwrapping selects the plain range overload, so this does not call itself.
    return logText(*range);
}

std::string logText(const NSEdgeInsets& insets)
{
    return "{" + describingDouble(insets.top) + ", " + describingDouble(insets.left) + ", " +
           describingDouble(insets.bottom) + ", " + describingDouble(insets.right) + "}";
}

} // namespace qo
