#pragma once
// Lays out only what a viewport shows: a pass asks the delegate for the viewport's bounds, lays out the
// fragments whose frames meet them vertically and hands each to the delegate to render, in text order.

#include "CoreGraphics/CGGeometry.h"
#include "Foundation/NSObject.h"
#include "TextKit/NSTextRange.h"
#include "TextKit/WeakDelegate.h"

#include <memory>
#include <optional>

class NSTextLayoutFragment;
class NSTextLayoutManager;
class NSTextViewportLayoutController;

class NSTextViewportLayoutControllerDelegate {
public:
    virtual ~NSTextViewportLayoutControllerDelegate() = default;
    // The rectangle of the container to lay out, asked once a pass.
    virtual CGRect viewportBoundsForTextViewportLayoutController(NSTextViewportLayoutController& controller) = 0;
    virtual void textViewportLayoutControllerConfigureRenderingSurfaceForTextLayoutFragment(
        NSTextViewportLayoutController& controller, const std::shared_ptr<NSTextLayoutFragment>& fragment) = 0;
    virtual void textViewportLayoutControllerWillLayout(NSTextViewportLayoutController&) {}
    virtual void textViewportLayoutControllerDidLayout(NSTextViewportLayoutController&) {}
};

class NSTextViewportLayoutController {
public:
    explicit NSTextViewportLayoutController(NSTextLayoutManager& layoutManager);
    NSTextViewportLayoutController(const NSTextViewportLayoutController&) = delete;
    NSTextViewportLayoutController& operator=(const NSTextViewportLayoutController&) = delete;

    NSTextLayoutManager& textLayoutManager() const { return layoutManager_; }

    // Not retained; a delegate that is an NSObject is dropped when it goes away.
    NSTextViewportLayoutControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(NSTextViewportLayoutControllerDelegate* delegate) { delegate_.set(delegate); }

    // What the last pass laid out: the bounds the delegate gave and the range of the fragments that met them,
    // none when none did.
    CGRect viewportBounds() const { return viewportBounds_; }
    const std::optional<NSTextRange>& viewportRange() const { return viewportRange_; }

    // One pass: will-layout, the bounds, one configure call per fragment, did-layout. A pass asked for from
    // inside a pass is not run.
    void layoutViewport();
    // Lays out the fragment at the location and makes its range the viewport's; answers the top of its frame,
    // where the viewport should now start. A location outside the text changes nothing and answers the top of
    // the last pass's bounds.
    CGFloat relocateViewportToTextLocation(NSTextLocation location);

private:
    NSTextLayoutManager& layoutManager_;
    WeakDelegate<NSTextViewportLayoutControllerDelegate> delegate_;
    CGRect viewportBounds_;
    std::optional<NSTextRange> viewportRange_;
    bool inPass_ = false;
};
