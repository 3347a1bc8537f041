/*
 * Drives scroll, clip and split views through their public calls and compares what comes back with
 * expected logs, rectangles and pixels. Small recording subclasses write each set-up hook as a
 * string into a log owned by the test, so both the order and the number of calls can be checked.
 * Views come from make, after which the log already holds the hook entries; scrolling is driven
 * either by synthetic wheel events or by direct calls on the clip view. The fixture fixes the
 * shared application's appearance, because the logged appearance names depend on it.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2ScrollView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2SplitView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C3View.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ClipView.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

using Log = std::vector<std::string>;

std::string name(SystemAppearance appearance) { return std::string(appearance.description()); }

// With y growing downwards, a document 1000 high in a clip view 100 high scrolls from origin 0 at
// its top to 900 at its end. The tests rely on these two limits.
class FlippedView : public NSView {
public:
    using NSView::NSView;
    bool isFlipped() const override { return true; }
};

// A trackpad's pixel step with its phase.
void sendWheel(NSView& over, int deltaY, Qt::ScrollPhase phase)
{
    QPointF at(20, 20);
    // The same delta is passed as pixel and as angle delta, and the event goes straight to the
    // given view, so no window has to be shown. The global position is derived from the local one
    // to keep the two consistent.
    QWheelEvent event(at, over.mapToGlobal(at), QPoint(0, deltaY), QPoint(0, deltaY), Qt::NoButton, Qt::NoModifier,
                      phase, false);
    QApplication::sendEvent(&over, &event);
}

// Begin, three steps of 400 points down, end.
void wheelGesture(NSView& over)
{
    // Begin and end carry no delta, so the whole movement comes from the three updates: 3 x 400 =
    // 1200 points, more than the 900 a document of 1000 can move in a clip of 100.
    sendWheel(over, 0, Qt::ScrollBegin);
    for (int step = 0; step < 3; ++step) sendWheel(over, -400, Qt::ScrollUpdate);
    sendWheel(over, 0, Qt::ScrollEnd);
}

// Records the set-up hooks of a ladder class.
template <class Base>
class Recording : public Base {
public:
    // The log is held by reference and must outlive the view. Base is constructed before log_ is
    // bound, so the hooks can reach these overrides only once construction is over, which is why
    // the tests build through make.
    explicit Recording(Log& log, const CGRect& frame = CGRect()) : Base(frame), log_(log) {}

protected:
    // None of the four overrides calls Base's version, so a recorded view logs the step without
    // doing Base's own work for it.
    void setupUI() override { log_.push_back("setupUI"); }
    void setupLayout() override { log_.push_back("setupLayout"); }
    void setupHandlers() override { log_.push_back("setupHandlers"); }
    void setupDefaults() override { log_.push_back("setupDefaults"); }

    Log& log_;
};

// Separate from Recording because the override compiles only for a Base with a matching virtual
// setupAppearance. Classes of which just the four hooks are wanted are wrapped in Recording alone.
template <class Base>
class RecordingAppearance : public Recording<Base> {
public:
    using Recording<Base>::Recording;

protected:
    void setupAppearance(SystemAppearance appearance) override
    {
        // The base class depends on the template parameter, so log_ is found only through this->.
        this->log_.push_back("setupAppearance " + name(appearance));
    }
};

// Sets its dividers up to a red line 4 points thick, and a delegate during the hooks.
class DividedSplitView : public RecordingAppearance<C2SplitView> {
public:
    using RecordingAppearance::RecordingAppearance;

    NSSplitViewDelegate other;

protected:
    void setupHandlers() override
    {
        // Calling the parent keeps the "setupHandlers" entry in the log; the delegate is then
        // stored in the middle of set-up, so the test can see which delegate is left at the end.
        RecordingAppearance::setupHandlers();
        setDelegate(&other);
    }
    void setupDividers() override
    {
        // The suffix records whether a window was there at the moment of the call. A call made too
        // early would leave the bare "setupDividers", which the test counts separately.
        log_.push_back(std::string("setupDividers") + (window() ? " in a window" : ""));
        setDividerColor(NSColor::colorWithRed(1, 0, 0, 1));
        setDividerThickness(4);
    }
};

// The appearance belongs to the one shared application, so it is set to Aqua before each test,
// making the first logged name "light", and cleared afterwards so that a test which switches to
// dark leaves nothing behind.
class Bases : public testing::Test {
protected:
    Bases() { NSApplication::shared().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua)); }
    ~Bases() override { NSApplication::shared().setAppearance(nullptr); }

    Log log;
};

}  // namespace

TEST_F(Bases, EachLadderRunsItsHooksOnceThenTellsItsAppearance)
{
    Log hooks = {"setupUI", "setupLayout", "setupHandlers", "setupDefaults"};
    // The returned view is dropped at once; its entries stay because the log belongs to the
    // fixture.
    make<Recording<C0ScrollView>>(log);
    EXPECT_EQ(log, hooks);

    log.clear();
    make<RecordingAppearance<C2ScrollView>>(log);
    Log scroll = hooks;
    scroll.push_back("setupAppearance light");
    EXPECT_EQ(log, scroll);

    log.clear();
    class Split : public RecordingAppearance<C1SplitView> {
    public:
        using RecordingAppearance::RecordingAppearance;

    protected:
        void setupHandlers() override
        {
            RecordingAppearance::setupHandlers();
            // The callback is installed inside a hook, before the first appearance is reported.
            // That is why "handler light" already shows up during set-up, just ahead of
            // "setupAppearance light".
            onAppearanceDidChanged.setCallback(
                [this](const SystemAppearance& appearance) { log_.push_back("handler " + name(appearance)); });
        }
    };
    auto split = make<Split>(log);
    Log splitLog = hooks;
    splitLog.insert(splitLog.end(), {"handler light", "setupAppearance light"});
    EXPECT_EQ(log, splitLog);

    // Both hear a switch of a shown window's appearance, the split view's handler first.
    Log scrollLog;
    // The scroll view gets a log of its own, so the test checks the order within each view and
    // does not depend on which of the two views hears the switch first.
    NSWindow window(CGRect(100, 100, 400, 300), NSWindow::StyleMask::titled);
    window.contentView()->addSubview(make<RecordingAppearance<C2ScrollView>>(scrollLog).release());
    window.contentView()->addSubview(split.release());
    window.makeKeyAndOrderFront();
    // Both logs are emptied after the window is shown, so whatever set-up, adding and showing
    // wrote is left out and only the switch to dark is compared.
    log.clear();
    scrollLog.clear();
    NSApplication::shared().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    EXPECT_EQ(log, (Log{"handler dark", "setupAppearance dark"}));
    EXPECT_EQ(scrollLog, Log{"setupAppearance dark"});
    window.close();
}

// An observer exists exactly while its callback is set: null before set, non-null after it, null
// again after reset. The three callbacks are independent, so resetting one leaves the other two
// counting.
TEST_F(Bases, LiveScrollCallbacksHearAWheelGestureOnlyWhileSet)
{
    auto scrollView = make<C1ScrollView>(CGRect(0, 0, 200, 100));
    scrollView->setDocumentView(new FlippedView(CGRect(0, 0, 200, 1000)));
    int willStart = 0, didLive = 0, didEnd = 0;
    EXPECT_EQ(scrollView->didLiveScrollObserver(), nullptr);
    scrollView->onWillStartLiveScroll.set([&] { ++willStart; });
    scrollView->onDidLiveScroll.set([&] { ++didLive; });
    scrollView->onDidEndLiveScroll.set([&] { ++didEnd; });
    EXPECT_NE(scrollView->willStartLiveScrollObserver(), nullptr);
    EXPECT_NE(scrollView->didLiveScrollObserver(), nullptr);
    EXPECT_NE(scrollView->didEndLiveScrollObserver(), nullptr);

    // The steps bring the origin to 400, 800 and then 900, where the third is cut short by the
    // document's end. All three still move the view, so three live scrolls are counted.
    wheelGesture(*scrollView->documentView());
    EXPECT_EQ(willStart, 1);
    EXPECT_EQ(didLive, 3);
    EXPECT_EQ(didEnd, 1);
    EXPECT_EQ(scrollView->contentView()->bounds().origin, CGPoint(0, 900));

    scrollView->onDidLiveScroll.reset();
    EXPECT_EQ(scrollView->didLiveScrollObserver(), nullptr);
    // Back to the top first, so that the second gesture has the full distance to travel again. The
    // start and end counts then rise to 2 while the live count stays at 3.
    scrollView->contentView()->scrollToPoint(CGPoint());
    wheelGesture(*scrollView->documentView());
    EXPECT_EQ(willStart, 2);
    EXPECT_EQ(didLive, 3);
    EXPECT_EQ(didEnd, 2);
}

// Both callbacks are handed the view's bounds, not its frame. Setting the frame to (30, 40, 250,
// 120) therefore reports (0, 0, 250, 120), and moving the bounds origin to (0, 5) reports (0, 5,
// 250, 120).
TEST_F(Bases, ScrollViewFrameAndBoundsCallbacksReceiveItsBounds)
{
    auto scrollView = make<C1ScrollView>(CGRect(0, 0, 200, 100));
    std::vector<CGRect> frames, bounds;
    scrollView->onFrameDidChange.setCallback([&](const CGRect& rect) { frames.push_back(rect); });
    scrollView->onBoundsDidChange.setCallback([&](const CGRect& rect) { bounds.push_back(rect); });
    scrollView->setFrame(CGRect(30, 40, 250, 120));
    EXPECT_EQ(frames, std::vector<CGRect>{CGRect(0, 0, 250, 120)});
    scrollView->setBoundsOrigin({0, 5});
    EXPECT_EQ(bounds, std::vector<CGRect>{CGRect(0, 5, 250, 120)});

    // Reset also stops the view from posting frame changes and drops the observer, so the later
    // resize to 300 leaves the list at one entry.
    scrollView->onFrameDidChange.reset();
    EXPECT_FALSE(scrollView->postsFrameChangedNotifications());
    EXPECT_EQ(scrollView->frameChangeObserver(), nullptr);
    scrollView->setFrameSize({300, 120});
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(Bases, AClipViewScrollsWithOrWithoutTellingItsBoundsCallback)
{
    auto scrollView = make<C0ScrollView>(CGRect(0, 0, 200, 100));
    auto* clip = new ClipView();
    // The clip view is installed before the document, so that the document ends up inside this
    // clip view.
    scrollView->setContentView(clip);
    scrollView->setDocumentView(new FlippedView(CGRect(0, 0, 200, 1000)));
    std::vector<CGPoint> origins;
    clip->onBoundsDidChange.setCallback([&](C1ClipView* const& view) { origins.push_back(view->bounds().origin); });

    // The second argument decides whether the callback hears of the move. With false the origin
    // changes silently, yet the observer is still there and active afterwards, so the next scroll
    // with true is reported.
    clip->scroll({0, 100}, false);
    EXPECT_EQ(clip->bounds().origin, CGPoint(0, 100));
    EXPECT_TRUE(origins.empty());
    ASSERT_NE(clip->boundsChangeObserver(), nullptr);
    EXPECT_TRUE(clip->boundsChangeObserver()->isActive());

    clip->scroll({0, 250}, true);
    EXPECT_EQ(origins, std::vector<CGPoint>{CGPoint(0, 250)});
    // Clamped to the document, as the platform's scrolling is.
    clip->scroll({0, 5000}, false);
    EXPECT_EQ(clip->bounds().origin, CGPoint(0, 900));
    EXPECT_EQ(origins.size(), 1u);

    clip->onBoundsDidChange.reset();
    EXPECT_EQ(clip->boundsChangeObserver(), nullptr);
    EXPECT_FALSE(clip->postsBoundsChangedNotifications());
    // Passing true has no effect once the callback is reset, because nobody observes the bounds
    // any more.
    clip->scroll({0, 0}, true);
    EXPECT_EQ(origins.size(), 1u);

    std::vector<C1ClipView*> resized;
    // The clip view's callbacks pass the clip view itself, not a rectangle. Widening the scroll
    // view from 200 to 240 resizes the clip view once, which gives one entry.
    clip->onFrameDidChange.setCallback([&](C1ClipView* const& view) { resized.push_back(view); });
    scrollView->setFrameSize({240, 100});
    EXPECT_EQ(resized, std::vector<C1ClipView*>{clip});
}

TEST_F(Bases, AClipViewIsFlippedAsStoredOrAsItsDocument)
{
    struct Case {
        const char* name;
        bool flippedDocument;
        // Three states: an empty value follows the document's own flippedness, while true or false
        // overrides it whatever the document says.
        std::optional<bool> stored;
        bool isFlipped;
    } cases[] = {
        {"nothing stored, flipped document", true, std::nullopt, true},
        {"nothing stored, plain document", false, std::nullopt, false},
        {"stored false over a flipped document", true, false, false},
        {"stored true over a plain document", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipView clip(CGRect(0, 0, 100, 100));
        clip.setDocumentView(c.flippedDocument ? new FlippedView(CGRect(0, 0, 100, 300)) : new NSView(CGRect(0, 0, 100, 300)));
        clip.setFlipped(c.stored);
        EXPECT_EQ(clip.isFlipped(), c.isFlipped);
    }
}

TEST_F(Bases, ASplitViewAnswersWhatIsStoredAndThePlatformsValueOtherwise)
{
    auto split = make<C0SplitView>(CGRect(0, 0, 300, 100));
    // The qualified calls bypass the overrides and read the platform's own values, which serve as
    // the reference before anything is stored and after it is cleared.
    NSColor::Ptr platformColor = split->NSSplitView::dividerColor();
    CGFloat platformThickness = split->NSSplitView::dividerThickness();
    EXPECT_EQ(split->dividerColor(), platformColor);
    EXPECT_EQ(split->dividerThickness(), platformThickness);
    EXPECT_EQ(split->tag(), -1);

    auto red = NSColor::colorWithRed(1, 0, 0, 1);
    split->setDividerColor(red);
    // Zero is a stored value like any other, both here and for the tag. Going back to the
    // platform's answer takes nullopt, or a null pointer for the colour.
    split->setDividerThickness(0);
    split->setTag(0);
    EXPECT_EQ(split->dividerColor(), red);
    EXPECT_EQ(split->dividerThickness(), 0);
    EXPECT_EQ(split->tag(), 0);

    split->setDividerColor(nullptr);
    split->setDividerThickness(std::nullopt);
    split->setTag(std::nullopt);
    EXPECT_EQ(split->dividerColor(), platformColor);
    EXPECT_EQ(split->dividerThickness(), platformThickness);
    EXPECT_EQ(split->tag(), -1);
}

TEST_F(Bases, SplitViewDividersAreSetUpOnceOnTheFirstWindow)
{
    auto made = make<DividedSplitView>(log, CGRect(0, 0, 300, 100));
    DividedSplitView* split = made.get();
    int fired = 0;
    // By the time this callback fires, the hook has already written its entry as the last one in
    // the log, so the callback runs after setupDividers.
    split->onSetupDividers.set([&] {
        ++fired;
        EXPECT_EQ(log.back(), "setupDividers in a window");
    });
    // The delegate stored during the hooks is replaced by the split view itself.
    EXPECT_EQ(split->delegate(), static_cast<NSSplitViewDelegate*>(split));
    split->setVertical(true);
    split->addArrangedSubview(make<C3View>(NSColor::whiteColor()).release());
    split->addArrangedSubview(make<C3View>(NSColor::colorWithRed(0, 0, 1, 1)).release());
    split->adjustSubviews();
    // A superview without a window is not enough to trigger the divider set-up. The later move to
    // a second window shows that it is not repeated either.
    NSView outside(CGRect(0, 0, 300, 100));
    outside.addSubview(made.release());
    EXPECT_FALSE(split->isDividersSetupCompleted());
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "setupDividers"), 0);

    NSWindow window(CGRect(100, 100, 300, 100), NSWindow::StyleMask::titled);
    window.contentView()->addSubview(split);
    EXPECT_TRUE(split->isDividersSetupCompleted());
    EXPECT_EQ(fired, 1);
    NSWindow other(CGRect(100, 100, 300, 100), NSWindow::StyleMask::titled);
    other.contentView()->addSubview(split);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "setupDividers in a window"), 1);

    // Its own delegate spreads the panes when it resizes, with the stored thickness between them.
    split->setPosition(100, 0);
    // At 300 wide, the divider of 4 at position 100 leaves panes of 100 and 196. At 596 there are
    // 592 points to share, twice the former 296, so the panes become 200 and 392 and the second
    // starts at 204.
    split->setFrameSize({596, 100});
    std::vector<NSView*> panes = split->arrangedSubviews();
    EXPECT_EQ(panes[0]->frame(), CGRect(0, 0, 200, 100));
    EXPECT_EQ(panes[1]->frame(), CGRect(204, 0, 392, 100));

    other.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.qtWidget()));
    QImage grab = testsupport::grabToArtifact(*split, "c2splitview-stored-divider.png");
    // The divider covers x from 200 to 203. The pixels at 199 and 204 belong to the white and the
    // blue pane, so a wrong thickness or position shows at one of the edges.
    for (int x = 200; x < 204; ++x) EXPECT_EQ(grab.pixelColor(x, 50), QColor(255, 0, 0)) << x;
    EXPECT_EQ(grab.pixelColor(199, 50), QColor(255, 255, 255));
    EXPECT_EQ(grab.pixelColor(204, 50), QColor(0, 0, 255));
    other.close();
}
