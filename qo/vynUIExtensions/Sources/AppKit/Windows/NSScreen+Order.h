#pragma once
// Screens by their place in the screen list. Screens are equal when they are one display.

#include "AppKitQt/NSScreen.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace qo {

bool isMain(const NSScreen& screen);
// None without screens.
std::shared_ptr<NSScreen> firstScreen();
bool isFirst(const NSScreen& screen);
std::optional<std::size_t> indexInScreens(const NSScreen& screen);
// The screen after this one, the first after the last; none when this screen is not listed.
std::shared_ptr<NSScreen> nextScreen(const NSScreen& screen);

}  // namespace qo
