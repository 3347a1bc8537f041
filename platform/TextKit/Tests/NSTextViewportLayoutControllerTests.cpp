/*
 * Checks which fragments a viewport pass hands to its delegate, in what order it calls it, and how
 * much it lays out for that. A recording delegate supplies the bounds and notes the calls; a pass
 * runs when a test calls layoutViewport(), so bounds and delegate have to be set before that. The
 * viewport range read afterwards comes from the fragments of that pass, or from a relocation.
 */
#include "TextKit/NSTextViewportLayoutController.h"

#include "TextKit/NSTextLayoutManager.h"
#include "TextStackTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_textkit::TextStack;

namespace {

// Gives paragraphs of one short line each, every one ended by a separator. The first ten take 12
// units and those up to number 99 take 13, so offsets can be worked out from the number.
NSString paragraphs(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += "Paragraph " + std::to_string(i) + "\n";
    return NSString(text);
}

// Records each call, and hands out the bounds it is given.
class RecordingDelegate : public NSObject, public NSTextViewportLayoutControllerDelegate {
public:
    CGRect viewportBoundsForTextViewportLayoutController(NSTextViewportLayoutController&) override
    {
        calls.push_back("bounds");
        return bounds;
    }
    void textViewportLayoutControllerConfigureRenderingSurfaceForTextLayoutFragment(
        NSTextViewportLayoutController&, const std::shared_ptr<NSTextLayoutFragment>& fragment) override
    {
        calls.push_back("configure");
        fragments.push_back(fragment);
    }
    void textViewportLayoutControllerWillLayout(NSTextViewportLayoutController& controller) override
    {
        calls.push_back("will");
        // Starts a pass from inside a pass. The inner call must return before it calls the
        // delegate, or this would go on without end.
        if (reenter) controller.layoutViewport();
    }
    void textViewportLayoutControllerDidLayout(NSTextViewportLayoutController&) override { calls.push_back("did"); }

    CGRect bounds;
    bool reenter = false;
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<NSTextLayoutFragment>> fragments;
};

// Counts the fragments the layout manager makes.
class CountingFragments : public NSTextLayoutManagerDelegate {
public:
    // Answers null after counting, which leaves the making of the fragment to the layout manager,
    // so the count does not change what is laid out.
    std::shared_ptr<NSTextLayoutFragment> textLayoutManagerTextLayoutFragmentForLocation(
        NSTextLayoutManager&, NSTextLocation, const std::shared_ptr<NSTextParagraph>&) override
    {
        ++made;
        return nullptr;
    }
    int made = 0;
};

} // namespace

TEST(NSTextViewportLayoutController, APassCallsWillBoundsOneConfigurePerFragmentMeetingTheBoundsAndDid)
{
    TextStack stack(paragraphs(100), 300);
    auto& controller = stack.layoutManager->textViewportLayoutController();
    RecordingDelegate delegate;
    delegate.bounds = CGRect(0, 100, 300, 50);
    controller.setDelegate(&delegate);
    controller.layoutViewport();

    ASSERT_GE(delegate.fragments.size(), 2u);
    std::vector<std::string> expected{"will", "bounds"};
    // The number of calls is taken from the fragments received, so the comparison checks the order
    // and that nothing comes between, whatever the height of a line is.
    expected.insert(expected.end(), delegate.fragments.size(), "configure");
    expected.push_back("did");
    EXPECT_EQ(delegate.calls, expected);

    // Negative until there is a fragment to compare with. After that each fragment has to begin
    // where the last one ended, so none is left out or given out of order.
    CGFloat previousEnd = -1;
    for (const auto& fragment : delegate.fragments) {
        CGRect frame = fragment->layoutFragmentFrame();
        // Both limits are strict: a fragment that only touches the edge at 100 or 150 is not part
        // of the viewport.
        EXPECT_GT(frame.maxY(), 100);
        EXPECT_LT(frame.minY(), 150);
        EXPECT_EQ(fragment->state(), NSTextLayoutFragmentState::layoutAvailable);
        if (previousEnd >= 0) {
            EXPECT_DOUBLE_EQ(frame.minY(), previousEnd);
        }
        previousEnd = frame.maxY();
    }
    EXPECT_EQ(controller.viewportBounds(), delegate.bounds);
    ASSERT_TRUE(controller.viewportRange());
    // The range covers the fragments whole, also where the first or last one reaches over the
    // bounds.
    EXPECT_EQ(*controller.viewportRange(), NSTextRange(delegate.fragments.front()->rangeInElement().location(),
                                                       delegate.fragments.back()->rangeInElement().endLocation()));
}

TEST(NSTextViewportLayoutController, BoundsOutsideTheTextOrWithoutHeightConfigureNothing)
{
    struct Case {
        const char* label;
        NSString text;
        CGRect bounds;
        std::size_t configured;
    };
    // Bounds from -100 to 10 reach just the first line, hence one fragment. Bounds without height
    // meet nothing, even at the top of the text. An empty text still gives one fragment for its
    // empty line.
    const Case cases[] = {
        {"below the text", paragraphs(3), CGRect(0, 5000, 300, 200), 0},
        {"no height", paragraphs(3), CGRect(0, 0, 300, 0), 0},
        {"above the text reaches down into it", paragraphs(3), CGRect(0, -100, 300, 110), 1},
        {"an empty text has its one empty line", NSString(""), CGRect(0, 0, 300, 200), 1},
    };
    for (const auto& c : cases) {
        TextStack stack(c.text, 300);
        RecordingDelegate delegate;
        delegate.bounds = c.bounds;
        auto& controller = stack.layoutManager->textViewportLayoutController();
        controller.setDelegate(&delegate);
        controller.layoutViewport();
        EXPECT_EQ(delegate.fragments.size(), c.configured) << c.label;
        EXPECT_EQ(controller.viewportRange().has_value(), c.configured > 0) << c.label;
        // A pass that configures nothing still ends with its closing call, so a delegate can rely
        // on it to finish what it began.
        EXPECT_EQ(delegate.calls.back(), "did") << c.label;
    }
}

TEST(NSTextViewportLayoutController, APassOverALongDocumentLaysOutAboutTheViewportOnly)
{
    TextStack stack(paragraphs(10000), 600);
    CountingFragments counter;
    stack.layoutManager->setDelegate(&counter);
    RecordingDelegate delegate;
    auto& controller = stack.layoutManager->textViewportLayoutController();
    controller.setDelegate(&delegate);
    const CGFloat lineHeight = stack.fragments(NSTextLayoutFragmentEnumerationOptions::ensuresLayout, NSTextLocation(0))
                                   .front()
                                   ->layoutFragmentFrame()
                                   .size.height;
    // The enumeration that measured the line went through the same delegate, so its fragments are
    // taken off the count.
    counter.made = 0;

    for (CGFloat top : {0.0, 50000.0, 100000.0}) {
        delegate.fragments.clear();
        counter.made = 0;
        delegate.bounds = CGRect(0, top, 600, 800);
        controller.layoutViewport();
        // Counts the whole lines that fit. With lines of 15 that is 53 of the 53.3 in the height
        // of 800; a line cut off at the top and one at the bottom may add two, so up to 55 are
        // configured.
        const auto inView = std::size_t(800 / lineHeight);
        EXPECT_GE(delegate.fragments.size(), inView) << top;
        EXPECT_LE(delegate.fragments.size(), inView + 2) << top;
        EXPECT_LE(counter.made, int(inView) + 3) << top;
    }
}

TEST(NSTextViewportLayoutController, APassInsideAPassOrWithoutADelegateDoesNothing)
{
    TextStack stack(paragraphs(5), 300);
    auto& controller = stack.layoutManager->textViewportLayoutController();
    {
        RecordingDelegate delegate;
        delegate.bounds = CGRect(0, 0, 300, 1000);
        delegate.reenter = true;
        controller.setDelegate(&delegate);
        controller.layoutViewport();
        EXPECT_EQ(std::count(delegate.calls.begin(), delegate.calls.end(), "will"), 1);
        // The refused inner pass does not end the outer one, which still configures all five
        // paragraphs. The separator at the end of the text adds no sixth fragment.
        EXPECT_EQ(delegate.fragments.size(), 5u);
    }
    // The delegate went away with its scope.
    EXPECT_EQ(controller.delegate(), nullptr);
    controller.layoutViewport();
}

TEST(NSTextViewportLayoutController, RelocatingAnswersTheTopOfTheLocationsFragment)
{
    TextStack stack(paragraphs(50), 300);
    auto& controller = stack.layoutManager->textViewportLayoutController();
    auto fragment = stack.layoutManager->textLayoutFragmentForLocation(NSTextLocation(300));
    ASSERT_TRUE(fragment);
    // Offset 300 is in paragraph 23, which covers 289 to 302: 120 units for the first ten and 13
    // for each after them. The answer is the top of that fragment, not a position inside it.
    EXPECT_DOUBLE_EQ(controller.relocateViewportToTextLocation(NSTextLocation(300)), fragment->layoutFragmentFrame().minY());
    EXPECT_EQ(controller.viewportRange(), fragment->rangeInElement());
    EXPECT_DOUBLE_EQ(controller.relocateViewportToTextLocation(NSTextLocation(0)), 0);

    // A location past the end of the text answers 0, and the viewport range is that of the first
    // fragment.
    EXPECT_DOUBLE_EQ(controller.relocateViewportToTextLocation(NSTextLocation(1000000)), 0);
    EXPECT_EQ(controller.viewportRange(), stack.layoutManager->textLayoutFragmentForLocation(NSTextLocation(0))->rangeInElement());
}
