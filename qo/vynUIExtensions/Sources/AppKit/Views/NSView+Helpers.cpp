/*
 * Works on single views and whole view trees: subviews, constraints, layout priorities, layer
 * borders, coordinate conversion, snapshots, unit scale and a check for ambiguous layout. Layer
 * setters leave a view without a layer untouched, except that turning clipping off asks for one.
 * Setting a unit scale runs through the reset first, and both share the helper that applies the
 * options. The ambiguity check walks the tree with allSubviews, filters the result and prints it
 * from a delayed block on the main queue; in release builds it does nothing.
 */
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "vynUIExtensions/Common/UIExtensionsLog.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSImageRep.h"
#include "AppKitQt/NSGestureRecognizer.h"
#include "AppKitQt/NSWindow.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/NSClassRegistry.h"
#include "vynTypes/BuildInfo.h"

#include <algorithm>
#include <iostream>
#include <source_location>

namespace qo {

using Orientation = NSLayoutConstraint::Orientation;
using Priority = NSLayoutConstraint::Priority;

void addSubviews(NSView& view, const std::vector<NSView*>& subviews)
{
    for (NSView* subview : subviews) view.addSubview(subview);
}

void addGestureRecognizers(NSView& view, const std::vector<std::shared_ptr<NSGestureRecognizer>>& recognizers)
{
    for (const auto& recognizer : recognizers) view.addGestureRecognizer(recognizer);
}

// Ownership of the subviews moves to the caller, and dropping the returned list destroys them.
std::vector<std::unique_ptr<NSView>> removeAllSubviews(NSView& view)
{
    std::vector<std::unique_ptr<NSView>> removed;
    for (NSView* subview : view.subviews()) removed.push_back(subview->removeFromSuperview());
    return removed;
}

void removeAllConstraints(NSView& view)
{
    // These are the constraints held by the view itself; those tying it to its superview or
    // siblings are held by an ancestor and stay.
    NSLayoutConstraint::List own = view.constraints();
    view.removeConstraints(own);
}

// Lists the direct subviews first, then what lies below each in turn; the view itself is left out.
// With subviews A and B, and A1 inside A, the result is A, B, A1.
std::vector<NSView*> allSubviews(const NSView& view)
{
    std::vector<NSView*> result = view.subviews();
    for (NSView* subview : view.subviews()) {
        std::vector<NSView*> below = allSubviews(*subview);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

namespace {

// The context is the subview that goes last.
NSComparisonResult toFront(NSView* first, NSView* second, void* context)
{
    if (!context) return NSOrderedSame;
    // Later subviews are drawn over earlier ones, so ranking above every sibling puts this one in
    // front. Pairs without it compare equal.
    if (first == context) return NSOrderedDescending;
    if (second == context) return NSOrderedAscending;
    return NSOrderedSame;
}

// The mirror of toFront: the context ranks below every sibling, so it goes first and is drawn
// behind them.
NSComparisonResult toBack(NSView* first, NSView* second, void* context)
{
    if (!context) return NSOrderedSame;
    if (first == context) return NSOrderedAscending;
    if (second == context) return NSOrderedDescending;
    return NSOrderedSame;
}

}  // namespace

void bringSubviewToFront(NSView& view, NSView& subview) { view.sortSubviewsUsingFunction(toFront, &subview); }
void sendSubviewToBack(NSView& view, NSView& subview) { view.sortSubviewsUsingFunction(toBack, &subview); }

void layoutIfNeeded(NSView& view)
{
    // Only the view's own flag is asked; when it is clear, the subtree is not visited either.
    if (!view.needsLayout()) return;
    view.layout();
    view.layoutSubtreeIfNeeded();
}

void sizeToFittingSize(NSView& view) { view.setFrameSize(view.fittingSize()); }

Priority verticalHugging(const NSView& view) { return view.contentHuggingPriorityForOrientation(Orientation::vertical); }
void setVerticalHugging(NSView& view, Priority priority)
{
    view.setContentHuggingPriority(priority, Orientation::vertical);
}
Priority horizontalHugging(const NSView& view)
{
    return view.contentHuggingPriorityForOrientation(Orientation::horizontal);
}
void setHorizontalHugging(NSView& view, Priority priority)
{
    view.setContentHuggingPriority(priority, Orientation::horizontal);
}
Priority verticalCompressionResistance(const NSView& view)
{
    return view.contentCompressionResistancePriorityForOrientation(Orientation::vertical);
}
void setVerticalCompressionResistance(NSView& view, Priority priority)
{
    view.setContentCompressionResistancePriority(priority, Orientation::vertical);
}
Priority horizontalCompressionResistance(const NSView& view)
{
    return view.contentCompressionResistancePriorityForOrientation(Orientation::horizontal);
}
void setHorizontalCompressionResistance(NSView& view, Priority priority)
{
    view.setContentCompressionResistancePriority(priority, Orientation::horizontal);
}

void setBorder(NSView& view, CGFloat width, const NSColor& color, bool isPixelWidth)
{
    const auto& layer = view.layer();
    if (!layer) return;
    // With isPixelWidth the border takes the unit size converted from backing pixels, and width is
    // not read; at two pixels to a point, a unit of 1 gives 0.5 points.
    layer->setBorderWidth(isPixelWidth ? view.convertSizeFromBacking(unitSize).width : width);
    layer->setBorderColor(color.cgColor());
}

void setBorder(NSView& view, CGFloat width)
{
    if (const auto& layer = view.layer()) layer->setBorderWidth(width);
}

void removeBorder(NSView& view)
{
    const auto& layer = view.layer();
    if (!layer) return;
    layer->setBorderWidth(0);
    layer->setBorderColor(std::nullopt);
}

void setLayerBackgroundColor(NSView& view, const std::shared_ptr<NSColor>& color)
{
    // A null colour clears the background instead of being skipped.
    if (const auto& layer = view.layer()) layer->setBackgroundColor(color ? color->cgColor() : std::nullopt);
}

void setLayerBorderColor(NSView& view, const std::shared_ptr<NSColor>& color)
{
    if (const auto& layer = view.layer()) layer->setBorderColor(color ? color->cgColor() : std::nullopt);
}

std::vector<CGRect> rectsBeingDrawn(const NSView& view)
{
    const CGRect* rects = nullptr;
    long count = 0;
    view.getRectsBeingDrawn(&rects, &count);
    if (!rects) return {};
    // The array belongs to the view and is meaningful only while it draws, so the rectangles are
    // copied out for the caller.
    return std::vector<CGRect>(rects, rects + count);
}

CGSize pointsFromBacking(const NSView& view, CGFloat value) { return view.convertSizeFromBacking({value, value}); }
CGSize backingFromPoints(const NSView& view, CGFloat value) { return view.convertSizeToBacking({value, value}); }

void setClipsToBounds(NSView& view, bool clips)
{
    if (clips) {
        // Turning clipping on does not create a layer: a view that wants none is left as it is.
        if (view.wantsLayer()) view.layer()->setMasksToBounds(true);
        return;
    }
    // The mask flag lives on the layer, so the view must have one before clipping can be turned
    // off.
    view.setWantsLayer(true);
    view.layer()->setMasksToBounds(false);
}

void setAccessibilityID(NSView& view, const std::optional<std::string>& identifier)
{
    view.setAccessibilityIdentifier(identifier.value_or(std::string()));
}

bool isMouseInside(const NSView& view)
{
    NSWindow* window = view.window();
    if (!window) return false;
    // The window reports the mouse in its own coordinates; a null source view means just those,
    // and the result can then be compared with the view's bounds.
    CGPoint location = view.convertPointFromView(window->mouseLocationOutsideOfEventStream(), nullptr);
    return view.bounds().contains(location);
}

SystemAppearance systemAppearance(const NSView& view) { return SystemAppearance(*view.effectiveAppearance()); }

// Draws the view and its subviews into a bitmap; null when the view gives no bitmap for its
// bounds.
std::shared_ptr<NSImage> snapshotImage(NSView& view)
{
    CGRect bounds = view.bounds();
    auto bitmap = view.bitmapImageRepForCachingDisplayInRect(bounds);
    if (!bitmap) return nullptr;
    view.cacheDisplayInRect(bounds, *bitmap);
    // The image is sized in points, not in the bitmap's pixels, so it shows at the view's size on
    // any screen.
    auto image = std::make_shared<NSImage>(bounds.size);
    image->addRepresentation(bitmap);
    return image;
}

void withFocusLocked(NSView& view, const std::function<void()>& drawing)
{
    view.lockFocus();
    drawing();
    view.unlockFocus();
}

// The view's unit size measured in window coordinates: a view scaled by 2 in an unscaled window
// turns a unit of 1 into 2.
CGSize unitScale(const NSView& view) { return view.convertSizeToView(unitSize, nullptr); }

namespace {

void applyOptions(NSView& view, CGSize scale, SUnitScaleOperationOptions options)
{
    if (options.contains(SUnitScaleOperationOptions::resizeFrame)) {
        // The factor multiplies the current frame size, so each call builds on the one before.
        CGSize size = view.frame().size;
        view.setFrameSize({scale.width * size.width, scale.height * size.height});
    }
    if (options.contains(SUnitScaleOperationOptions::needsDisplay)) view.setNeedsDisplay(true);
}

}  // namespace

void resetUnitScale(NSView& view, SUnitScaleOperationOptions options)
{
    // The window's unit measured in the view is the inverse of the present scale: 0.5 for a view
    // scaled by 2. Scaling by it brings the view back to 1.
    CGSize reset = view.convertSizeFromView(unitSize, nullptr);
    view.scaleUnitSquareToSize(reset);
    applyOptions(view, reset, options);
}

void setUnitScale(NSView& view, CGFloat scale, SUnitScaleOperationOptions options)
{
    setUnitScale(view, scale, scale, options);
}

void setUnitScale(NSView& view, CGFloat x, CGFloat y, SUnitScaleOperationOptions options)
{
    // Scaling is relative to the present scale, so it must be undone first for x and y to be
    // absolute. Going from 2 to 3 with resizeFrame, a frame of 200 by 100 shrinks to 100 by 50 and
    // then grows to 300 by 150.
    resetUnitScale(view, options);
    view.scaleUnitSquareToSize({x, y});
    applyOptions(view, {x, y}, options);
}

std::vector<NSView*> ambiguousSubviews(const NSView& view)
{
    if (BuildInfo::isRelease()) return {};
    std::vector<NSView*> result = allSubviews(view);
    // What stays are the views whose constraints leave more than one possible frame.
    std::erase_if(result, [](NSView* subview) { return !subview->hasAmbiguousLayout(); });
    return result;
}

namespace {

void reportAmbiguity(const NSView& view, const std::source_location& where)
{
    std::vector<NSView*> views = ambiguousSubviews(view);
    std::erase_if(views, [](NSView* subview) {
        // Dereferencing makes typeid give the object's actual class. The name must match exactly,
        // so a subclass of an ignored class is still reported.
        std::string name = NSStringFromClass(typeid(*subview));
        return std::find(ambiguityIgnoredClassNames.begin(), ambiguityIgnoredClassNames.end(), name) !=
               ambiguityIgnoredClassNames.end();
    });
    uiExtensionsLogger()->warnIf("Ambiguous layout detected:", [&] { return !views.empty(); }, where);
    for (NSView* subview : views) {
        std::cout << "- " << subview->description();
        // The accessibility identifier, when set, helps to tell apart views of the same class.
        if (const std::string& identifier = subview->accessibilityIdentifier(); !identifier.empty())
            std::cout << " {" << identifier << "}";
        std::cout << '\n';
    }
    // One trace is printed, for the first ambiguous view, however many were found.
    if (!views.empty()) printAutolayoutTrace(*views.front());
    std::cout << std::flush;
}

}  // namespace

void assertOnAmbiguityInSubviewsLayout(NSView& view)
{
    if (BuildInfo::isRelease()) return;
    // The log line names this function, not the deferred block.
    std::source_location where = std::source_location::current();
    // Views belong to their superviews: a view destroyed before the report is left out.
    NSWeakReference<NSView> target(&view);
    // The check runs half a second later, on the main queue where views may be touched, so layout
    // done in the meantime counts. Both captures are copies because the locals are gone by then.
    DispatchQueue::main().asyncAfter(DispatchTime::now() + 0.5, [target, where] {
        if (NSView* checked = target.get()) reportAmbiguity(*checked, where);
    });
}

void printAutolayoutTrace(const NSView& view) { std::cout << view.autolayoutTrace() << '\n' << std::flush; }

void printSubtreeDescription(const NSView& view) { std::cout << view.subtreeDescription() << '\n' << std::flush; }

}  // namespace qo
