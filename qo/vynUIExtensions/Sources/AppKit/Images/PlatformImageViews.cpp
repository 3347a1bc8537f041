/*
 * Looks up the image of an icon or a named system image, and hands it, null included, to one
 * helper that makes the view, so a failed lookup still gives a view.
 */
#include "vynUIExtensions/AppKit/Images/PlatformImageViews.h"

#include "AppKit/NSWorkspace.h"

namespace qo {

namespace {

NSImageView* viewShowing(std::shared_ptr<NSImage> image)
{
    auto* view = new NSImageView;
    view->setImage(std::move(image));
    return view;
}

}  // namespace

std::shared_ptr<NSImage> image(CarbonIcon icon)
{
    auto fileType = icon.fileType();
    // Without a file type the workspace is not asked.
    return fileType ? NSWorkspace::sharedWorkspace().iconForFileType(*fileType) : nullptr;
}

std::shared_ptr<NSImage> image(SystemImage systemImage) { return NSImage::imageNamed(systemImage.name()); }

NSImageView* imageView(CarbonIcon icon) { return viewShowing(image(icon)); }

NSImageView* imageView(SystemImage systemImage) { return viewShowing(image(systemImage)); }

}  // namespace qo
