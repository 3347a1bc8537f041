/*
 * Drives a text view over a stack built by the fixture and checks its layout passes, highlights
 * and mouse handling. A pass fills the content layer with a layer for each text fragment, a
 * selection update fills the selection layer, and grab() then draws, so the tests look at layers,
 * draw counts and log records after each step. One subclass records layout requests, and a host
 * view records the mouse events the view passes on. Tests that count log records clear the shared
 * recorder first.
 */
#include "vynTextUI/TextKit2/TextView/CTestabilityTextStackTextView.h"

#include "TextStackViewsFixture.h"


#include <QTest>

#include <gtest/gtest.h>

using namespace qo;
using namespace qo::testing;

namespace {

using Origin = TextStackDocumentViewLayoutOrigin;

// Records the layout requests it is asked for.
class ProbeView : public CTestabilityTextStackTextView {
public:
    using CTestabilityTextStackTextView::CTestabilityTextStackTextView;
    // Calls on to the base class, so the view still lays out as usual. The request is noted first,
    // so one made inside that call would be listed after its cause.
    void _performLayout(Origin origin) override
    {
        origins.push_back(origin);
        CTestabilityTextStackTextView::_performLayout(origin);
    }
    std::vector<Origin> origins;
};

// Takes what its subviews pass on.
class Host : public NSView {
public:
    using NSView::NSView;
    void mouseDown(const NSEvent& event) override { passedOn.push_back("down " + std::to_string(event.clickCount())); }
    void mouseDragged(const NSEvent&) override { passedOn.push_back("dragged"); }
    std::vector<std::string> passedOn;
};

// Keeps the order of the sublayers, so the same index can be compared between two passes. A
// sublayer of another type stays in the list as a null pointer instead of being left out.
std::vector<std::shared_ptr<TextViewFragmentLayer>> fragmentLayers(CTestabilityTextStackTextView& view)
{
    std::vector<std::shared_ptr<TextViewFragmentLayer>> layers;
    for (const auto& layer : view._contentLayer()->sublayers())
        layers.push_back(std::dynamic_pointer_cast<TextViewFragmentLayer>(layer));
    return layers;
}

// Without holding them, so that a test sees whether the view keeps its layers alive.
std::vector<std::weak_ptr<TextViewFragmentLayer>> weakly(const std::vector<std::shared_ptr<TextViewFragmentLayer>>& layers)
{
    // The caller's list is a temporary that dies with its statement. Strong copies would keep a
    // dropped layer alive, and the check for expired() after an edit could not succeed.
    return {layers.begin(), layers.end()};
}

// True only for the same objects in the same order. A layer that has gone locks to null, so a new
// one that happens to get its old address is not taken for it.
bool areTheSame(const std::vector<std::weak_ptr<TextViewFragmentLayer>>& before,
                const std::vector<std::shared_ptr<TextViewFragmentLayer>>& now)
{
    if (before.size() != now.size()) return false;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (before[i].lock() != now[i]) return false;
    return true;
}

// Unsorted, in the order of the selections and of the ranges in each, so tests can see in which
// order carets were added. A range that holds text is given as -1, which no caret offset equals,
// so it fails a comparison with expected carets.
std::vector<NSInteger> caretOffsets(const CTextStack& stack)
{
    std::vector<NSInteger> offsets;
    for (const auto& selection : stack.textLayoutManager->textSelections())
        for (const auto& range : selection.textRanges()) offsets.push_back(range.isEmpty() ? range.location().offset() : -1);
    return offsets;
}

// The first paragraph takes 58 characters and a line break, so the second starts at offset 59. The
// edit test relies on this.
const char* const threeParagraphs = "The first paragraph, long enough to wrap in a narrow view.\n"
                                    "The second one.\n"
                                    "And the third, which also wraps onto more than one line.";

} // namespace

TEST(CTestabilityTextStackTextView, ItsLayerHoldsTheSelectionHostThenTheContentHostBothViewSized)
{
    auto stack = makeStack("text");
    CTestabilityTextStackTextView view(stack, CGRect(0, 0, 240, 130));
    // Held by reference, so the checks after the resize read the current list. Sublayers are drawn
    // from the first to the last, which puts the highlights behind the text.
    const auto& sublayers = view.layer()->sublayers();
    ASSERT_EQ(sublayers.size(), 2u);
    EXPECT_EQ(sublayers[0], view._selectionLayer());
    EXPECT_EQ(sublayers[1], view._contentLayer());
    EXPECT_EQ(sublayers[0]->frame(), CGRect(0, 0, 240, 130));
    EXPECT_EQ(sublayers[1]->frame(), CGRect(0, 0, 240, 130));
    EXPECT_EQ(stack->textLayoutManager->textViewportLayoutController().delegate(), &view);
    EXPECT_EQ(view.layer()->backgroundColor(), NSColor::systemGrayColor()->cgColor());
    EXPECT_TRUE(view.isCompatibleWithResponsiveScrolling());

    // The hosts follow the view's size.
    view.setFrameSize({300, 90});
    EXPECT_EQ(sublayers[0]->frame(), CGRect(0, 0, 300, 90));
    EXPECT_EQ(sublayers[1]->frame(), CGRect(0, 0, 300, 90));
}

TEST(CTestabilityTextStackTextView, AnUnchangedSecondPassMakesAndRedrawsNoFragmentLayer)
{
    auto stack = makeStack(threeParagraphs);
    CountingFragments counting;
    // Set before the view exists, so that the fragments of the first pass do not escape the
    // counts.
    stack->textLayoutManager->setDelegate(&counting);
    auto* view = new CTestabilityTextStackTextView(stack, CGRect(0, 0, 200, 200));
    auto window = windowOn("Built-in", view, {200, 200});

    view->t_performViewPortLayout();
    const auto first = weakly(fragmentLayers(*view));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(view->_layersToDraw().size(), 3u);
    saveGrab(view->grab().toImage(), "viewport-first-pass.png");
    EXPECT_EQ(counting.draws, 3);
    const int made = counting.made;

    RecordingLogger::clear();
    view->t_performViewPortLayout();
    EXPECT_TRUE(areTheSame(first, fragmentLayers(*view)));
    // Looked at before the next grab(), so drawing cannot be what emptied the list.
    EXPECT_TRUE(view->_layersToDraw().empty());
    view->grab();
    EXPECT_EQ(counting.draws, 3);
    EXPECT_EQ(counting.made, made);
    auto done = appKitLines("Did layout:");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(contains(done[0].text, "VPD")) << done[0].text;

    // Asked to, it redraws every layer, still without making new ones.
    view->_setShouldAlwaysRedraw(true);
    view->t_performViewPortLayout();
    EXPECT_TRUE(areTheSame(first, fragmentLayers(*view)));
    view->grab();
    EXPECT_EQ(counting.draws, 6);

    // An edit makes the fragment of its paragraph, and a layer for it, afresh.
    view->_setShouldAlwaysRedraw(false);
    // Offset 60 lies just after the "T" that opens the second paragraph, and a length of 0 makes
    // this an insertion. The other two fragments can be kept, although the text of the third has
    // moved by one.
    stack->textContentStorage->performEditingTransaction([&] { stack->textStorage->replaceCharactersInRange({60, 0}, "2"); });
    view->t_performViewPortLayout();
    const auto edited = fragmentLayers(*view);
    ASSERT_EQ(edited.size(), 3u);
    EXPECT_EQ(edited[0], first[0].lock());
    // Shows that the old layer was replaced and that nothing still holds it. Its neighbours must
    // be the very same objects.
    EXPECT_TRUE(first[1].expired());
    EXPECT_EQ(edited[2], first[2].lock());
    view->grab();
    // Three draws at first, three when forced, and one for the new layer.
    EXPECT_EQ(counting.draws, 7);
    // The delegate is a local destroyed before the stack, so the layout manager must not be left
    // pointing at it.
    stack->textLayoutManager->setDelegate(nullptr);
}

TEST(CTestabilityTextStackTextView, ShowingLayerFramesRedrawsEveryFragmentWithDashedOutlines)
{
    auto stack = makeStack(threeParagraphs);
    auto* view = new ProbeView(stack, CGRect(0, 0, 200, 200));
    auto window = windowOn("Built-in", view, {200, 200});
    view->t_performViewPortLayout();
    view->grab();

    // Drops the requests made while the view was set up, so that the next check sees only what the
    // setter causes.
    view->origins.clear();
    view->_setShouldShowLayerFrames(true);
    EXPECT_EQ(view->origins, std::vector<Origin>{Origin::frameDrawingChange});
    ASSERT_EQ(view->_layersToDraw().size(), 3u);
    for (const auto& layer : fragmentLayers(*view)) EXPECT_TRUE(layer->shouldShowLayerFrames());
    QImage image = saveGrab(view->grab().toImage(), "viewport-layer-frames.png");

    // The first fragment's top edge, half a point in: yellow dashes two points long over the grey ground.
    int yellow = 0, grey = 0;
    // Samples 116 pixels along one row, x 4 to 119. If gaps are as long as dashes, each kind gets
    // about 58, so more than 40 of both must be found: a solid line would leave too little grey,
    // and no line too little yellow.
    for (int x = 4; x < 120; ++x) {
        QColor pixel = image.pixelColor(x, 0);
        // Yellow is strong red and green with little blue. Another pixel counts as ground when it
        // is close to the one three rows below it, so no exact background colour is needed.
        if (pixel.red() > 180 && pixel.green() > 140 && pixel.blue() < 90) ++yellow;
        else if (near(pixel, image.pixelColor(x, 3), 40)) ++grey;
    }
    EXPECT_GT(yellow, 40);
    EXPECT_GT(grey, 40);

    // Turned off again, the next pass redraws them plain.
    view->_setShouldShowLayerFrames(false);
    EXPECT_EQ(view->_layersToDraw().size(), 3u);
    QImage plain = view->grab().toImage();
    for (int x = 4; x < 120; ++x) EXPECT_FALSE(plain.pixelColor(x, 0).blue() < 90 && plain.pixelColor(x, 0).red() > 180) << x;
}

TEST(CTestabilityTextStackTextView, FragmentLayersTakeTheBackingScaleOfTheWindowsScreen)
{
    struct Case {
        const char* screen;
        CGFloat scale;
    };
    {
        CTestabilityTextStackTextView alone(makeStack("one\ntwo"), CGRect(0, 0, 200, 100));
        alone.t_performViewPortLayout();
        for (const auto& layer : fragmentLayers(alone)) EXPECT_EQ(layer->contentsScale(), 1.0);
    }
    for (const Case& c : {Case{"Built-in", 1.0}, Case{"Retina", 2.0}}) {
        auto stack = makeStack("one\ntwo");
        // Set before the pass, so that selection layers exist when the scales are read. Offsets 0
        // to 6 cover "one", its break and "tw", so both lines are highlighted.
        stack->textLayoutManager->setTextSelections(
            {NSTextSelection({NSTextRange(NSTextLocation(0), NSTextLocation(6))}, NSTextSelectionAffinity::downstream,
                             NSTextSelectionGranularity::character)});
        auto* view = new CTestabilityTextStackTextView(stack, CGRect(0, 0, 200, 100));
        auto window = windowOn(c.screen, view, {200, 100});
        EXPECT_EQ(window->backingScaleFactor(), c.scale) << c.screen;
        view->t_performViewPortLayout();
        ASSERT_EQ(fragmentLayers(*view).size(), 2u) << c.screen;
        for (const auto& layer : fragmentLayers(*view)) EXPECT_EQ(layer->contentsScale(), c.scale) << c.screen;
        // A loop over an empty list would pass without checking a single scale, so the layers are
        // required first.
        ASSERT_FALSE(view->_selectionLayer()->sublayers().empty()) << c.screen;
        for (const auto& layer : view->_selectionLayer()->sublayers()) EXPECT_EQ(layer->contentsScale(), c.scale) << c.screen;
        // The cache is drawn at the screen's pixels.
        QImage image = saveGrab(view->grab().toImage(), std::string("viewport-scale-") + c.screen + ".png");
        EXPECT_EQ(image.width(), int(200 * c.scale)) << c.screen;
    }
}

TEST(CTestabilityTextStackTextView, OnlyTheVisiblePartOfASelectionGetsALayerAndACaretNone)
{
    NSString text;
    for (int line = 0; line < 30; ++line) text = text + NSString("line " + std::to_string(line) + "\n");
    auto stack = makeStack(text);
    auto* view = new CTestabilityTextStackTextView(stack, CGRect(0, 0, 200, 600));
    auto scrollView = scrollerlessScrollView(CGSize{200, 60}, view);
    const CGRect visible = view->visibleRect();
    ASSERT_EQ(visible, CGRect(0, 0, 200, 60));

    // From the second line down to the twentieth, far below what the scroll view shows.
    stack->textLayoutManager->setTextSelections(
        {NSTextSelection({NSTextRange(NSTextLocation(7), NSTextLocation(130))}, NSTextSelectionAffinity::downstream,
                         NSTextSelectionGranularity::character)});
    view->_updateSelectionHighlights();
    const auto& layers = view->_selectionLayer()->sublayers();
    ASSERT_FALSE(layers.empty());
    CGFloat bottom = 0;
    for (const auto& layer : layers) {
        EXPECT_TRUE(visible.contains(layer->frame())) << toString(layer->frame());
        EXPECT_EQ(layer->frame(), layer->frame().integral()) << toString(layer->frame());
        EXPECT_NE(std::dynamic_pointer_cast<TextViewSelectionLayer>(layer), nullptr);
        bottom = std::max(bottom, layer->frame().maxY());
    }
    // The selection goes on below the visible part, so the lowest layer must end exactly at 60.
    // With the containment check in the loop, this rules out both stopping short and sticking out.
    EXPECT_EQ(bottom, 60);
    // The segment frames include those out of sight, which get no layer.
    EXPECT_LT(layers.size(), view->_selectionSegmentFrames().size());
    auto done = appKitLines("Did updated selections.");
    ASSERT_FALSE(done.empty());
    EXPECT_TRUE(contains(done.back().text, "numberOfSublayers")) << done.back().text;
    EXPECT_TRUE(contains(done.back().text, "SEL")) << done.back().text;

    stack->textLayoutManager->setTextSelections({NSTextSelection(NSTextLocation(3), NSTextSelectionAffinity::downstream)});
    view->_updateSelectionHighlights();
    EXPECT_TRUE(view->_selectionLayer()->sublayers().empty());
}

TEST(CTestabilityTextStackTextView, ReplacingTheTextOfAnEmptyViewGivesACaretAndOnePass)
{
    auto stack = makeStack("");
    ProbeView view(stack, CGRect(0, 0, 200, 100));
    RecordingLogger::clear();
    view.p_replaceText("Hello\nworld");
    EXPECT_EQ(stack->textStorage->string(), NSString("Hello\nworld"));
    EXPECT_EQ(caretOffsets(*stack), std::vector<NSInteger>{0});
    // Exactly one entry: the edit and the new caret must not each cause a pass of their own.
    EXPECT_EQ(view.origins, std::vector<Origin>{Origin::externalTextContentChange});
    EXPECT_EQ(appKitLines("Will layout.").size(), 1u);
    EXPECT_EQ(fragmentLayers(view).size(), 2u);
    EXPECT_EQ(appKitLines("Editing transaction is about to be completed.").size(), 1u);
    auto start = appKitLines("Request layer layout start.");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_TRUE(contains(start[0].text, "externalTextContentChange")) << start[0].text;
    EXPECT_TRUE(contains(start[0].text, "PLO")) << start[0].text;
}

class ViewportMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first break is at offset 10, so "gamma delta" starts at 11, and "epsilon" starts at
        // 23 after the break at 22. The offsets used in the tests build on this.
        stack = makeStack("alpha beta\ngamma delta\nepsilon");
        host = new Host(CGRect(0, 0, 300, 200));
        // Covers the whole host, so a mouse event meets the view first and reaches the host only
        // when it is passed on.
        view = new CTestabilityTextStackTextView(stack, CGRect(0, 0, 300, 200));
        host->addSubview(view);
        window = windowOn("Built-in", host, {300, 200});
        view->t_performViewPortLayout();
        RecordingLogger::clear();
    }
    // Also runs after a failed assertion has ended a test early, possibly between a press and its
    // release.
    void TearDown() override
    {
        // Between tests the mouse is up.
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    }

    std::shared_ptr<CTextStack> stack;
    Host* host = nullptr;
    CTestabilityTextStackTextView* view = nullptr;
    std::unique_ptr<NSWindow> window;
};

TEST_F(ViewportMouse, AClickMovesTheCaretAndOptionClicksAddCaretsWhereThereAreNone)
{
    // Shown in a window, the view has a caret at the start.
    EXPECT_EQ(caretOffsets(*stack), std::vector<NSInteger>{0});

    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pointAt(*stack, 14));
    EXPECT_EQ(caretOffsets(*stack), std::vector<NSInteger>{14});
    ASSERT_EQ(appKitLines("Mouse is Down").size(), 1u);
    EXPECT_EQ(appKitLines("Mouse is Up").size(), 1u);
    EXPECT_TRUE(host->passedOn.empty());

    QTest::mouseClick(view, Qt::LeftButton, Qt::AltModifier, pointAt(*stack, 3));
    // The new caret is listed after the existing one, by order of clicks and not of the text.
    EXPECT_EQ(caretOffsets(*stack), (std::vector<NSInteger>{14, 3}));
    QTest::mouseClick(view, Qt::LeftButton, Qt::AltModifier, pointAt(*stack, 14));
    // An Option click where a caret already stands neither doubles nor removes it.
    EXPECT_EQ(caretOffsets(*stack), (std::vector<NSInteger>{14, 3}));
    QTest::mouseClick(view, Qt::LeftButton, Qt::AltModifier, pointAt(*stack, 25));
    EXPECT_EQ(caretOffsets(*stack), (std::vector<NSInteger>{14, 3, 25}));
    EXPECT_TRUE(host->passedOn.empty());
    EXPECT_TRUE(view->_selectionLayer()->sublayers().empty());

    // A plain click leaves one caret again.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pointAt(*stack, 2));
    EXPECT_EQ(caretOffsets(*stack), std::vector<NSInteger>{2});
}

TEST_F(ViewportMouse, ADragExtendsFromTheAnchorsAndGetsSelectionLayers)
{
    // Offset 2 stays the fixed end. The move to 18 replaces the range made by the move to 15 and
    // adds no second one.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, pointAt(*stack, 2));
    QTest::mouseMove(view, pointAt(*stack, 15));
    QTest::mouseMove(view, pointAt(*stack, 18));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, pointAt(*stack, 18));
    const auto& selections = stack->textLayoutManager->textSelections();
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].textRanges(), std::vector{NSTextRange(NSTextLocation(2), NSTextLocation(18))});
    // The range crosses the break at 10, so it covers parts of two lines, with one layer for each.
    EXPECT_EQ(view->_selectionLayer()->sublayers().size(), 2u);
    auto dragged = appKitLines("Mouse is Dragged");
    // One record for each move. The second shows location and length: 18 - 2 = 16.
    ASSERT_EQ(dragged.size(), 2u);
    EXPECT_TRUE(contains(dragged[1].text, "[{2, 16}]")) << dragged[1].text;
    EXPECT_TRUE(host->passedOn.empty());
    saveGrab(view->grab().toImage(), "viewport-drag.png");
}

TEST_F(ViewportMouse, OtherClicksAndMotionlessDragsGoOnUnhandled)
{
    struct Case {
        const char* label;
        std::function<void()> act;
        std::vector<std::string> passedOn;
    };
    const QPoint inText = pointAt(*stack, 8);
    const Case cases[] = {
        {"double click", [&] { QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, inText); }, {"down 2"}},
        {"shift click", [&] { QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, inText); }, {"down 1"}},
        {"command click", [&] { QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, inText); }, {"down 1"}},
        {"option shift click", [&] { QTest::mouseClick(view, Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, inText); },
         {"down 1"}},
        {"drag without movement",
         [&] {
             // Shift keeps the view from handling the press, so "down 1" comes first. The move
             // then ends where it began, and the drag goes on to the host too.
             QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, inText);
             QTest::mouseMove(view, inText);
             QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, inText);
         },
         {"down 1", "dragged"}},
    };
    for (const auto& c : cases) {
        // The cases share one view, so each starts afresh. A caret at 1 is away from the clicked
        // offset 8, so a click handled by mistake would show.
        stack->textLayoutManager->setTextSelections({NSTextSelection(NSTextLocation(1), NSTextSelectionAffinity::downstream)});
        host->passedOn.clear();
        c.act();
        EXPECT_EQ(host->passedOn, c.passedOn) << c.label;
        EXPECT_EQ(caretOffsets(*stack), std::vector<NSInteger>{1}) << c.label;
    }
}

TEST_F(ViewportMouse, WithCapsLockOnNoClickIsHandled)
{
    using Flags = NSEvent::ModifierFlags;
    const QPoint inText = pointAt(*stack, 8);
    const CGPoint location = view->convertPointToView(CGPoint(inText.x(), inText.y()), nullptr);
    // Qt's keyboard modifiers have no Caps Lock, so these events are built by hand. An Option
    // click is normally handled, hence the second value: Caps Lock has to stop that as well.
    for (std::uint64_t flags : {Flags::capsLock, Flags::capsLock | Flags::option}) {
        stack->textLayoutManager->setTextSelections({NSTextSelection(NSTextLocation(1), NSTextSelectionAffinity::downstream)});
        host->passedOn.clear();
        view->mouseDown(NSEvent(NSEvent::EventType::leftMouseDown, location, flags, 1));
        EXPECT_EQ(host->passedOn, std::vector<std::string>{"down 1"}) << flags;
        EXPECT_EQ(caretOffsets(*stack), std::vector<NSInteger>{1}) << flags;
    }
    // The same event without Caps Lock is a plain click.
    view->mouseDown(NSEvent(NSEvent::EventType::leftMouseDown, location, 0, 1));
    EXPECT_EQ(caretOffsets(*stack), std::vector<NSInteger>{8});
}
