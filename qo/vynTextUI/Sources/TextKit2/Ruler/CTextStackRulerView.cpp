/*
 * Numbers are prepared and painted in two separate steps. An invalidation walks the layout
 * fragments from the viewport's start, typesets a number for each counted line and stores it with
 * its final position in ruler coordinates. Drawing only replays that list and never asks the
 * layout manager, so it shows the state of the last invalidation. Both steps meet in the stored
 * lines alone, and the scroll offset is already subtracted there.
 */
#include "vynTextUI/TextKit2/Ruler/CTextStackRulerView.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSGraphicsContext.h"
#include "CoreGraphics/CGContext.h"
#include "vynRuntime/Abort.h"
#include "vynTextUI/AppKitLogger.h"
#include "vynTextUI/TextKit2/TextStackLogText.h"

namespace qo {

namespace {

// At most the first ten UTF-16 units of the text, never half of a surrogate pair, then "...".
std::string logPrefix(const NSString& text)
{
    const std::u16string& units = text.utf16();
    std::size_t length = std::min<std::size_t>(units.size(), 10);
    // Cutting after a high surrogate would leave half a character: with twelve units whose tenth
    // is 0xD83D, only nine are kept. A text that fits whole is not shortened.
    if (length > 0 && length < units.size() && units[length - 1] >= 0xD800 && units[length - 1] <= 0xDBFF) --length;
    return NSString(units.substr(0, length)).utf8() + "...";
}

} // namespace

// The width equals x_defaultThickness but is written out, because the base class is constructed
// before that member has its value.
CTextStackRulerView::CTextStackRulerView(std::shared_ptr<CTextStack> textStack)
    : NSView(CGRect(0, 0, 24, 10)), textStack_(std::move(textStack))
{
}

CTextStackRulerView::CTextStackRulerView(NSCoder&) { fatalError("init(coder:) has not been implemented"); }

void CTextStackRulerView::drawRect(const CGRect& dirtyRect)
{
    NSGraphicsContext* current = NSGraphicsContext::currentContext();
    if (!current) return;
    CGContext& context = current->cgContext();
    if (auto ground = NSColor::orangeColor()->cgColor()) context.setFillColor(*ground);
    // The ground is painted first, since it would otherwise cover the numbers.
    context.fillRect(dirtyRect);
    drawLines(context);
}

void CTextStackRulerView::drawLines(CGContext& context)
{
    context.saveGState();
    // Core Text draws with y pointing up, so in a flipped view the glyphs are mirrored to stand
    // upright.
    context.setTextMatrix(isFlipped() ? CGAffineTransform::makeScale(1, -1) : CGAffineTransform::identity());
    for (const auto& entry : lines_) {
        context.setTextPosition(entry.position.x, entry.position.y);
        entry.line.draw(context);
    }
    context.restoreGState();
}

void CTextStackRulerView::x_invalidate(CGPoint contentOffset)
{
    if (!superview()) return;
    // The list is rebuilt from nothing, so numbers placed for an earlier scroll position cannot
    // stay behind.
    lines_.clear();
    NSTextLayoutManager& layoutManager = *textStack_->textLayoutManager;
    const NSTextRange document = layoutManager.documentRange();
    const bool isDocumentEmpty = document.isEmpty();
    const auto& viewport = layoutManager.textViewportLayoutController().viewportRange();
    // While there is no viewport range yet, the whole document is numbered.
    const NSTextLocation start = viewport ? viewport->location() : document.location();
    const NSTextLocation end = viewport ? viewport->endLocation() : document.endLocation();

    int counter = 0;
    bool first = true;
    layoutManager.enumerateTextLayoutFragmentsFromLocation(
        start, NSTextLayoutFragmentEnumerationOptions::ensuresExtraLineFragment,
        [&](const std::shared_ptr<NSTextLayoutFragment>& fragment) {
            // Each paragraph above the viewport has one number, so the numbering goes on from their count
            // without laying them out.
            if (first) {
                first = false;
                // The count goes up before a number is used: seven paragraphs above the first
                // fragment give 8 for its first line. Without an index the numbering starts at 1.
                counter = int(textStack_->textContentStorage->paragraphIndexForLocation(fragment->rangeInElement().location()).value_or(0));
            }
            const auto& lines = fragment->textLineFragments();
            for (std::size_t index = 0; index < lines.size(); ++index) {
                // Wrapped continuation lines get no number.
                if (index > 0 && lines[index]->characterRange().length != 0) continue;
                // A last paragraph numbered 8 that wraps onto three lines and ends in a line break
                // has four line fragments: the first takes 8, two are skipped, and the empty one
                // takes 9. Counting comes before the test below, so a line left out there still
                // uses up its number.
                ++counter;
                if (fragment->rangeInElement().endLocation() >= start)
                    lines_.push_back(_makeLine(counter, *lines[index], *fragment, isDocumentEmpty, contentOffset.y));
            }
            // Returning false ends the walk, so the fragment that reaches the viewport's end is
            // the last one numbered.
            return fragment->rangeInElement().endLocation() < end;
        });
    appKitLogger().verbose("Prepared " + std::to_string(lines_.size()) + " lines.", std::nullopt, "RLR");
    setNeedsDisplay(true);
}

STextStackRulerLine CTextStackRulerView::_makeLine(int number, const NSTextLineFragment& lineFragment,
                                                   const NSTextLayoutFragment& textLayoutFragment, bool isDocumentEmpty,
                                                   CGFloat viewportOffset)
{
    const CGRect frame = textLayoutFragment.layoutFragmentFrame();
    appKitLogger().verbose("Making line.",
                           LogDetails{{"l:attributedString", logPrefix(lineFragment.attributedString().string())},
                                      {"t:layoutFragmentFrame", toString(frame)},
                                      {"t:rangeInElement", logText(textLayoutFragment.rangeInElement())}},
                           "RLR");
    CTLine line{NSAttributedString(NSString(std::to_string(number)))};
    CGFloat baseline = 0;
    // An empty document has no character to ask for a baseline, so the height of the typeset
    // number itself is used.
    if (isDocumentEmpty) {
        CGFloat ascent = 0, descent = 0, leading = 0;
        line.typographicBounds(&ascent, &descent, &leading);
        baseline = ascent + descent + leading;
    } else {
        baseline = lineFragment.locationForCharacterAtIndex(0).y;
    }
    // The line's own top in its fragment: the empty line after a final line break lies below the others.
    const CGFloat lineTop = lineFragment.typographicBounds().minY();
    // With a fragment top of 200, a line top of 17, a baseline of 12 and a scroll offset of 150,
    // the number is drawn at y = 79.
    return {std::move(line), CGPoint{frame.minX(), frame.minY() + lineTop + baseline - viewportOffset}};
}

} // namespace qo
