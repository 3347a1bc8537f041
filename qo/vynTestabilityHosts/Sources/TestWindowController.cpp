/*
 * Sets up the window in a fixed order: the window itself through the base constructor, then the
 * view, sized and installed, and last the position. The view paints its background and text
 * whenever it is asked to draw.
 */
#include "vynTestabilityHosts/TestWindowController.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSColor.h"
#include "AppKit/NSFont.h"
#include "AppKit/NSGraphicsContext.h"
#include "AppKitQt/NSStringDrawing.h"
#include "AppKitQt/NSWindow.h"

namespace qo {

namespace {

constexpr CGFloat screenInset = 15;
constexpr CGFloat textInset = 20;

std::shared_ptr<NSWindow> makeWindow()
{
    return std::make_shared<NSWindow>(CGRect(0, 0, 220, 70), NSWindow::StyleMask::titled |
                                                                  NSWindow::StyleMask::closable |
                                                                  NSWindow::StyleMask::miniaturizable);
}

}  // namespace

void TestView::drawRect(const CGRect& dirtyRect)
{
    auto* context = NSGraphicsContext::currentContext();
    // The colour, fill and text all need a current context.
    if (!context)
        return;
    // The fill is opaque, so it also clears what was there.
    NSColor::darkGrayColor()->setFill();
    context->cgContext().fillRect(dirtyRect);
    NSAttributedString::Attributes attributes;
    attributes[NSFontAttributeName] = Any(NSFont::systemFontOfSize(24, NSFontWeightSemibold));
    attributes[NSForegroundColorAttributeName] = Any(NSColor::whiteColor());
    // A 220 by 70 frame at the origin leaves the text a box of 180 by 30.
    drawInRect(NSString("Running tests ..."), frame().insetBy(textInset, textInset), attributes);
}

void TestViewController::loadView()
{
    setView(new TestView());
}

TestWindowController::TestWindowController() : NSWindowController(makeWindow())
{
    auto controller = std::make_shared<TestViewController>();
    // Sized to the content area, without the title bar, before the window takes the view over.
    controller->view()->setFrameSize(window()->contentRectForFrameRect(window()->frame()).size);
    window()->setContentViewController(controller);
    if (auto screen = window()->screen()) {
        CGFloat height = window()->frame().size.height;
        // The origin is the lower left corner: a visible height of 875 and a frame height of 70
        // give 875 - 70 - 15 = 790.
        window()->setFrameOrigin(CGPoint(screenInset, screen->visibleFrame().size.height - height - screenInset));
    }
}

}  // namespace qo
