/*
 * Checks the sizes and constraints of the preview's text pane and of two small label views shown
 * beside it. The text pane swaps a trailing constraint for a fixed width while it collapses and
 * swaps back when it expands. The label views are built directly and placed in the fixture's
 * content view, then taken out by hand at the end of their tests.
 */
#include "OndrixAppUI/Preview/TextViewController.h"

#include "PreviewViewTest.h"

#include "OndrixAppUI/Preview/HighlightInfoViewController.h"
#include "OndrixAppUI/Preview/MessageViewController.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"

#include "AppKit/NSAppearance.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::PreviewViewTest;

TEST_F(PreviewViewTest, ACollapsingPaneKeepsTheTextWidthUntilItExpandsAgain)
{
    SwiftPreviewView& view = host();
    const CGFloat width = root().bounds().size.width;
    ASSERT_DOUBLE_EQ(view.frame().size.width, width);
    const auto& trailing = controller->scrollViewTrailingAnchor();
    const auto& fixedWidth = controller->scrollViewWidthConstraint();
    EXPECT_TRUE(trailing->isActive());
    EXPECT_FALSE(fixedWidth->isActive());

    // Just one of the two constraints is active at a time. Both together would conflict as soon as
    // the pane became narrower than the stored width.
    controller->prepareForCollapse();
    EXPECT_FALSE(trailing->isActive());
    EXPECT_TRUE(fixedWidth->isActive());
    EXPECT_DOUBLE_EQ(fixedWidth->constant(), width);
    root().setFrameSize(CGSize(120, root().frame().size.height));
    root().layoutSubtreeIfNeeded();
    EXPECT_DOUBLE_EQ(view.frame().size.width, width) << "clipped, not laid out again";

    root().setFrameSize(CGSize(width, root().frame().size.height));
    // The pane has its old width again before the trailing edge takes over, so the text does not
    // pass through the narrow layout.
    controller->restoreAfterExpand();
    EXPECT_TRUE(trailing->isActive());
    EXPECT_FALSE(fixedWidth->isActive());
    EXPECT_DOUBLE_EQ(fixedWidth->constant(), 0);
    root().setFrameSize(CGSize(300, root().frame().size.height));
    root().layoutSubtreeIfNeeded();
    // Following the pane to a new width shows that the trailing edge governs again and the stored
    // width has no effect.
    EXPECT_DOUBLE_EQ(view.frame().size.width, 300);
}

TEST_F(PreviewViewTest, AMessageIsASelectableLabelInsetByEightPoints)
{
    auto message = std::make_shared<MessageViewController>();
    qo::setText(message->infoLabel(), "Copied to Clipboard");
    NSView& shown = *message->view();
    shown.setFrame(CGRect(0, 0, 200, 40));
    content().addSubview(&shown);
    shown.layoutSubtreeIfNeeded();
    qo::Label& label = message->infoLabel();
    EXPECT_TRUE(label.isSelectable());
    EXPECT_DOUBLE_EQ(label.font().pointSize(), NSFont::systemFontSize() - 2);
    EXPECT_DOUBLE_EQ(label.frame().minX(), 8);
    EXPECT_DOUBLE_EQ(shown.bounds().maxX() - label.frame().maxX(), 8);
    struct Case {
        std::string_view appearance;
        int red;
    };
    // The label's colour depends on the appearance, so it is resolved inside the drawing block.
    // Components run from 0 to 1: 0x33 is 51 of 255, or 0.2, and 0xCB is 203.
    for (const Case& c : {Case{NSAppearanceNameAqua, 0x33}, Case{NSAppearanceNameDarkAqua, 0xCB}}) {
        CGFloat red = 0, green = 0, blue = 0, alpha = 0;
        NSAppearance::appearanceNamed(c.appearance)->performAsCurrentDrawingAppearance([&] {
            label.textColor()->colorUsingType(NSColor::ColorType::componentBased)->getRed(red, green, blue, alpha);
        });
        EXPECT_NEAR(red * 255, c.red, 0.5) << c.appearance;
    }
    // Removal returns an owning pointer. Releasing it keeps the view from being deleted here while
    // its controller still refers to it.
    shown.removeFromSuperview().release();
}

TEST_F(PreviewViewTest, TheHighlightInfoIsFixedInWidth)
{
    auto info = std::make_shared<HighlightInfoViewController>();
    // The replaced characters leave runs of 40, 49, 49 and 59 letters, so the text can wrap at
    // three places.
    qo::setText(info->infoLabel(), std::string(200, 'x').replace(40, 1, " ").replace(90, 1, " ").replace(140, 1, " "));
    NSView& shown = *info->view();
    content().addSubview(&shown);
    // A priority of 249 is just below AppKit's low default of 250, so the label gives way in width
    // and a long text does not widen the view.
    EXPECT_EQ(info->infoLabel().contentCompressionResistancePriorityForOrientation(NSLayoutConstraint::Orientation::horizontal).rawValue, 249);
    CGSize fitting = shown.fittingSize();
    EXPECT_DOUBLE_EQ(fitting.width, 236);
    shown.removeFromSuperview().release();
}

}  // namespace
}  // namespace ondrix
