/*
 * Checks how views made by `make` behave from set-up to drawing: the order of their hooks, the
 * appearance changes they hear, the frame and bounds callbacks, the stored overrides, the
 * background with callbacks drawn over it, and the stop for a view made with plain `new`. Hooks
 * and callbacks append to vectors or counters, which the tests compare with an exact expected
 * list, so an extra, missing or misplaced call fails. Where a view goes into a superview, the test
 * takes a raw pointer first if it needs the view later, then hands ownership over with
 * `release()`.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/Ladder.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSGraphicsContext.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

std::string name(SystemAppearance appearance) { return std::string(appearance.description()); }

// Records the set-up sequence and every appearance it is told.
class RecordingView : public View {
public:
    std::vector<std::string> events;
    // Read back in `setupUI` as "field 42", which shows that the hooks run after the subclass's
    // own members are initialised. A virtual call from a base constructor would not reach these
    // overrides at all.
    int field = 42;
    int callsOfStoredCallback = 0;

protected:
    void setupUI() override
    {
        events.push_back("field " + std::to_string(field));
        // Records that autoresizing translation is already off by the time `setupUI` runs, so
        // constraints can be added there.
        events.push_back(translatesAutoresizingMaskIntoConstraints() ? "translating" : "auto layout");
        events.push_back("setupUI");
    }
    void setupLayout() override { events.push_back("setupLayout"); }
    void setupHandlers() override
    {
        events.push_back("setupHandlers");
        // Stored during set-up and before the first appearance report, so that report reaches it
        // too: the log has "handler light" after "setupDefaults".
        onAppearanceDidChanged.setCallback([this](const SystemAppearance& appearance) {
            ++callsOfStoredCallback;
            events.push_back("handler " + name(appearance));
        });
    }
    void setupDefaults() override { events.push_back("setupDefaults"); }
    void setupAppearance(SystemAppearance appearance) override { events.push_back("setupAppearance " + name(appearance)); }
};

// Pins the application to the light appearance so that the expected texts don't depend on the
// machine. The destructor takes the setting away again, since the application object is shared
// with the tests that run later.
class Appearance : public testing::Test {
protected:
    Appearance() { NSApplication::shared().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua)); }
    ~Appearance() override { NSApplication::shared().setAppearance(nullptr); }
};

}  // namespace

TEST_F(Appearance, AViewRunsItsSetUpOnceInOrderWhenMade)
{
    auto view = make<RecordingView>();
    // The first appearance report comes last, after all four set-up hooks, and the stored callback
    // hears it before `setupAppearance` does.
    EXPECT_EQ(view->events, (std::vector<std::string>{"field 42", "auto layout", "setupUI", "setupLayout",
                                                      "setupHandlers", "setupDefaults", "handler light",
                                                      "setupAppearance light"}));
    EXPECT_EQ(view->callsOfStoredCallback, 1);
    EXPECT_EQ(view->frame(), CGRect());
    EXPECT_TRUE(view->isSetUp());
}

TEST_F(Appearance, SwitchingToDarkTellsEveryLadderViewOfAShownWindowOnce)
{
    NSWindow window(CGRect(100, 100, 300, 200), NSWindow::StyleMask::titled);
    auto outer = make<RecordingView>();
    auto inner = make<RecordingView>();
    auto plain = make<C2View>();
    std::vector<std::string> plainCalls;
    // A view with no subclass hooks, to show that the stored callback works by itself. The list is
    // never cleared, so finding just "dark" at the end also shows that storing the callback,
    // adding the view and showing the window reported nothing to it.
    plain->onAppearanceDidChanged.setCallback([&](const SystemAppearance& appearance) {
        plainCalls.push_back(name(appearance));
    });
    // Taken before `release()` empties the owners; from then on the superviews keep the views
    // alive.
    RecordingView* outerView = outer.get();
    RecordingView* innerView = inner.get();
    outer->addSubview(inner.release());
    outer->addSubview(plain.release());
    window.contentView()->addSubview(outer.release());
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    // Drops what set-up and showing the window recorded, so that only the switch below is
    // compared.
    outerView->events.clear();
    innerView->events.clear();

    NSApplication::shared().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));

    // The inner view is nested in the outer one, yet each hears the change once and not again
    // through its parent.
    for (RecordingView* view : {outerView, innerView})
        EXPECT_EQ(view->events, (std::vector<std::string>{"handler dark", "setupAppearance dark"}));
    EXPECT_EQ(plainCalls, std::vector<std::string>{"dark"});
    window.close();
}

TEST(ViewLadder, FrameAndBoundsCallbacksReceiveTheBoundsWhileSet)
{
    auto container = std::make_unique<NSView>(CGRect(0, 0, 400, 300));
    auto made = make<View>();
    View* view = made.get();
    container->addSubview(made.release());
    NSLayoutConstraint::activateConstraints({view->leadingAnchor().constraintEqualToAnchor(container->leadingAnchor()),
                                             view->topAnchor().constraintEqualToAnchor(container->topAnchor()),
                                             view->widthAnchor().constraintEqualToConstant(120),
                                             view->heightAnchor().constraintEqualToConstant(60)});
    // Moves the bounds' origin away from zero so that bounds and frame can be told apart below. It
    // is done before the callbacks are stored, so it isn't in either list.
    view->setBoundsOrigin({5, 7});
    std::vector<CGRect> frames, bounds;
    view->onFrameDidChange.setCallback([&](const CGRect& rect) { frames.push_back(rect); });
    view->onBoundsDidChange.setCallback([&](const CGRect& rect) { bounds.push_back(rect); });

    container->layoutSubtreeIfNeeded();
    // The container is not flipped, so a view 60 high pinned to the top of 300 has its origin at
    // 300 - 60 = 240.
    ASSERT_EQ(view->frame(), CGRect(0, 240, 120, 60));
    view->setFrameSize({200, 80});
    // The frame callback is given the bounds: the origin is (5, 7) and not the frame's (0, 240).
    // Layout gives the first entry and `setFrameSize` the second.
    EXPECT_EQ(frames, (std::vector<CGRect>{CGRect(5, 7, 120, 60), CGRect(5, 7, 200, 80)}));

    view->setBoundsOrigin({1, 2});
    // A single entry, although `setFrameSize` above changed the size of the bounds as well: only
    // the change made directly to the bounds is reported here.
    EXPECT_EQ(bounds, std::vector<CGRect>{CGRect(1, 2, 200, 80)});
    // Removing the callback also stops the posting and drops the observer, so the next origin
    // change adds no entry. The frame's observer is separate and stays.
    view->onBoundsDidChange.reset();
    EXPECT_FALSE(view->postsBoundsChangedNotifications());
    EXPECT_EQ(view->boundsChangeObserver(), nullptr);
    view->setBoundsOrigin({3, 4});
    EXPECT_EQ(bounds.size(), 1u);
    EXPECT_NE(view->frameChangeObserver(), nullptr);
}

TEST(ViewLadder, StoredOverridesWinAndNoneFallsBackToThePlatform)
{
    using Store = std::function<void(C1View&)>;
    // One row per way of storing, with the answers expected afterwards. The first row gives the
    // platform's own answers: not flipped, size (-1, -1) and tag -1.
    struct Case {
        const char* name;
        Store store;
        bool isFlipped;
        CGSize intrinsicSize;
        long tag;
    } cases[] = {
        {"nothing stored", [](C1View&) {}, false, {-1, -1}, -1},
        {"values stored",
         [](C1View& view) {
             view.setFlipped(true);
             view.setIntrinsicContentSize(CGSize{30, 20});
             view.setTag(5);
         },
         true, {30, 20}, 5},
        {"zero values stored",
         [](C1View& view) {
             // Zero must count as a stored value: size (0, 0) and tag 0 have to win over the
             // platform's -1. For `isFlipped` the stored and the platform's answers are both
             // false, so this row can't tell them apart.
             view.setFlipped(false);
             view.setIntrinsicContentSize(CGSize{0, 0});
             view.setTag(0);
         },
         false, {0, 0}, 0},
        {"none stored again",
         [](C1View& view) {
             view.setFlipped(true);
             view.setIntrinsicContentSize(CGSize{30, 20});
             view.setTag(5);
             // Storing `nullopt` over a value takes the override away, so the answers go back to
             // those of the first row.
             view.setFlipped(std::nullopt);
             view.setIntrinsicContentSize(std::nullopt);
             view.setTag(std::nullopt);
         },
         false, {-1, -1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each row, so that nothing stored by one row reaches the next.
        auto view = make<C1View>();
        c.store(*view);
        EXPECT_EQ(view->isFlipped(), c.isFlipped);
        EXPECT_EQ(view->intrinsicContentSize(), c.intrinsicSize);
        EXPECT_EQ(view->tag(), c.tag);
    }
}

TEST(ViewLadder, BackgroundFillsTheWholeViewAndCallbacksDrawOverIt)
{
    NSWindow window(CGRect(100, 100, 300, 200), NSWindow::StyleMask::titled);
    auto red = NSColor::colorWithRed(1, 0, 0, 1);
    auto background = make<C3View>(red);
    background->setFrame(CGRect(10, 10, 120, 80));
    C3View* backgroundView = background.get();
    auto drawn = make<C4View>(red);
    drawn->setFrame(CGRect(150, 10, 120, 80));
    C4View* drawnView = drawn.get();

    auto blue = std::make_shared<std::string>("blue");
    auto released = std::make_shared<std::string>("released");
    int releasedCalls = 0;
    // Registered under a shared object, which is handed back to the callback as its first
    // argument. It fills 40 by 30 points at the bounds' origin and leaves the rest of the
    // background visible.
    drawn->addDrawingCallback(blue, [](std::string&, const C4View::DrawingContext& drawing) {
        NSColor::colorWithRed(0, 0, 1, 1)->setFill();
        CGRect corner(drawing.bounds.origin, {40, 30});
        drawing.context.cgContext().fillRect(corner);
    });
    drawn->addDrawingCallback(released, [&](std::string&, const C4View::DrawingContext&) { ++releasedCalls; });
    // Lets go of the test's only reference before anything is drawn. The callback must then never
    // run, which holds only if the view doesn't keep the object alive itself.
    released.reset();
    window.contentView()->addSubview(background.release());
    window.contentView()->addSubview(drawn.release());
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));

    QImage plain = backgroundView->grab().toImage();
    testsupport::saveArtifact(plain, "c3view-red-background.png");
    // Every pixel is compared, so an unpainted edge or a blended border would fail as well.
    int nonRed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixelColor(x, y) != QColor(255, 0, 0)) ++nonRed;
    EXPECT_EQ(nonRed, 0);

    QImage image = drawnView->grab().toImage();
    testsupport::saveArtifact(image, "c4view-callback-over-background.png");
    // The view is not flipped: the corner at the bounds' origin is the bottom left.
    EXPECT_EQ(image.pixelColor(5, image.height() - 5), QColor(0, 0, 255));
    // Beyond the 40 points of the blue corner, so the background must still show here.
    EXPECT_EQ(image.pixelColor(60, 20), QColor(255, 0, 0));
    EXPECT_EQ(releasedCalls, 0);
    // The entry whose object is gone is skipped when drawing but still counted in the list.
    EXPECT_EQ(drawnView->drawingCallbacks().size(), 2u);

    // Outside drawing there is no context: no callback runs.
    int calls = 0;
    drawnView->addDrawingCallback(blue, [&](std::string&, const C4View::DrawingContext&) { ++calls; });
    drawnView->drawRect(drawnView->bounds());
    EXPECT_EQ(calls, 0);
    window.close();
}

// The view from `make` goes in first to show that the container accepts a properly made one.
// `EXPECT_DEATH` runs its statement in a child process and matches the text against what that
// process writes to its error output, so the test itself carries on.
TEST(ViewLadderDeathTest, AViewThatBypassedTheFactoryStopsWhenAddedToASuperview)
{
    NSView container(CGRect(0, 0, 100, 100));
    container.addSubview(make<View>().release());
    EXPECT_DEATH(container.addSubview(new View()), "without being made by qo::make");
}
