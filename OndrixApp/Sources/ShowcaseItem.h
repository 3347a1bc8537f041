#pragma once
// The six sample documents the application ships in the folder "Showcase" of its resources, one storyboard
// and one xib for each of iOS, tvOS and macOS.
#include "Foundation/URL.h"

#include <optional>
#include <string>
#include <vector>

namespace ondrix {

enum class ShowcaseItem { iOSStoryboard = 0, iOSXib, tvOSStoryboard, tvOSXib, macOSStoryboard, macOSXib };

// The case for 0 to 5; none for any other value.
std::optional<ShowcaseItem> showcaseItemFromRawValue(long rawValue);
// In menu order.
const std::vector<ShowcaseItem>& allShowcaseItems();

// "Sample-iOS.storyboard" and so on.
std::string fileName(ShowcaseItem item);
// "iOS Storyboard" and so on.
std::string menuTitle(ShowcaseItem item);
// The sample's file in the main bundle's "Showcase" folder; none when the bundle lacks it.
std::optional<URL> resourceURL(ShowcaseItem item);

}  // namespace ondrix
