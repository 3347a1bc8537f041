#include "OndrixAppUI/Welcome/Views/WelcomeDropFilesView.h"

#include "OndrixApp/FileExtension.h"

#include "AppKit/NSBezierPath.h"
#include "AppKit/NSColor.h"
#include "AppKit/NSDragging.h"

namespace ondrix {

void WelcomeDropFilesView::setupUI() { registerForDraggedTypes({NSPasteboardTypeFileURL}); }

std::vector<URL> WelcomeDropFilesView::documentURLs(NSDraggingInfo& info) const
{
    std::optional<std::vector<Any>> objects = info.draggingPasteboard().readObjectsForClasses({"NSURL"}, std::nullopt);
    if (!objects) return {};
    std::vector<URL> urls;
    urls.reserve(objects->size());
    for (const Any& object : *objects) {
        std::optional<URL> url = object.as<URL>();
        // Anything but URLs makes the whole read fail, as a cast of the list would.
        if (!url) return {};
        urls.push_back(std::move(*url));
    }
    std::vector<URL> accepted;
    // Only files are documents: a dragged web link is never fetched.
    for (URL& url : urls)
        if (url.isFileURL() && fileExtension(url.pathExtension())) accepted.push_back(std::move(url));
    return accepted;
}

void WelcomeDropFilesView::setReceivingDrag(bool receiving)
{
    isReceivingDrag_ = receiving;
    setNeedsDisplay(true);
}

NSDragOperation WelcomeDropFilesView::draggingEntered(NSDraggingInfo& sender)
{
    const bool accepts = !documentURLs(sender).empty();
    setReceivingDrag(accepts);
    return accepts ? NSDragOperationCopy : NSDragOperationNone;
}

void WelcomeDropFilesView::draggingExited(NSDraggingInfo*) { setReceivingDrag(false); }

bool WelcomeDropFilesView::prepareForDragOperation(NSDraggingInfo& sender) { return !documentURLs(sender).empty(); }

bool WelcomeDropFilesView::performDragOperation(NSDraggingInfo& sender)
{
    setReceivingDrag(false);
    const std::vector<URL> urls = documentURLs(sender);
    if (urls.empty()) return false;
    if (handleOpenURLs) handleOpenURLs(urls);
    return true;
}

void WelcomeDropFilesView::drawRect(const CGRect& dirtyRect)
{
    View::drawRect(dirtyRect);
    if (!isReceivingDrag_) return;
    // Half of the line lies outside the bounds and is clipped: a frame of 2 points shows.
    std::shared_ptr<NSBezierPath> frame = NSBezierPath::bezierPathWithRect(bounds());
    frame->setLineWidth(4);
    NSColor::selectedControlColor()->setStroke();
    frame->stroke();
}

}  // namespace ondrix
