#include "OndrixAppUI/Welcome/WelcomeWindowController.h"

#include "ScreenTesting.h"
#include "TestApplication.h"

#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynTypes/BuildInfo.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"

#include "AppKit/NSAppearance.h"
#include "AppKitGui/QtConversions.h"
#include "TestSupport/SyntheticDrag.h"

#include <QAbstractButton>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace ondrix {
namespace {

using Event = WelcomeViewController::Event;

bool isNear(const QColor& a, const QColor& b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

std::shared_ptr<NSColor> grey(int level)
{
    return NSColor::colorWithRed(level / 255.0, level / 255.0, level / 255.0, 1);
}

class WelcomeWindowTest : public test::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        wasRelease_ = qo::BuildInfo::isRelease();
    }
    void TearDown() override
    {
        for (const auto& controller : opened_) controller->window()->close();
        opened_.clear();
        // Closed windows live to the next turn, and their view controllers with them.
        QTest::qWait(10);
        qo::BuildInfo::setRelease(wasRelease_);
        ScreenTest::TearDown();
    }

    // A release build keeps the window on the main screen.
    WelcomeWindowController& open(bool isRelease = true)
    {
        qo::BuildInfo::setRelease(isRelease);
        opened_.push_back(std::make_shared<WelcomeWindowController>());
        return *opened_.back();
    }
    WelcomeWindowController& openShown()
    {
        WelcomeWindowController& controller = open();
        show(*controller.window());
        controller.window()->layoutIfNeeded();
        return controller;
    }

    // The view's frame in the window's content view, y up.
    static CGRect inRoot(WelcomeViewController& content, const NSView& view)
    {
        return view.convertRectToView(view.bounds(), content.view());
    }
    // A point of the view in the content view's Qt coordinates, y down.
    static QPoint inContent(WelcomeViewController& content, const NSView& view, CGPoint point)
    {
        NSView& root = *content.view();
        const CGPoint shown = view.convertPointToView(point, &root);
        return QPoint(int(shown.x), int(root.isFlipped() ? shown.y : root.bounds().size.height - shown.y));
    }

private:
    std::vector<std::shared_ptr<WelcomeWindowController>> opened_;
    bool wasRelease_ = false;
};

TEST_F(WelcomeWindowTest, AReleaseBuildPlacesTheWindowAboveTheMiddleAndADevelopmentBuildOnTheNextScreen)
{
    WelcomeWindowController& release = open(true);
    ASSERT_TRUE(release.window()->screen());
    EXPECT_EQ(release.window()->screen()->localizedName(), "Main");
    EXPECT_EQ(release.window()->screen()->visibleFrame().size, CGSize(1440, 875));
    const CGPoint origin = release.window()->frame().origin;
    EXPECT_NEAR(origin.x, 320, 1e-9);
    EXPECT_NEAR(origin.y, 261.95, 1e-9);
    show(*release.window());
    EXPECT_EQ(release.window()->screen()->localizedName(), "Main");

    WelcomeWindowController& development = open(false);
    show(*development.window());
    ASSERT_TRUE(development.window()->screen());
    EXPECT_EQ(development.window()->screen()->localizedName(), "Side");
    const CGRect side = development.window()->screen()->visibleFrame();
    const CGRect frame = development.window()->frame();
    EXPECT_TRUE(side.contains(frame)) << frame.origin.x << "," << frame.origin.y;
}

TEST_F(WelcomeWindowTest, TheWindowHasAFixedSizeOnlyACloseButtonAndNoTitle)
{
    WelcomeWindowController& controller = openShown();
    NSWindow& window = *controller.window();
    EXPECT_EQ(controller.contentWindow(), controller.window());
    EXPECT_EQ(controller.windowContentSize(), CGSize(800, 472));
    EXPECT_EQ(window.contentRectForFrameRect(window.frame()).size, CGSize(800, 472));
    EXPECT_EQ(window.contentView()->frame().size, CGSize(800, 472));
    EXPECT_EQ(window.styleMask(), 0x8003u);
    EXPECT_EQ(window.collectionBehavior(), 0x1102u);
    EXPECT_EQ(window.contentViewController().get(), &controller.viewController());
    EXPECT_EQ(window.delegate(), &controller);
    EXPECT_EQ(window.frameAutosaveName(), "");

    QWidget& host = *window.qtWidget();
    const QSize size = host.size();
    Qt::WindowFlags flags = host.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(host.windowTitle().trimmed(), "");
    // What the window manager would try on the user's behalf changes nothing.
    host.resize(size + QSize(200, 100));
    window.performMiniaturize();
    window.performZoom();
    QTest::qWait(10);
    EXPECT_EQ(host.size(), size);
    EXPECT_FALSE(host.isMinimized() || host.isMaximized());
    EXPECT_EQ(window.contentView()->frame().size, CGSize(800, 472));
}

TEST_F(WelcomeWindowTest, TheColumnsShareTheWidthThreeToTwoAndTheLeftChainKeepsItsMargins)
{
    WelcomeWindowController& controller = openShown();
    WelcomeViewController& content = controller.viewController();
    ASSERT_EQ(controller.window()->backingScaleFactor(), 2);
    const CGRect left = inRoot(content, content.leftContainerView()), divider = inRoot(content, content.spacer()),
                 right = inRoot(content, content.rightContainerView());
    // One device pixel of divider; what is left goes 3 : 2.
    EXPECT_NEAR(divider.size.width, 0.5, 1e-6);
    EXPECT_NEAR(left.size.width, 479.7, 1e-6);
    EXPECT_NEAR(right.size.width, 319.8, 1e-6);
    EXPECT_NEAR(left.minX(), 0, 1e-6);
    EXPECT_NEAR(divider.minX(), left.maxX(), 1e-6);
    EXPECT_NEAR(right.minX(), divider.maxX(), 1e-6);
    EXPECT_NEAR(right.maxX(), 800, 1e-6);
    for (const CGRect& column : {left, divider, right}) {
        EXPECT_EQ(column.minY(), 0);
        EXPECT_EQ(column.size.height, 472);
    }

    EXPECT_EQ(inRoot(content, content.dragDestinationView()), left);
    const CGRect top = inRoot(content, content.topView()), spacerTop = inRoot(content, content.spacerTopView()),
                 middle = inRoot(content, content.middleView()),
                 spacerBottom = inRoot(content, content.spacerBottomView()),
                 bottom = inRoot(content, content.bottomView());
    // Top down, y up: 41 above the header, the standard 8 between neighbours, 36 below the links.
    EXPECT_NEAR(left.maxY() - top.maxY(), 41, 1e-6);
    EXPECT_NEAR(top.minY() - spacerTop.maxY(), 8, 1e-6);
    EXPECT_NEAR(spacerTop.minY() - middle.maxY(), 8, 1e-6);
    EXPECT_NEAR(middle.minY() - spacerBottom.maxY(), 8, 1e-6);
    EXPECT_NEAR(spacerBottom.minY() - bottom.maxY(), 8, 1e-6);
    EXPECT_NEAR(bottom.minY() - left.minY(), 36, 1e-6);
    EXPECT_NEAR(spacerTop.size.height, spacerBottom.size.height, 1e-6);
    EXPECT_GT(spacerTop.size.height, 0);
    for (const CGRect& spacer : {spacerTop, spacerBottom}) {
        EXPECT_EQ(spacer.size.width, 0);
        EXPECT_NEAR(spacer.midX(), left.midX(), 1e-6);
    }
    EXPECT_NEAR(top.midX(), left.midX(), 1e-6);
    EXPECT_NEAR(middle.minX(), 67, 1e-6);
    EXPECT_NEAR(left.maxX() - middle.maxX(), 67, 1e-6);
    EXPECT_NEAR(bottom.minX(), 63, 1e-6);
    EXPECT_GE(left.maxX() - bottom.maxX(), 63 - 1e-6);
}

TEST_F(WelcomeWindowTest, TheBackgroundAndDividerFollowTheAppearance)
{
    WelcomeWindowController& controller = openShown();
    WelcomeViewController& content = controller.viewController();
    NSView& root = *content.view();
    const CGRect divider = inRoot(content, content.spacer());
    struct Case {
        std::string_view appearance;
        const char* artifact;
        std::shared_ptr<NSColor> background, separator;
    } cases[] = {
        {NSAppearanceNameAqua, "welcome-window-light.png", appBackground().light(), grey(0xD5)},
        {NSAppearanceNameDarkAqua, "welcome-window-dark.png", appBackground().dark(), grey(0x54)},
    };
    for (const Case& c : cases) {
        controller.window()->setAppearance(NSAppearance::appearanceNamed(c.appearance));
        root.layoutSubtreeIfNeeded();
        const QImage image = test::grabToArtifact(root, c.artifact);
        ASSERT_EQ(image.size(), QSize(1600, 944)) << "two pixels to a point";
        // Beside the header, clear of every view of the column; and the divider's one pixel.
        auto resolved = [&](const std::shared_ptr<NSColor>& color) {
            std::shared_ptr<NSColor> shown;
            NSAppearance::appearanceNamed(c.appearance)->performAsCurrentDrawingAppearance(
                [&] { shown = color->colorUsingType(NSColor::ColorType::componentBased); });
            return toQColor(*shown->cgColor());
        };
        const QPoint blank(2 * 10, 2 * 20);
        EXPECT_TRUE(isNear(image.pixelColor(blank), resolved(c.background)))
            << c.artifact << " " << image.pixelColor(blank).name().toStdString();
        // Between two whole points, the line keeps the point of its middle.
        const QPoint line(int(2 * std::floor(divider.midX())), 2 * 236);
        EXPECT_TRUE(isNear(image.pixelColor(line), resolved(c.separator)))
            << c.artifact << " " << image.pixelColor(line).name().toStdString();
    }
    controller.window()->setAppearance(nullptr);
}

TEST_F(WelcomeWindowTest, EveryActionOfBothColumnsBecomesOneEventAndNoneWithoutAHandler)
{
    WelcomeWindowController& controller = openShown();
    WelcomeViewController& content = controller.viewController();
    WelcomeRecentDocumentsView& recents = content.rightContainerView();
    recents.setRecentDocumentsURLs(
        {URL::fileURLWithPath("/srv/a.xib", false), URL::fileURLWithPath("/srv/b.storyboard", false)});
    recents.tableView().reloadData();
    controller.window()->layoutIfNeeded();
    NSView& root = *content.view();

    auto act = [&] {
        // Three documents and a text file dropped on the hint, over the drop zone.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/srv/one.xib"), QUrl::fromLocalFile("/srv/notes.txt"),
                      QUrl::fromLocalFile("/srv/two.storyboard"), QUrl::fromLocalFile("/srv/three.xib")});
        SyntheticDrag drag(&data);
        WelcomeMiddleView& hint = content.middleView();
        EXPECT_TRUE(drag.moveTo(root, inContent(content, hint, CGPoint(hint.bounds().midX(), hint.bounds().midY()))));
        EXPECT_EQ(drag.drop(), Qt::CopyAction);

        const CGRect row = recents.tableView().rectOfRow(1);
        QTest::mouseClick(&recents.tableView(), Qt::LeftButton, {}, QPoint(20, int(row.midY())));
        qo::Label& openOther = recents.openOtherView().label();
        QTest::mouseClick(&openOther, Qt::LeftButton, {}, QPoint(4, int(openOther.bounds().size.height / 2)));
        NSGridView& links = content.bottomView().gridView();
        for (long index : {0, 1})
            QTest::mouseClick(dynamic_cast<qo::Button&>(*links.cellAtColumnIndex(1, index)->contentView()).qtButton(),
                              Qt::LeftButton);
    };

    act();

    std::vector<Event> events;
    content.eventHandler = [&](const Event& event) { events.push_back(event); };
    act();
    const std::vector<Event> expected = {
        Event::openURLs({URL::fileURLWithPath("/srv/one.xib", false),
                         URL::fileURLWithPath("/srv/two.storyboard", false),
                         URL::fileURLWithPath("/srv/three.xib", false)}),
        Event::openURLs({URL::fileURLWithPath("/srv/b.storyboard", false)}),
        Event::openDocument(),
        Event::releaseNotes(),
        Event::feedback(),
    };
    EXPECT_EQ(events, expected);
}

TEST_F(WelcomeWindowTest, AHandlerThatOutlivesTheControllerDoesNothing)
{
    auto content = std::make_shared<WelcomeViewController>();
    content->view();
    int events = 0;
    content->eventHandler = [&](const Event&) { ++events; };
    const auto drop = content->dragDestinationView().handleOpenURLs;
    const auto select = content->rightContainerView().eventHandler;
    const auto feedback = content->bottomView().onFeedback.callback();
    drop({URL::fileURLWithPath("/srv/a.xib", false)});
    EXPECT_EQ(events, 1);

    content.reset();
    drop({URL::fileURLWithPath("/srv/a.xib", false)});
    select(WelcomeRecentDocumentsView::Event::openDocument());
    feedback();
    EXPECT_EQ(events, 1);
}

TEST_F(WelcomeWindowTest, EachShowingIsANewControllerWithItsOwnScreenEventAndTraceLines)
{
    test::TestLogCapture capture;
    qo::BuildInfo::setRelease(true);
    // As the application holds it: made when needed, dropped when it closes.
    std::shared_ptr<WelcomeWindowController> welcome;
    std::vector<const WelcomeWindowController*> made;
    int closes = 0;
    for (int showing = 0; showing < 2; ++showing) {
        if (!welcome) {
            welcome = std::make_shared<WelcomeWindowController>();
            made.push_back(welcome.get());
            welcome->onClose.set([&] {
                ++closes;
                welcome.reset();
            });
        }
        welcome->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(welcome->window()->qtWidget()));
        welcome->window()->performClose();
        EXPECT_FALSE(welcome);
    }
    QTest::qWait(20);
    EXPECT_EQ(closes, 2);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(screenEvents(capture),
              std::vector<std::string>(2, R"(Will collect: action=screen; parameters=["screenName": "welcome"])"));
    const std::vector<std::string> lines = capture.messages("App");
    // Each window controller writes both lines, each view controller only its destruction.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "(Memory) +++"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "(Memory) ~~~"), 4);
}

}  // namespace
}  // namespace ondrix
