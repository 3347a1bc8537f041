/*
 * Screens are compared by value, not by pointer, so a screen object from an earlier query still
 * matches. The list is asked for anew on each call, and nothing is cached here.
 */
#include "vynUIExtensions/AppKit/Windows/NSScreen+Order.h"

#include <algorithm>

namespace qo {

bool isMain(const NSScreen& screen)
{
    auto main = NSScreen::mainScreen();
    return main && *main == screen;
}

std::shared_ptr<NSScreen> firstScreen()
{
    auto screens = NSScreen::screens();
    return screens.empty() ? nullptr : screens.front();
}

bool isFirst(const NSScreen& screen)
{
    auto first = firstScreen();
    return first && *first == screen;
}

namespace {

std::optional<std::size_t> indexIn(const std::vector<std::shared_ptr<NSScreen>>& screens, const NSScreen& screen)
{
    auto found = std::find_if(screens.begin(), screens.end(), [&](const auto& listed) { return *listed == screen; });
    if (found == screens.end()) return std::nullopt;
    return std::size_t(found - screens.begin());
}

}  // namespace

std::optional<std::size_t> indexInScreens(const NSScreen& screen) { return indexIn(NSScreen::screens(), screen); }

std::shared_ptr<NSScreen> nextScreen(const NSScreen& screen)
{
    // One copy of the list serves both the search and the lookup, so the index stays valid for it.
    auto screens = NSScreen::screens();
    auto index = indexIn(screens, screen);
    if (!index) return nullptr;
    // With three screens, index 2 gives (2 + 1) % 3 = 0, the first; a lone screen gives itself.
    return screens[(*index + 1) % screens.size()];
}

}  // namespace qo
