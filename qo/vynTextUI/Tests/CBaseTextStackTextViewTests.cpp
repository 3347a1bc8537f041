/*
 * Exercises a text view built on a text stack, through a subclass that records frame settings,
 * layout requests and viewport callbacks before or instead of the base class's work. Where
 * scrolling or the available size matters, the view is put into a scroll view of a known size.
 * Other checks read the recorded log, so a test clears it, directly or through the fixture, before
 * the step whose lines it counts. The expected rects are worked out from the scroll size, the
 * scroll position and the wrapping mode.
 */
#include "vynTextUI/TextKit2/TextView/CBaseTextStackTextView.h"

#include "RecordingLogger.h"

#include "AppKitQt/NSScrollView.h"

#include <gtest/gtest.h>

using namespace qo;
using qo::testing::RecordingLogger;

namespace {

using LayoutOrigin = TextStackDocumentViewLayoutOrigin;
using AdjustmentOrigin = TextStackDocumentViewFrameAdjustmentOrigin;

// Counts frame settings and layout requests, and takes the viewport controller's calls through the hooks.
class ProbeView : public CBaseTextStackTextView {
public:
    using CBaseTextStackTextView::CBaseTextStackTextView;

    // The request comes after the base class has set the size, so it stands for a layout caused by
    // a frame change. The wrapping test turns it on to see that such a nested request is skipped.
    void setFrameSize(const CGSize& size) override
    {
        ++frameSizeCalls;
        CBaseTextStackTextView::setFrameSize(size);
        if (requestsLayoutOnFrameChange) _performLayout(LayoutOrigin::documentFrameSizeChange);
    }
    void _performLayout(LayoutOrigin origin) override
    {
        // Recorded before the base class decides what to do, so a request it skips is still listed
        // here, while `calls` shows whether a pass really ran.
        requested.push_back(origin);
        CBaseTextStackTextView::_performLayout(origin);
    }
    void _handleViewportWillLayout(NSTextViewportLayoutController&) override { calls.push_back("will"); }
    CGRect _handleViewportGetBounds(NSTextViewportLayoutController& controller) override
    {
        calls.push_back("bounds");
        // Unlike the other hooks, this one passes on to the base class, because the controller
        // needs a real rect to lay out in.
        return CBaseTextStackTextView::_handleViewportGetBounds(controller);
    }
    void _handleViewportConfigureFragment(NSTextViewportLayoutController&, const std::shared_ptr<NSTextLayoutFragment>&) override
    {
        calls.push_back("configure");
    }
    void _handleViewportDidLayout(NSTextViewportLayoutController&) override { calls.push_back("did"); }
    void _handleLayerLayout() override { calls.push_back("layer"); }

    int frameSizeCalls = 0;
    bool requestsLayoutOnFrameChange = false;
    std::vector<LayoutOrigin> requested;
    std::vector<std::string> calls;
};

// A scroll view without scrollers whose document is a probe view of the given size.
struct Scrolled {
    // With both scrollers off, the whole scroll size is left for the document, so the tests can
    // use round numbers. The log is cleared last, which drops the lines written while the views
    // were made.
    Scrolled(CGSize scrollSize, CGSize documentSize, const NSString& text)
        : scrollView(std::make_unique<NSScrollView>(CGRect(CGPoint(), scrollSize)))
    {
        scrollView->setHasVerticalScroller(false);
        scrollView->setHasHorizontalScroller(false);
        view = new ProbeView(CGRect(CGPoint(), documentSize));
        view->_textStack()->textStorage->replaceCharactersInRange({0, 0}, text);
        scrollView->setDocumentView(view);
        RecordingLogger::clear();
    }
    void scrollTo(CGPoint point) { scrollView->contentView()->scrollToPoint(point); }

    std::unique_ptr<NSScrollView> scrollView;
    ProbeView* view = nullptr;
};

std::unique_ptr<Scrolled> scrolled(CGSize scrollSize, CGSize documentSize, const NSString& text = "")
{
    return std::make_unique<Scrolled>(scrollSize, documentSize, text);
}

// Matches the message exactly and only under the name "appKit". Values logged along with a message
// are looked for in the record's `text` instead.
std::vector<qo::testing::LogRecord> linesWith(const std::string& message)
{
    std::vector<qo::testing::LogRecord> lines;
    for (const auto& record : RecordingLogger::records())
        if (record.name == "appKit" && record.message == message) lines.push_back(record);
    return lines;
}

} // namespace

TEST(CBaseTextStackTextView, OriginsAreMadeFromTheirRawValuesOnly)
{
    // Runs one past each end of the layout origins, -1 and 8. The adjustment origins stop at 4, so
    // 5 to 8 must give nothing for them although 5 to 7 are valid layout origins.
    for (int raw = -1; raw <= 8; ++raw) {
        auto layout = textStackDocumentViewLayoutOrigin(raw);
        EXPECT_EQ(layout.has_value(), raw >= 0 && raw <= 7) << raw;
        if (layout) {
            EXPECT_EQ(int(*layout), raw);
        }
        auto adjustment = textStackDocumentViewFrameAdjustmentOrigin(raw);
        EXPECT_EQ(adjustment.has_value(), raw >= 0 && raw <= 4) << raw;
        if (adjustment) {
            EXPECT_EQ(int(*adjustment), raw);
        }
    }
    EXPECT_EQ(toString(LayoutOrigin::frameDrawingChange), "frameDrawingChange");
    EXPECT_EQ(toString(AdjustmentOrigin::layoutPassCompletion), "layoutPassCompletion");
}

TEST(CBaseTextStackTextView, ANewViewHasALayerAndSizesItsStacksContainerFromWhatItShows)
{
    RecordingLogger::clear();
    auto stack = std::make_shared<CTextStack>(std::make_shared<NSTextLayoutManager>());
    ProbeView view(stack, CGRect(0, 0, 320, 200));
    EXPECT_EQ(view._textStack(), stack);
    // The container takes its width from the frame given to the view, even when the stack was made
    // beforehand by the caller.
    EXPECT_EQ(stack->textContainer->size().width, 320);
    EXPECT_TRUE(view.wantsLayer());
    ASSERT_TRUE(view.layer());
    EXPECT_EQ(view.layer()->delegate(), &view);
    EXPECT_TRUE(view.isOpaque());
    EXPECT_TRUE(view.isFlipped());
    EXPECT_EQ(view.__maximumWidthToStickXcoordinateAtZero(), 15360);
    EXPECT_FALSE(view._shouldUseAnimations() || view._shouldAlwaysRedraw() || view._shouldShowLayerFrames() ||
                 view._shouldIgnoreViewportLayoutRequests());
    EXPECT_FALSE(linesWith("(Memory) +++").empty());

    // Its own layer's layout goes to the hook; another layer's does not.
    CALayer other;
    view.layoutSublayersOfLayer(other);
    view.layoutSublayersOfLayer(*view.layer());
    // Two layouts were asked for but only one call is recorded, so the view compares the layer it
    // is given with its own.
    EXPECT_EQ(view.calls, std::vector<std::string>{"layer"});

    // Without a stack passed in, the view has one of its own, sized from the frame in the same
    // way.
    ProbeView own(CGRect(0, 0, 80, 50));
    EXPECT_EQ(own._textStack()->textContainer->size().width, 80);
}

TEST(CBaseTextStackTextView, TheViewportControllersCallsReachTheHooksInOrder)
{
    ProbeView view(CGRect(0, 0, 300, 400));
    view._textStack()->textStorage->replaceCharactersInRange({0, 0}, "one\ntwo\nthree");
    auto& controller = view._textStack()->textLayoutManager->textViewportLayoutController();
    // The callbacks arrive only through the controller's delegate, so the view is set as the
    // delegate before the pass.
    controller.setDelegate(&view);
    view._performLayout(LayoutOrigin::manual);
    // The bounds are asked for after the pass is announced and before any fragment is configured.
    // The three configure calls are for the three lines of the text, each a paragraph with its own
    // fragment.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"will", "bounds", "configure", "configure", "configure", "did"}));
    EXPECT_EQ(controller.viewportBounds(), view.bounds());
}

TEST(CBaseTextStackTextView, TheFrameFitsTheAvailableSizeUnlessTheDocumentIsMoreThanASixteenthLarger)
{
    struct Case {
        const char* label;
        CGFloat lastRightEdge;
        NSEdgeInsets insets;
        CGSize expected;
    };
    // The tolerance is 1/16 = 0.0625 points: 500.05 is within it and gives 500, while 500.07 is
    // beyond it and is taken as it is. The insets are top, left, bottom, right, so the last case
    // leaves 500 - 5 - 15 = 480 by 300 - 10 - 20 = 270.
    const Case cases[] = {
        {"0.05 over fills the scroll view", 500.05, {}, {500, 300}},
        {"0.07 over takes the document", 500.07, {}, {500.07, 300}},
        {"narrower fills the scroll view", 200, {}, {500, 300}},
        {"insets come off the available size", 200, {10, 5, 20, 15}, {480, 270}},
    };
    for (const auto& c : cases) {
        auto fixture = scrolled({500, 300}, {100, 100}, "A short text.");
        ProbeView& view = *fixture->view;
        fixture->scrollView->setContentInsets(c.insets);
        // The container's width stands for the document's right edge here, so the short text
        // itself does not decide the result. Its height of 100 is below the available height in
        // each case, which is why the expected height is the available one.
        view._textStack()->setContainerSize({c.lastRightEdge, 100});
        view._adjustFrameToFitContentSizeOfTheScrollView(AdjustmentOrigin::manual, NSTextLayoutFragmentEnumerationOptions::ensuresLayout);
        EXPECT_EQ(view.frame(), CGRect(CGPoint(), c.expected)) << c.label;
    }
}

TEST(CBaseTextStackTextView, AnEqualSizeIsNotSetButTheFittingIsStillLogged)
{
    auto fixture = scrolled({500, 300}, {500, 300}, "Text");
    ProbeView& view = *fixture->view;
    view._adjustFrameToFitContentSizeOfTheScrollView(AdjustmentOrigin::contentChange, std::nullopt);
    // The document already fills the 500 by 300 available, so setting the frame again would only
    // cause needless frame change work. The log line is written before that decision and carries
    // it as "shouldSet".
    EXPECT_EQ(view.frameSizeCalls, 0);
    auto lines = linesWith("Will adjust frame to fit scroll view content.");
    ASSERT_EQ(lines.size(), 1u);
    for (const char* detail : {"documentContentSize", "bounds.size", "availableSize", "newFrame", "origin", "shouldSet"})
        EXPECT_NE(lines[0].text.find(detail), std::string::npos) << detail;
    EXPECT_NE(lines[0].text.find("contentChange"), std::string::npos);
    EXPECT_TRUE(linesWith("Frame size did changed").empty());

    // A larger document is set, and the new size is logged.
    view._textStack()->setContainerSize({700, 100});
    view._adjustFrameToFitContentSizeOfTheScrollView(AdjustmentOrigin::manual, NSTextLayoutFragmentEnumerationOptions::ensuresLayout);
    EXPECT_EQ(view.frameSizeCalls, 1);
    // The width of 700 exceeds the available 500 by far more than the tolerance and is taken,
    // while the height still fills the scroll view.
    EXPECT_EQ(view.frame().size, CGSize(700, 300));
    EXPECT_EQ(linesWith("Frame size did changed").size(), 1u);
}

TEST(CBaseTextStackTextView, WithoutAScrollViewTheFrameStaysAndNothingIsLogged)
{
    ProbeView view(CGRect(0, 0, 40, 40));
    view._textStack()->textStorage->replaceCharactersInRange({0, 0}, "Text that is wider than forty points.");
    // Drops what making the view has logged, so that the empty log below speaks only for the
    // adjustment.
    RecordingLogger::clear();
    view._adjustFrameToFitContentSizeOfTheScrollView(AdjustmentOrigin::manual, NSTextLayoutFragmentEnumerationOptions::ensuresLayout);
    EXPECT_EQ(view.frame(), CGRect(0, 0, 40, 40));
    EXPECT_TRUE(RecordingLogger::records().empty());
}

TEST(CBaseTextStackTextView, TheExtendedVisibleRectAddsClampedMargins)
{
    struct Case {
        const char* label;
        CGSize scrollSize;
        CGPoint scrolledTo;
        bool wraps;
        CGRect expected;
    };
    // At the origin the far edges grow by 120 and 240, and the near ones stop at 0. Scrolled,
    // 1000-1400 grows by 50 on each side to 950-1450, and 2000-2300 by 60 to 1940-2360. Wrapped
    // lines never reach past the visible width, so only the vertical margins remain.
    const Case cases[] = {
        {"at the origin, clamped", {800, 600}, {0, 0}, false, {0, 0, 920, 840}},
        {"scrolled, smaller margins", {400, 300}, {1000, 2000}, false, {950, 1940, 500, 420}},
        {"wrapping keeps x 0 and the visible width", {400, 300}, {1000, 2000}, true, {0, 1940, 400, 420}},
    };
    for (const auto& c : cases) {
        auto fixture = scrolled(c.scrollSize, {5000, 5000});
        fixture->view->_textStack()->applyLineWrapping(c.wraps);
        fixture->scrollTo(c.scrolledTo);
        // Checks that the scroll really reached its point, since the expected rect means nothing
        // for another visible one.
        ASSERT_EQ(fixture->view->visibleRect(), CGRect(c.scrolledTo, c.scrollSize)) << c.label;
        EXPECT_EQ(fixture->view->_extendedVisibleRect(), c.expected) << c.label;
    }
}

TEST(CBaseTextStackTextView, ThePreparedRectIsBoundedByTheVisibleRectAndAtLeastTheStickyWidth)
{
    struct Case {
        const char* label;
        CGSize scrollSize;
        CGPoint scrolledTo;
        bool wraps;
        CGRect proposed;
        CGRect expected;
    };
    // The near limit is the visible edge divided by the factor, the far limit the visible edge
    // times it. For x 10000-10400 and factor 5 that is 2000 to 52000, so a proposal of 1000-61000
    // is cut to a width of 50000. For y 2000-2300 and factor 1.75 it is about 1142.9 to 4025,
    // which cuts 1000-6000 at both ends.
    const Case cases[] = {
        {"widened to the sticky width from x 0", {800, 600}, {0, 0}, false, {0, 0, 920, 840}, {0, 0, 15360, 840}},
        {"wider than the sticky width, cut by the factor 5", {400, 300}, {10000, 0}, false, {1000, 0, 60000, 300},
         {2000, 0, 50000, 300}},
        {"cut by the factor 1.75 above and below", {400, 300}, {0, 2000}, true, {0, 1000, 400, 5000},
         {0, 2000 / 1.75, 400, 2300 * 1.75 - 2000 / 1.75}},
        {"wrapping starts at x 0 with the visible width", {400, 300}, {1000, 2000}, true, {950, 1940, 500, 420},
         {0, 1940, 400, 420}},
    };
    for (const auto& c : cases) {
        // The document is wide enough to scroll to x 10000, which the second case needs.
        auto fixture = scrolled(c.scrollSize, {80000, 5000});
        fixture->view->_textStack()->applyLineWrapping(c.wraps);
        fixture->scrollTo(c.scrolledTo);
        CGRect prepared = fixture->view->_preparedContentRect(c.proposed);
        // Compared part by part with a tolerance for rounding, because dividing by 1.75 gives no
        // exact number.
        EXPECT_DOUBLE_EQ(prepared.origin.x, c.expected.origin.x) << c.label;
        EXPECT_DOUBLE_EQ(prepared.origin.y, c.expected.origin.y) << c.label;
        EXPECT_DOUBLE_EQ(prepared.size.width, c.expected.size.width) << c.label;
        EXPECT_DOUBLE_EQ(prepared.size.height, c.expected.size.height) << c.label;
    }
}

TEST(CBaseTextStackTextView, TheViewportJoinsAPreparedRectThatMeetsTheVisibleOneOrPreparesAfresh)
{
    auto fixture = scrolled({800, 600}, {5000, 5000});
    ProbeView& view = *fixture->view;
    // With wrapping on, the width would be held to the visible one and the sticky width of 15360
    // would not show.
    view._textStack()->applyLineWrapping(false);

    view.setPreparedContentRect(CGRect::zero());
    CGRect fresh = view._viewportBounds();
    // An empty prepared rect has nothing to join, so the extended visible rect, 920 by 840, is
    // widened to 15360 and also stored as the prepared one.
    EXPECT_EQ(fresh, CGRect(0, 0, 15360, 840));
    EXPECT_EQ(view.preparedContentRect(), fresh);

    // Meeting and different: their union, its origin raised to (0, 0), the prepared rect kept.
    view.setPreparedContentRect(CGRect(-50, 100, 900, 400));
    // The union with the visible 800 by 600 spans x -50 to 850 and y 0 to 600. Raising the origin
    // to 0 keeps the right edge at 850, so the width falls from 900 to 850 instead of moving
    // along.
    EXPECT_EQ(view._viewportBounds(), CGRect(0, 0, 850, 600));
    EXPECT_EQ(view.preparedContentRect(), CGRect(-50, 100, 900, 400));

    // The same as the visible rect, or apart from it: prepared again.
    for (CGRect prepared : {CGRect(0, 0, 800, 600), CGRect(3000, 3000, 100, 100)}) {
        view.setPreparedContentRect(prepared);
        EXPECT_EQ(view._viewportBounds(), fresh);
        EXPECT_EQ(view.preparedContentRect(), fresh);
    }
}

TEST(CBaseTextStackTextView, ShowingLayerFramesAsksForAPassEvenWhenUnchanged)
{
    ProbeView view(CGRect(0, 0, 200, 100));
    // The flag is false from the start, so this call changes nothing and must still be the first
    // of the two requests.
    view._setShouldShowLayerFrames(false);
    view._setShouldShowLayerFrames(true);
    EXPECT_EQ(view.requested, (std::vector<LayoutOrigin>{LayoutOrigin::frameDrawingChange, LayoutOrigin::frameDrawingChange}));
    EXPECT_TRUE(view._shouldShowLayerFrames());
}

TEST(CBaseTextStackTextView, AWrappingChangeSkipsTheLayoutRequestsItCauses)
{
    auto fixture = scrolled({400, 300}, {400, 300}, "Some text that wraps in a narrow view, more than once.");
    ProbeView& view = *fixture->view;
    auto& controller = view._textStack()->textLayoutManager->textViewportLayoutController();
    controller.setDelegate(&view);
    view.requestsLayoutOnFrameChange = true;
    view.setPreparedContentRect(CGRect(0, 0, 400, 500));
    fixture->scrollTo({0, 0});
    RecordingLogger::clear();

    // The current value changes nothing.
    view._setShouldWrapLines(true);
    EXPECT_TRUE(RecordingLogger::records().empty());
    EXPECT_TRUE(view.requested.empty());

    // Makes the frame larger than the scroll view, so that the wrapping change has to set it back
    // to 400 by 300 and thereby causes a request. This setting makes a request of its own, so the
    // records are cleared after it.
    view.setFrameSize({1000, 1000});
    view.calls.clear();
    view.requested.clear();
    RecordingLogger::clear();
    view._setShouldWrapLines(false);
    CTextStack& stack = *view._textStack();
    EXPECT_FALSE(stack.shouldWrapLines());
    EXPECT_FALSE(stack.textContainer->widthTracksTextView());
    EXPECT_EQ(stack.textContainer->size().width, CTextStack::unlimitedSize);
    EXPECT_EQ(view.frame().size, CGSize(400, 300));
    // An emptied prepared rect makes the next viewport be prepared afresh, since the old one was
    // measured for wrapped lines.
    EXPECT_EQ(view.preparedContentRect(), CGRect::zero());
    EXPECT_FALSE(view._shouldIgnoreViewportLayoutRequests());
    // The probe lists the one request that the frame change made, while the log shows it skipped
    // and `calls` stays empty: no pass began. The ignoring flag is already down again, or later
    // requests would be lost too.
    ASSERT_EQ(view.requested, std::vector<LayoutOrigin>{LayoutOrigin::documentFrameSizeChange});
    auto skipped = linesWith("Skipped layout request.");
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_NE(skipped[0].text.find("documentFrameSizeChange"), std::string::npos);
    EXPECT_TRUE(view.calls.empty());

    // Afterwards requests run again.
    view._performLayout(LayoutOrigin::wrappingModeChange);
    EXPECT_FALSE(view.calls.empty());
    EXPECT_EQ(view.calls.front(), "will");
}

TEST(CBaseTextStackTextView, SelectionsAreEnsuredMadeUniqueAndMeasuredBySegments)
{
    ProbeView view(CGRect(0, 0, 200, 200));
    CTextStack& stack = *view._textStack();
    stack.textStorage->replaceCharactersInRange({0, 0}, "first line\nsecond line");
    NSTextLayoutManager& layoutManager = *stack.textLayoutManager;

    view._ensureSelection();
    ASSERT_EQ(layoutManager.textSelections().size(), 1u);
    // With no selection there, a caret is placed at the start of the text. It measures as one
    // segment of zero width.
    EXPECT_EQ(layoutManager.textSelections()[0].textRanges(), std::vector{NSTextRange(NSTextLocation(0))});
    EXPECT_EQ(layoutManager.textSelections()[0].affinity(), NSTextSelectionAffinity::downstream);
    auto frames = view._selectionSegmentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].size.width, 0);

    // Existing selections stay; a range over two lines gives a segment on each.
    NSTextSelection across({NSTextRange(NSTextLocation(6), NSTextLocation(17))}, NSTextSelectionAffinity::downstream,
                           NSTextSelectionGranularity::character);
    layoutManager.setTextSelections({across, NSTextSelection(NSTextLocation(2), NSTextSelectionAffinity::downstream)});
    view._ensureSelection();
    EXPECT_EQ(layoutManager.textSelections().size(), 2u);
    frames = view._selectionSegmentFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_LT(frames[0].origin.y, frames[1].origin.y);
    EXPECT_EQ(frames[2].size.width, 0);

    NSTextSelection caretAt2(NSTextLocation(2), NSTextSelectionAffinity::upstream);
    // The two carets at 2 differ only in affinity and still count as the same, and the repeated
    // range is dropped as well. Four selections become two, in the order in which they first
    // appear.
    auto unique = view._uniqueSelections({across, caretAt2, across, NSTextSelection(NSTextLocation(2), NSTextSelectionAffinity::downstream)});
    ASSERT_EQ(unique.size(), 2u);
    EXPECT_EQ(unique[0], across);
    EXPECT_EQ(unique[1], caretAt2);
}

TEST(CBaseTextStackTextView, TextInputsAreStringsOrAttributedStringsAndAnythingElseIsLogged)
{
    ProbeView view(CGRect(0, 0, 10, 10));
    RecordingLogger::clear();
    auto plain = view._getText(Any(NSString("plain")));
    ASSERT_TRUE(plain && plain->stringValue());
    EXPECT_EQ(*plain->stringValue(), NSString("plain"));
    // A standard string is accepted like an NSString and comes out as one, so callers handle a
    // single plain string type.
    auto utf8 = view._getText(Any(std::string("utf8")));
    ASSERT_TRUE(utf8 && utf8->stringValue());
    EXPECT_EQ(*utf8->stringValue(), NSString("utf8"));
    auto attributed = view._getText(Any(NSAttributedString("rich")));
    ASSERT_TRUE(attributed && attributed->attributedStringValue());
    EXPECT_EQ(attributed->attributedStringValue()->string(), NSString("rich"));
    // The mutable kind comes back as an attributed string too, without a case of its own.
    auto mutableAttributed = view._getText(Any(NSMutableAttributedString("mutable")));
    ASSERT_TRUE(mutableAttributed && mutableAttributed->attributedStringValue());
    EXPECT_TRUE(RecordingLogger::records().empty());

    // An unsupported value gives no text rather than an empty one, and leaves a single error that
    // names its type.
    EXPECT_FALSE(view._getText(Any(42)));
    auto errors = linesWith("Unexpected type: Int.");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].level, LogLevel::error);
}
