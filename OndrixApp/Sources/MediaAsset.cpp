/*
 * Loads named images from a replaceable bundle and marks the ones that views tint as templates.
 * image() takes the bundle under a lock, stops the program if the name is not found, and sets the
 * template flag before handing the image out.
 */
#include "OndrixApp/MediaAsset.h"

#include "AppKit/NSImage.h"
#include "vynRuntime/Abort.h"

#include <mutex>
#include <set>

namespace ondrix {

namespace {

std::mutex bundleMutex;
std::shared_ptr<Bundle> currentBundle;

// Drawn in black on transparent; the views that show them tint them.
bool isTemplate(const MediaAssetID& id)
{
    using namespace MediaAsset;
    // Matched by name, so a new tinted image must be listed here; otherwise it keeps its own
    // colours, as StatusBar::error does.
    static const std::set<std::string> templates = {
        Editor::copy.value(),         Editor::highlightOff.value(),     Editor::highlightOn.value(),
        Editor::info.value(),         Editor::settings.value(),         StatusBar::centerVertically.value(),
        StatusBar::expandBottom.value(), StatusBar::expandTop.value(), StatusBar::privacyOn.value(),
        TabBar::arrowLeft.value(),    TabBar::arrowRight.value(),
    };
    return templates.count(id.value()) != 0;
}

}  // namespace

std::shared_ptr<Bundle> MediaAsset::bundle()
{
    std::lock_guard lock(bundleMutex);
    // Also taken after setBundle(nullptr), which brings the main bundle back.
    if (!currentBundle)
        currentBundle = Bundle::mainBundle();
    return currentBundle;
}

void MediaAsset::setBundle(std::shared_ptr<Bundle> bundle)
{
    std::lock_guard lock(bundleMutex);
    currentBundle = std::move(bundle);
}

std::shared_ptr<NSImage> MediaAssetID::image() const
{
    auto image = imageForResource(*MediaAsset::bundle(), value_);
    if (!image)
        qo::fatalError("Unable to load image " + value_ + ".");
    // Set both ways on each call, overriding any flag the loaded image came with.
    image->setTemplate(isTemplate(*this));
    return image;
}

}  // namespace ondrix
