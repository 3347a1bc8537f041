/*
 * Runs one layout pass at a time over the fragments that cross the viewport. A pass takes fresh
 * bounds from the delegate, turns the top edge into a starting text location, walks the fragments
 * from there until one begins at or below the bottom edge, and records the range they cover.
 * Relocating overwrites that same range without running a pass.
 */
#include "TextKit/NSTextViewportLayoutController.h"

#include "TextKit/NSTextLayoutManager.h"

NSTextViewportLayoutController::NSTextViewportLayoutController(NSTextLayoutManager& layoutManager)
    : layoutManager_(layoutManager)
{
}

void NSTextViewportLayoutController::layoutViewport()
{
    if (inPass_) return;
    NSTextViewportLayoutControllerDelegate* delegate = this->delegate();
    if (!delegate) return;
    inPass_ = true;
    // The destructor clears the flag on every way out, also when a delegate call throws, so a
    // later pass can still run.
    struct EndOfPass {
        bool& flag;
        ~EndOfPass() { flag = false; }
    } endOfPass{inPass_};

    delegate->textViewportLayoutControllerWillLayout(*this);
    viewportBounds_ = delegate->viewportBoundsForTextViewportLayoutController(*this);
    const CGFloat top = viewportBounds_.minY(), bottom = viewportBounds_.maxY();

    // From the fragment at the top; above the text, from the first one.
    std::optional<NSTextLocation> from;
    if (top > 0) {
        auto first = layoutManager_.textLayoutFragmentForPosition(CGPoint(0, top));
        // Finding no fragment has two outcomes: at or past the used height the walk starts at the
        // document's end, otherwise `from` stays empty.
        if (first) from = first->rangeInElement().location();
        else if (top >= layoutManager_.usageHeight()) from = layoutManager_.documentRange().endLocation();
    }
    std::optional<NSTextLocation> start, end;
    if (bottom > top) {
        layoutManager_.enumerateTextLayoutFragmentsFromLocation(
            from,
            NSTextLayoutFragmentEnumerationOptions::ensuresLayout | NSTextLayoutFragmentEnumerationOptions::ensuresExtraLineFragment,
            [&](const std::shared_ptr<NSTextLayoutFragment>& fragment) {
                CGRect frame = fragment->layoutFragmentFrame();
                // Frames that only touch an edge are left out: for a viewport from 100 to 200, one
                // spanning 80 to 100 is skipped and one starting at 200 ends the walk.
                if (frame.minY() >= bottom) return false;
                if (frame.maxY() <= top) return true;
                NSTextRange range = fragment->rangeInElement();
                if (!start) start = range.location();
                end = range.endLocation();
                delegate->textViewportLayoutControllerConfigureRenderingSurfaceForTextLayoutFragment(*this, fragment);
                return true;
            });
    }
    // `end` is set whenever `start` is. The range is stored before did-layout, so the delegate can
    // read it there.
    viewportRange_ = start ? std::optional<NSTextRange>(NSTextRange(*start, *end)) : std::nullopt;
    delegate->textViewportLayoutControllerDidLayout(*this);
}

CGFloat NSTextViewportLayoutController::relocateViewportToTextLocation(NSTextLocation location)
{
    auto fragment = layoutManager_.textLayoutFragmentForLocation(location);
    if (!fragment) return viewportBounds_.minY();
    NSTextRange range = fragment->rangeInElement();
    // Only the range changes; the bounds stay those of the last pass until layoutViewport asks
    // again.
    viewportRange_ = range;
    return fragment->layoutFragmentFrame().minY();
}
