#pragma once
// Small operations on views around the layout language: Auto Layout or autoresizing, the view tree, content
// priorities, layer borders and backgrounds, visibility and identity, snapshots, the unit square's scale and
// the ambiguous-layout report.

#include "AppKitQt/NSControl.h"
#include "AppKitQt/NSView.h"
#include "vynUI/SystemAppearance.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NSColor;
class NSImage;

namespace qo {

// Building. Each answers the view, so that calls chain.
template <class View>
View& usingAutoLayout(View& view)
{
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}
template <class View>
View& usingAutoresizingMask(View& view)
{
    view.setTranslatesAutoresizingMaskIntoConstraints(true);
    return view;
}
// Width and height sizable (18).
template <class View>
View& resizingWithSuperview(View& view)
{
    view.setAutoresizingMask(LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height);
    return view;
}
template <class View>
View& withAutoresizingMask(View& view, unsigned mask)
{
    view.setAutoresizingMask(mask);
    return view;
}
template <class View>
View& usingLayer(View& view)
{
    view.setWantsLayer(true);
    return view;
}

// The view tree.
void addSubviews(NSView& view, const std::vector<NSView*>& subviews);
template <class... Subviews>
void addSubviews(NSView& view, Subviews*... subviews)
{
    addSubviews(view, std::vector<NSView*>{subviews...});
}
void addGestureRecognizers(NSView& view, const std::vector<std::shared_ptr<NSGestureRecognizer>>& recognizers);
// The removed subviews go to the caller; dropping them destroys them.
std::vector<std::unique_ptr<NSView>> removeAllSubviews(NSView& view);
void removeAllConstraints(NSView& view);

// The whole subtree: the direct subviews in order, then each one's own subtree in turn.
std::vector<NSView*> allSubviews(const NSView& view);
template <class T>
std::vector<T*> subviewsOfType(const NSView& view)
{
    std::vector<T*> result;
    for (NSView* subview : view.subviews())
        if (auto* typed = dynamic_cast<T*>(subview)) result.push_back(typed);
    return result;
}
template <class T>
std::vector<T*> allSubviewsOfType(const NSView& view)
{
    std::vector<T*> result;
    for (NSView* subview : allSubviews(view))
        if (auto* typed = dynamic_cast<T*>(subview)) result.push_back(typed);
    return result;
}
inline std::vector<NSControl*> controls(const NSView& view) { return subviewsOfType<NSControl>(view); }
inline std::vector<NSControl*> allControls(const NSView& view) { return allSubviewsOfType<NSControl>(view); }

// The subview is drawn last (over its siblings) or first (under them); the others keep their order.
void bringSubviewToFront(NSView& view, NSView& subview);
void sendSubviewToBack(NSView& view, NSView& subview);

inline void setNeedsLayout(NSView& view) { view.setNeedsLayout(true); }
// `layout`, then the subtree's, only when the view needs layout.
void layoutIfNeeded(NSView& view);
// Keeps the origin.
void sizeToFittingSize(NSView& view);

// Content priorities by orientation.
NSLayoutConstraint::Priority verticalHugging(const NSView& view);
void setVerticalHugging(NSView& view, NSLayoutConstraint::Priority priority);
NSLayoutConstraint::Priority horizontalHugging(const NSView& view);
void setHorizontalHugging(NSView& view, NSLayoutConstraint::Priority priority);
NSLayoutConstraint::Priority verticalCompressionResistance(const NSView& view);
void setVerticalCompressionResistance(NSView& view, NSLayoutConstraint::Priority priority);
NSLayoutConstraint::Priority horizontalCompressionResistance(const NSView& view);
void setHorizontalCompressionResistance(NSView& view, NSLayoutConstraint::Priority priority);

// The layer's border; nothing without a layer. A pixel width is one device pixel of the view's screen,
// whatever width is given.
void setBorder(NSView& view, CGFloat width, const NSColor& color, bool isPixelWidth = false);
void setBorder(NSView& view, CGFloat width);
void removeBorder(NSView& view);
// No colour clears the background; nothing without a layer.
void setLayerBackgroundColor(NSView& view, const std::shared_ptr<NSColor>& color);
// No colour clears the border's colour; nothing without a layer.
void setLayerBorderColor(NSView& view, const std::shared_ptr<NSColor>& color);

// While the view draws, the rectangles being drawn, in bounds coordinates; none otherwise.
std::vector<CGRect> rectsBeingDrawn(const NSView& view);

// A square of the given side between device pixels and points.
CGSize pointsFromBacking(const NSView& view, CGFloat value);
CGSize backingFromPoints(const NSView& view, CGFloat value);

// True clips to the bounds only a view that already wants a layer; false makes the view layer-backed,
// unclipped.
void setClipsToBounds(NSView& view, bool clips);

inline bool isVisible(const NSView& view) { return !view.isHidden(); }
inline void setVisible(NSView& view, bool visible) { view.setHidden(!visible); }
inline std::string accessibilityID(const NSView& view) { return view.accessibilityIdentifier(); }
// None clears the identifier.
void setAccessibilityID(NSView& view, const std::optional<std::string>& identifier);

// Whether the mouse is over the view's bounds now; false outside a window.
bool isMouseInside(const NSView& view);
SystemAppearance systemAppearance(const NSView& view);

// The bounds drawn into a bitmap, as an image of the bounds' size; none when no bitmap can be made.
std::shared_ptr<NSImage> snapshotImage(NSView& view);
// Runs the drawing between `lockFocus` and `unlockFocus`.
void withFocusLocked(NSView& view, const std::function<void()>& drawing);

// The unit square's scale.
struct SUnitScaleOperationOptions {
    int rawValue = 0;

    static const SUnitScaleOperationOptions needsDisplay;
    static const SUnitScaleOperationOptions resizeFrame;
    static const SUnitScaleOperationOptions all;

    constexpr bool contains(SUnitScaleOperationOptions other) const
    {
        return (rawValue & other.rawValue) == other.rawValue;
    }
    friend constexpr SUnitScaleOperationOptions operator|(SUnitScaleOperationOptions a, SUnitScaleOperationOptions b)
    {
        return {a.rawValue | b.rawValue};
    }
    friend constexpr bool operator==(SUnitScaleOperationOptions, SUnitScaleOperationOptions) = default;
};
inline constexpr SUnitScaleOperationOptions SUnitScaleOperationOptions::needsDisplay{1};
inline constexpr SUnitScaleOperationOptions SUnitScaleOperationOptions::resizeFrame{2};
inline constexpr SUnitScaleOperationOptions SUnitScaleOperationOptions::all{3};

inline constexpr CGSize unitSize{1, 1};
// The unit size in window coordinates.
CGSize unitScale(const NSView& view);
// Undoes the scaling of the unit square against the window.
void resetUnitScale(NSView& view, SUnitScaleOperationOptions options);
// Resets, then scales the unit square; the options apply to both steps.
void setUnitScale(NSView& view, CGFloat scale, SUnitScaleOperationOptions options);
void setUnitScale(NSView& view, CGFloat x, CGFloat y, SUnitScaleOperationOptions options);

// Debugging. The classes of the text system's own views, which are ambiguous by design.
inline constexpr std::array<std::string_view, 4> ambiguityIgnoredClassNames = {
    "_NSTextSelectionView", "_NSTextViewportSelectionLineView", "_NSTextViewportElementView",
    "NSTextInsertionIndicator"};

// Outside release builds, reports the ambiguous views of the subtree 0.5 seconds from now, on the main
// queue: a warning, one line per view on standard output, then the layout trace of the first.
void assertOnAmbiguityInSubviewsLayout(NSView& view);
// The views of the subtree whose layout is ambiguous; none in release builds.
std::vector<NSView*> ambiguousSubviews(const NSView& view);
// The layout engine's dumps, on standard output.
void printAutolayoutTrace(const NSView& view);
void printSubtreeDescription(const NSView& view);

}  // namespace qo
