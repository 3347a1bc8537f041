#pragma once
// The images of the platform's icons and named system images, and image views showing them. Every call asks
// the platform again.

#include "AppKitQt/NSImageView.h"
#include "vynUI/Images/PlatformImages.h"

#include <memory>

namespace qo {

// The workspace's icon of the icon's file type; none without one.
std::shared_ptr<NSImage> image(CarbonIcon icon);
// The named image; none when the platform has no such image.
std::shared_ptr<NSImage> image(SystemImage systemImage);
// A new image view showing the image, or showing nothing; the caller owns it until it is added to a view.
NSImageView* imageView(CarbonIcon icon);
NSImageView* imageView(SystemImage systemImage);

}  // namespace qo
