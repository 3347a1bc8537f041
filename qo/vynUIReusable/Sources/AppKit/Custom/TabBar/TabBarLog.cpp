/*
 * Holds the tab bar's shared logger and turns geometry and index paths into short bracketed text
 * for its messages.
 */
#include "vynUIReusable/AppKit/Custom/TabBar/TabBarLog.h"

#include "vynRuntime/Describing.h"

namespace qo::tab_bar_detail {

Logger& log()
{
    // A function-local static is initialised once, even when several threads make the first call.
    static const std::shared_ptr<Logger> logger = Logger::create("ui", LogLevel::verbose);
    return *logger;
}

std::string text(const CGSize& size)
{
    return "(" + describingDouble(size.width) + ", " + describingDouble(size.height) + ")";
}

std::string text(const CGRect& rect)
{
    return "(" + describingDouble(rect.origin.x) + ", " + describingDouble(rect.origin.y) + ", " +
           describingDouble(rect.size.width) + ", " + describingDouble(rect.size.height) + ")";
}

std::string text(const NSIndexPath& indexPath)
{
    // Item 3 of section 0 reads "[0, 3]", and an empty path "[]".
    std::string result = "[";
    for (std::size_t i = 0; i < indexPath.length(); ++i) {
        if (i) result += ", ";
        result += std::to_string(indexPath.indexAtPosition(i));
    }
    return result + "]";
}

}  // namespace qo::tab_bar_detail
