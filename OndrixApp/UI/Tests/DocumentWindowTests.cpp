#include "OndrixAppUI/Document/DocumentWindowController.h"

#include "PixelTesting.h"
#include "ScreenTesting.h"
#include "TestLogCapture.h"

#include "OndrixAppUI/Main/MainMenu.h"
#include "OndrixAppUI/Preview/FilesTabViewController.h"
#include "OndrixAppUI/Preview/FilesViewController.h"
#include "OndrixAppUI/Preview/OverlayMenuView.h"
#include "OndrixAppUI/Preview/Swift/SwiftPreviewView.h"
#include "OndrixAppUI/Report/ReportViewController.h"
#include "OndrixAppUI/Report/ReportWindow.h"

#include "OndrixApp/Services/ReportModel.h"
#include "OndrixApp/Settings/Persisted/AppSettings.h"
#include "OndrixApp/Settings/Persisted/UISettings.h"
#include "OndrixApp/ShowcaseItem.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSFont.h"
#include "AppKitQt/NSAnimationContext.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSScreen.h"
#include "AppKit/Layout/LayoutLog.h"
#include "TestSupport/SyntheticDrag.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupportGui/WindowClicks.h"
#include "vynTextUI/QORSourceCodeTextView.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTextEdit>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ondrix {
namespace {

using Event = DocumentWindowController::Event;

// A storyboard with one view controller whose view has a subview; `extra` adds a second scene.
std::string storyboard(bool extra = false)
{
    std::string scenes = R"(
        <scene sceneID="s1">
            <objects>
                <viewController id="vc1" customClass="FirstViewController" sceneMemberID="viewController">
                    <view key="view" contentMode="scaleToFill" id="v1">
                        <rect key="frame" x="0.0" y="0.0" width="320" height="480"/>
                        <subviews>
                            <view alpha="0.5" contentMode="scaleToFill" id="v2">
                                <rect key="frame" x="10" y="20" width="100" height="50"/>
                                <color key="backgroundColor" red="1" green="0.0" blue="0.0" alpha="1" colorSpace="custom" customColorSpace="sRGB"/>
                            </view>
                        </subviews>
                    </view>
                </viewController>
            </objects>
        </scene>)";
    if (extra)
        scenes += R"(
        <scene sceneID="s2">
            <objects>
                <viewController id="vc2" customClass="SecondViewController" sceneMemberID="viewController">
                    <view key="view" contentMode="scaleToFill" id="v3">
                        <rect key="frame" x="0.0" y="0.0" width="320" height="480"/>
                    </view>
                </viewController>
            </objects>
        </scene>)";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document type="com.apple.InterfaceBuilder3.CocoaTouch.Storyboard.XIB" version="3.0" toolsVersion="21701" targetRuntime="iOS.CocoaTouch" initialViewController="vc1">
    <scenes>)" + scenes + R"(
    </scenes>
</document>
)";
}

std::string watchStoryboard()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document type="com.apple.InterfaceBuilder.WatchKit.Storyboard" version="3.0" toolsVersion="21701" targetRuntime="watchKit">
    <scenes/>
</document>
)";
}

QAbstractButton* qtButton(NSView& button) { return button.findChild<QAbstractButton*>(); }

// The area of a view in a grab of one of its ancestors.
QRect areaIn(NSView& grabbed, NSView& view) { return test::areaIn(grabbed, view, view.bounds()); }

// The text colour at the first occurrence of the word, over the background as the screen shows it.
QColor colourOf(qo::QORSourceCodeScrollView& view, const std::string& word, const QColor& background)
{
    const NSTextStorage& storage = *view.qor_textStack().textStorage();
    NSRange found = storage.string().rangeOfString(NSString(word));
    EXPECT_NE(found.location, NSNotFound) << word;
    if (found.location == NSNotFound) return {};
    const Any* value = storage.attributesAtIndex(found.location).find(NSForegroundColorAttributeName);
    EXPECT_NE(value, nullptr) << word;
    if (!value) return {};
    return test::over(*value->as<NSColor::Ptr>(), background);
}

// The main menu's document items with their enabled state, in the order of `documentActions`.
const std::vector<Selector> documentActions{"reloadDocument", "toggleDocumentHighlighting", "fontSizeIncrease",
                                            "fontSizeDecrease", "fontSizeReset"};

void collect(const std::shared_ptr<NSMenu>& menu, std::vector<std::shared_ptr<NSMenuItem>>& items)
{
    menu->update();
    for (const auto& item : menu->items()) {
        if (item->action() && std::find(documentActions.begin(), documentActions.end(), *item->action()) != documentActions.end())
            items.push_back(item);
        if (item->submenu()) collect(item->submenu(), items);
    }
}

// The lists of located nodes that a capture logged.
std::vector<std::string> nodeLists(const test::TestLogCapture& capture)
{
    std::vector<std::string> lists;
    for (const auto& message : capture.messages("App"))
        if (message.starts_with("[")) lists.push_back(message);
    return lists;
}

class DocumentWindowTest : public test::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        NSAnimationContext::setFinishesAnimationsImmediately(true);
        AppSettings::shared()->setShouldHighlightDocument(false);
    }
    void TearDown() override
    {
        // A test's recorded events lived in its body, which has ended: the windows closed here tell nobody.
        for (const auto& controller : controllers) controller->eventHandler = nullptr;
        for (const auto& controller : controllers)
            if (controller->window()->isVisible()) controller->window()->close();
        for (const auto& window : NSApplication::shared().windows())
            if (dynamic_cast<ReportWindow*>(window) && window->isVisible()) window->close();
        controllers.clear();
        QTest::qWait(10);
        NSAnimationContext::setFinishesAnimationsImmediately(false);
        ScreenTest::TearDown();
    }

    std::string write(const std::string& name, const std::string& contents) const
    {
        return directory.writeFile(name, contents);
    }
    // Made, recording its events, and shown.
    DocumentWindowController& open(const URL& url, std::vector<Event>* events = nullptr, bool waits = true)
    {
        auto controller = qo::make<DocumentWindowController>(url);
        if (events) controller->eventHandler = [events](Event event) { events->push_back(event); };
        controllers.push_back(controller);
        // Room for both panes' minimum widths, which the offscreen screen less the default insets lacks.
        controller->window()->setContentSize(contentSize);
        controller->window()->makeKeyAndOrderFront();
        if (waits) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(controller->window()->qtWidget()));
        }
        return *controller;
    }
    DocumentWindowController& open(const std::string& path, std::vector<Event>* events = nullptr, bool waits = true)
    {
        return open(URL::fileURLWithPath(path), events, waits);
    }
    // Until the model has answered, with the overlay gone after a result.
    static bool waitForResult(DocumentViewController& document)
    {
        using Kind = DocumentProcessingModel::PresentationEvent::Kind;
        return QTest::qWaitFor([&] { return document.model()->onPresentation().value().kind() != Kind::show; }, 10000);
    }
    static bool waitUntilShown(DocumentViewController& document)
    {
        return QTest::qWaitFor([&] { return !document.contentView().isHidden() && !document.loadingView().superview(); },
                               10000);
    }

    // The document items of the main menu, as the window's first responder sees them.
    std::vector<bool> documentItemsEnabled()
    {
        std::vector<std::shared_ptr<NSMenuItem>> items;
        collect(mainMenu, items);
        std::vector<bool> enabled;
        for (const auto& action : documentActions)
            for (const auto& item : items)
                if (*item->action() == action) {
                    enabled.push_back(item->isEnabled());
                    break;
                }
        return enabled;
    }

    static constexpr CGSize contentSize{900, 640};

    testsupport::TemporaryDirectory directory;
    std::vector<std::shared_ptr<DocumentWindowController>> controllers;
    std::shared_ptr<MainMenu> mainMenu =
        std::make_shared<MainMenu>([](const URL&, const URLOpenCompletion& completion) { completion(true); });
};

TEST_F(DocumentWindowTest, AShowcaseSampleShowsColouredXmlAboveColouredSwiftAndTheCopyButtonCopiesTheWholeFile)
{
    std::optional<URL> sample = resourceURL(ShowcaseItem::iOSStoryboard);
    ASSERT_TRUE(sample);
    test::TestLogCapture capture;
    DocumentWindowController& controller = open(*sample);
    DocumentViewController& document = *controller.documentViewController();
    ASSERT_TRUE(waitUntilShown(document));
    EXPECT_EQ(screenEvents(capture),
              std::vector<std::string>{R"(Will collect: action=screen; parameters=["screenName": "document"])"});
    XibPreviewView& xml = document.xibPreviewView();
    FilesViewController& files = document.filesViewController();
    ASSERT_FALSE(files.files().empty());
    SwiftPreviewView* swift = document.filesTabViewController().previewView(0);
    ASSERT_NE(swift, nullptr);
    // The XML is shown on a turn of its own after the window, and coloured from the top.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const NSTextStorage& storage = *xml.qor_textStack().textStorage();
            NSRange found = storage.string().rangeOfString(NSString("version"));
            return found.location != NSNotFound &&
                   storage.attributesAtIndex(found.location).find(NSForegroundColorAttributeName) != nullptr;
        },
        10000));
    QTest::qWait(50);

    NSView& root = *document.view();
    QImage image = test::grabToArtifact(root, "document-window-showcase.png");
    const QRect xmlArea = areaIn(root, xml);
    const QRect swiftArea = areaIn(root, *swift);
    EXPECT_LT(xmlArea.bottom(), swiftArea.top()) << "the XML pane sits above the files pane";

    // A tag's colour shows in the XML pane and a keyword's in the Swift below.
    const QColor xmlBackground = image.pixelColor(xmlArea.left() + 2, xmlArea.bottom() - 20);
    const QColor swiftBackground = image.pixelColor(swiftArea.right() - 30, swiftArea.top() + 2);
    const QColor tag = colourOf(xml, "document", xmlBackground);
    const QColor keyword = colourOf(*swift, "true", swiftBackground);
    EXPECT_NE(tag, colourOf(xml, "version", xmlBackground)) << "tags and attribute names differ";
    EXPECT_GT(test::countNear(image, xmlArea, tag, 12), 20) << tag.name().toStdString();
    EXPECT_GT(test::countNear(image, swiftArea, keyword, 12), 20) << keyword.name().toStdString();
    EXPECT_LT(test::countNear(image, swiftArea, tag, 4), test::countNear(image, xmlArea, tag, 4));

    QGuiApplication::clipboard()->setText("before");
    NSButton& copy = swift->menuView().copyButton();
    copy.qtButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), files.files().front().text());
}

TEST_F(DocumentWindowTest, AnOpenedDocumentShowsTheFirstLinesOfBothPanesAndTheFileFillsItsPane)
{
    std::optional<URL> sample = resourceURL(ShowcaseItem::iOSStoryboard);
    ASSERT_TRUE(sample);
    DocumentWindowController& controller = open(*sample);
    DocumentViewController& document = *controller.documentViewController();
    ASSERT_TRUE(waitUntilShown(document));
    SwiftPreviewView* swift = document.filesTabViewController().previewView(0);
    ASSERT_NE(swift, nullptr);
    const std::vector<qo::QORSourceCodeScrollView*> panes{
        static_cast<qo::QORSourceCodeScrollView*>(&document.xibPreviewView()),
        static_cast<qo::QORSourceCodeScrollView*>(swift)};
    // The XML text is read on workers and comes in a few turns later, later still on a busy machine.
    QTest::qWaitFor([&] {
        return std::ranges::all_of(panes, [](qo::QORSourceCodeScrollView* pane) {
            return pane->qor_textView()->frame().size.height > 2 * pane->documentVisibleRect().size.height;
        });
    }, 10000);

    for (qo::QORSourceCodeScrollView* pane : panes) {
        const CGRect visible = pane->documentVisibleRect();
        ASSERT_GT(pane->qor_textView()->frame().size.height, 2 * visible.size.height) << "a text longer than its pane";
        EXPECT_NEAR(visible.minY(), 0, 0.5) << "at the first line";
        EXPECT_EQ(pane->verticalScroller()->doubleValue(), 0) << "the knob at the top";
        EXPECT_EQ(pane->horizontalScroller()->doubleValue(), 0) << "the knob at the left";
    }

    // The shown file's view covers the container under the tab strip, edge to edge.
    NSView& container = document.filesViewController().containerView();
    const CGRect containerInWindow = container.convertRectToView(container.bounds(), nullptr);
    NSView& tabs = *document.filesTabViewController().view();
    EXPECT_EQ(tabs.convertRectToView(tabs.bounds(), nullptr), containerInWindow);
    EXPECT_EQ(swift->convertRectToView(swift->bounds(), nullptr), containerInWindow);
}

// A window whose panes wait until its document is read is the same window: the same smallest size and frame from
// the start, and, once the document is read, panes whose divider is placed as at their first showing, with the
// XML pane taking the keyboard. A document that cannot be read makes none and keeps the window's limits.
TEST_F(DocumentWindowTest, PanesMadeOnceTheDocumentIsReadGiveTheSameWindow)
{
    using Panes = DocumentViewController::Panes;
    const URL url = URL::fileURLWithPath(write("Waiting.storyboard", storyboard()));
    struct Shown {
        CGSize fitting;
        CGRect frame;
        QSize minimum;
        CGFloat divider = 0;
    };
    std::vector<std::shared_ptr<DocumentWindowController>> made;
    std::vector<Shown> shown;
    for (Panes panes : {Panes::withView, Panes::onResult}) {
        made.push_back(qo::make<DocumentWindowController>(url, panes));
        controllers.push_back(made.back());
        EXPECT_EQ(made.back()->documentViewController()->hasPanes(), panes == Panes::withView);
        NSWindow& window = *made.back()->window();
        shown.push_back({window.contentView()->fittingSize(), window.frame(), QSize()});
    }
    for (std::size_t index = 0; index < made.size(); ++index) {
        SCOPED_TRACE(index == 0 ? "made with the view" : "made on the result");
        DocumentViewController& document = *made[index]->documentViewController();
        NSWindow& window = *made[index]->window();
        window.setContentSize(contentSize);
        window.makeKeyAndOrderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
        ASSERT_TRUE(waitUntilShown(document));
        ASSERT_TRUE(document.hasPanes());
        EXPECT_EQ(window.firstResponder(), document.xibPreviewView().qor_textView());
        NSSplitView& split = document.splitViewController()->splitView();
        EXPECT_EQ(split.autosaveName(), document.splitViewController()->splitViewAutosaveName());
        shown[index].minimum = window.qtWidget()->window()->minimumSize();
        shown[index].divider = split.positionOfDividerAtIndex(0);
        window.close();
    }
    EXPECT_EQ(shown[1].fitting, shown[0].fitting);
    EXPECT_EQ(shown[1].frame, shown[0].frame);
    EXPECT_EQ(shown[1].minimum, shown[0].minimum);
    EXPECT_EQ(shown[1].divider, shown[0].divider);

    auto broken = qo::make<DocumentWindowController>(URL::fileURLWithPath(write("Broken.storyboard", "<document><scenes>")),
                                                     Panes::onResult);
    controllers.push_back(broken);
    DocumentViewController& document = *broken->documentViewController();
    NSWindow& window = *broken->window();
    window.setContentSize(contentSize);
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(waitForResult(document));
    EXPECT_TRUE(document.loadingView().errorLabel().QWidget::isVisible());
    EXPECT_FALSE(document.hasPanes());
    EXPECT_TRUE(document.contentView().subviews().empty());
    EXPECT_EQ(window.qtWidget()->window()->minimumSize(), shown[0].minimum);
}

TEST_F(DocumentWindowTest, DocumentCommandsAreEnabledOnlyWhileTheDocumentIsShownProcessed)
{
    NSApplication::shared().setMainMenu(mainMenu);
    const std::vector<bool> enabled(5, true), disabled(5, false);
    struct Case {
        const char* name;
        std::string contents;
        bool processed;
    } cases[] = {
        {"Good.storyboard", storyboard(), true},
        {"Broken.storyboard", "<document><scenes>", false},
        {"Watch.storyboard", watchStoryboard(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing has run the main queue yet: the document is loading.
        DocumentWindowController& controller = open(write(c.name, c.contents), nullptr, false);
        DocumentViewController& document = *controller.documentViewController();
        controller.window()->makeFirstResponder(document.xibPreviewView().qor_textView());
        EXPECT_TRUE(document.contentView().isHidden());
        EXPECT_EQ(documentItemsEnabled(), disabled) << "while it loads";
        ASSERT_TRUE(waitForResult(document));
        EXPECT_EQ(documentItemsEnabled(), c.processed ? enabled : disabled);
        EXPECT_EQ(document.contentView().isHidden(), !c.processed);
        controller.window()->close();
    }
}

TEST_F(DocumentWindowTest, AReloadKeepsTheContentAndTheOldFilesUntilTheNewResult)
{
    NSApplication::shared().setMainMenu(mainMenu);
    const std::string path = write("Reloaded.storyboard", storyboard());
    DocumentWindowController& controller = open(path);
    DocumentViewController& document = *controller.documentViewController();
    controller.window()->makeFirstResponder(document.xibPreviewView().qor_textView());
    ASSERT_TRUE(waitUntilShown(document));
    const std::vector<GeneratorFile> before = document.filesViewController().files();
    ASSERT_EQ(before.size(), 1u);

    std::ofstream(path) << storyboard(true);
    test::TestLogCapture capture;
    ASSERT_TRUE(NSApplication::shared().sendAction("reloadDocument", nullptr, nullptr));
    const auto logged = capture.messages("App");
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Will reload document."), logged.end());
    EXPECT_FALSE(document.contentView().isHidden()) << "the content stays visible under the overlay";
    EXPECT_EQ(document.loadingView().superview(), document.view());
    EXPECT_EQ(document.filesViewController().files().size(), 1u) << "the old files until the new result";
    EXPECT_EQ(documentItemsEnabled(), std::vector<bool>(5, false));

    ASSERT_TRUE(waitUntilShown(document));
    EXPECT_EQ(document.filesViewController().files().size(), 2u);
    EXPECT_EQ(documentItemsEnabled(), std::vector<bool>(5, true));
}

TEST_F(DocumentWindowTest, TheFontSizeAndHighlightingCommandsChangeTheSettings)
{
    DocumentWindowController& controller = open(write("Commands.storyboard", storyboard()));
    DocumentViewController& document = *controller.documentViewController();
    ASSERT_TRUE(waitUntilShown(document));
    UISettings settings;
    settings.resetFontSize();
    const CGFloat standard = settings.fontSize();
    document.tryToPerform("fontSizeIncrease", nullptr);
    EXPECT_GT(settings.fontSize(), standard);
    document.tryToPerform("fontSizeDecrease", nullptr);
    document.tryToPerform("fontSizeDecrease", nullptr);
    EXPECT_LT(settings.fontSize(), standard);
    document.tryToPerform("fontSizeReset", nullptr);
    EXPECT_EQ(settings.fontSize(), standard);

    document.tryToPerform("toggleDocumentHighlighting", nullptr);
    EXPECT_TRUE(AppSettings::shared()->shouldHighlightDocument());
    document.tryToPerform("toggleDocumentHighlighting", nullptr);
    EXPECT_FALSE(AppSettings::shared()->shouldHighlightDocument());
}

TEST_F(DocumentWindowTest, WithTheFocusInEitherPaneTheViewMenuAndItsKeysChangeTheFontSizeOfThePreviews)
{
    NSApplication::shared().setMainMenu(mainMenu);
    UISettings settings;
    settings.resetFontSize();
    const CGFloat standard = settings.fontSize();
    DocumentWindowController& controller = open(write("Keys.storyboard", storyboard()));
    DocumentViewController& document = *controller.documentViewController();
    ASSERT_TRUE(waitUntilShown(document));
    SwiftPreviewView* swift = document.filesTabViewController().previewView(0);
    ASSERT_NE(swift, nullptr);
    QApplication::setActiveWindow(controller.window()->qtWidget());
    // The size the previews show, once the new theme has reached them.
    auto shownSize = [](qo::QORSourceCodeScrollView& pane) -> CGFloat {
        const NSTextStorage& storage = *pane.qor_textStack().textStorage();
        if (storage.length() == 0) return 0;
        const Any* font = storage.attributesAtIndex(0).find(NSFontAttributeName);
        const std::optional<NSFont> shown = font ? font->as<NSFont>() : std::nullopt;
        return shown ? shown->pointSize() : 0;
    };
    auto previewsShow = [&](CGFloat size) -> ::testing::AssertionResult {
        if (QTest::qWaitFor([&] { return shownSize(document.xibPreviewView()) == size && shownSize(*swift) == size; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the XML shows " << shownSize(document.xibPreviewView()) << ", the Swift "
                                             << shownSize(*swift) << ", not " << size;
    };

    // The code's font follows the setting point for point (a little smaller than it).
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownSize(document.xibPreviewView()) > 0 && shownSize(*swift) > 0; }));
    const CGFloat shown = shownSize(document.xibPreviewView());
    ASSERT_EQ(shownSize(*swift), shown);

    struct Case {
        const char* name;
        qo::QORSourceCodeScrollView* pane;
    };
    for (const Case& c : {Case{"the XML pane", &document.xibPreviewView()}, Case{"a Swift pane", swift}}) {
        SCOPED_TRACE(c.name);
        // A click in the text, as the window system delivers it.
        QTextEdit& edit = *c.pane->qor_textView()->qtTextEdit();
        testsupport::clickInWindow(*edit.viewport(), QPoint(30, 8));
        EXPECT_EQ(controller.window()->firstResponder(), c.pane->qor_textView());
        EXPECT_EQ(documentItemsEnabled(), std::vector<bool>(5, true));

        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(settings.fontSize(), standard + 1);
        EXPECT_TRUE(previewsShow(shown + 1));
        QTest::keyClick(focused, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(focused, Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(settings.fontSize(), standard - 1);
        EXPECT_TRUE(previewsShow(shown - 1));
        QTest::keyClick(focused, Qt::Key_0, Qt::ControlModifier);
        EXPECT_EQ(settings.fontSize(), standard);
        EXPECT_TRUE(previewsShow(shown));
        // And from the menu: the highlighting toggle, twice.
        ASSERT_TRUE(NSApplication::shared().sendAction("toggleDocumentHighlighting", nullptr, nullptr));
        EXPECT_TRUE(AppSettings::shared()->shouldHighlightDocument());
        ASSERT_TRUE(NSApplication::shared().sendAction("toggleDocumentHighlighting", nullptr, nullptr));
        EXPECT_FALSE(AppSettings::shared()->shouldHighlightDocument());
    }
    NSApplication::shared().setMainMenu(nullptr);
}

// Once the window shows, its XML pane is the first responder: the document's keys work before any click.
TEST_F(DocumentWindowTest, TheDocumentsKeysWorkBeforeAnyClick)
{
    NSApplication::shared().setMainMenu(mainMenu);
    UISettings settings;
    settings.resetFontSize();
    const CGFloat standard = settings.fontSize();
    DocumentWindowController& controller = open(write("Untouched.storyboard", storyboard()));
    DocumentViewController& document = *controller.documentViewController();
    EXPECT_EQ(controller.window()->firstResponder(), document.xibPreviewView().qor_textView());
    ASSERT_TRUE(waitUntilShown(document));
    EXPECT_EQ(documentItemsEnabled(), std::vector<bool>(5, true));
    QApplication::setActiveWindow(controller.window()->qtWidget()->window());
    QWidget* focused = QApplication::focusWidget();
    QWidget* keyboard = focused ? focused : controller.window()->qtWidget();

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CGFloat size;
    } keys[] = {
        {Qt::Key_Minus, Qt::ControlModifier, standard - 1},
        // "=" is the key of "+".
        {Qt::Key_Equal, Qt::ControlModifier, standard},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, standard + 1},
        {Qt::Key_0, Qt::ControlModifier, standard},
    };
    for (const auto& key : keys) {
        QTest::keyClick(keyboard, key.key, key.modifiers);
        EXPECT_EQ(settings.fontSize(), key.size) << "after Qt key " << key.key;
    }
    test::TestLogCapture capture;
    QTest::keyClick(keyboard, Qt::Key_R, Qt::ControlModifier);
    const auto logged = capture.messages("App");
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Will reload document."), logged.end());
    ASSERT_TRUE(waitUntilShown(document));
    NSApplication::shared().setMainMenu(nullptr);
}

// "XML only" gives the XML pane the whole split view, its text filling it; the middle button brings both back.
TEST_F(DocumentWindowTest, APaneButtonMakesOnePaneFillTheWindowAndTheMiddleOneBringsBothBack)
{
    DocumentWindowController& controller = open(write("Panes.storyboard", storyboard()));
    DocumentViewController& document = *controller.documentViewController();
    ASSERT_TRUE(waitUntilShown(document));
    NSSplitView& split = document.splitViewController()->splitView();
    NSView& xml = document.xibPreviewView();
    NSView& files = *document.filesViewController().view();
    DocumentStatusBarWindowLayoutView& buttons = document.statusBarView().windowLayoutView();
    // Pressed as a user does, then the 0.15 s of the pane's animation.
    auto press = [](qo::Button& button) {
        QAbstractButton* qt = button.qtButton();
        testsupport::clickInWindow(*qt, qt->rect().center());
        QTest::qWait(300);
    };
    const struct {
        const char* name;
        qo::Button& button;
        NSView& filling;
        NSView& collapsed;
    } cases[] = {
        {"XML only", buttons.revealTopViewButton(), xml, files},
        {"Swift only", buttons.revealBottomViewButton(), files, xml},
    };
    // The pane's animation runs as it does for a user, its frames placed step by step.
    NSAnimationContext::setFinishesAnimationsImmediately(false);
    QWidget& splitWidget = split;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        press(c.button);
        // The pane, and its scroll view's clip view, take the split view's whole height on screen but for the
        // divider.
        const int divider = int(std::ceil(split.dividerThickness()));
        QWidget& pane = c.filling;
        const QRect paneInSplit(pane.mapTo(&splitWidget, QPoint(0, 0)), pane.size());
        EXPECT_FALSE(c.filling.QWidget::isHidden());
        EXPECT_LE(paneInSplit.top(), divider);
        EXPECT_GE(paneInSplit.height(), splitWidget.height() - divider);
        EXPECT_EQ(paneInSplit.width(), splitWidget.width());
        auto* scroll = dynamic_cast<NSScrollView*>(&c.filling);
        if (!scroll) scroll = dynamic_cast<NSScrollView*>(c.filling.subviews().empty() ? nullptr : c.filling.subviews().front());
        if (scroll) {
            QWidget& clip = *scroll->contentView();
            const QRect onScreen(clip.mapTo(&splitWidget, QPoint(0, 0)), clip.size());
            EXPECT_LE(onScreen.top(), divider) << "the clip view starts at the top";
            EXPECT_GE(onScreen.height(), splitWidget.height() - 20) << "and reaches the bottom but for a scroller";
        }
        if (&c.filling == &xml) test::grabToArtifact(*controller.window()->contentView(), "document-window-xml-only.png");
        // Back to both, the divider in the middle.
        press(c.button);
        EXPECT_FALSE(split.isSubviewCollapsed(&c.collapsed));
        press(buttons.resetButton());
        EXPECT_NEAR(split.positionOfDividerAtIndex(0), split.bounds().size.height / 2, 1);
    }
    NSAnimationContext::setFinishesAnimationsImmediately(true);
}

// The window never gets smaller than its panes and status bar allow, and no resize breaks a constraint.
TEST_F(DocumentWindowTest, AResizeStopsAtTheSmallestSizeThePanesAllowWithoutAConflict)
{
    std::vector<std::string> conflicts;
    LayoutLogHandler previous = setLayoutLogHandler([&](std::string_view line) { conflicts.emplace_back(line); });
    DocumentWindowController& controller = open(write("Small.storyboard", storyboard()));
    DocumentViewController& document = *controller.documentViewController();
    ASSERT_TRUE(waitUntilShown(document));
    NSWindow& window = *controller.window();
    QWidget& host = *window.qtWidget()->window();
    host.resize(400, 300);
    EXPECT_EQ(host.size(), host.minimumSize());
    const CGSize content = window.contentView()->frame().size;
    EXPECT_GE(content.width, 600) << "the panes' least width";
    EXPECT_GT(content.height, 300);
    window.setFrame(CGRect(window.frame().origin, CGSize(400, 300)));
    EXPECT_EQ(window.contentView()->frame().size, content);
    NSView& tabs = *document.filesTabViewController().view();
    EXPECT_TRUE(tabs.QWidget::isVisible()) << "the file tabs stay";
    EXPECT_GT(tabs.frame().size.height, 0);
    EXPECT_TRUE(conflicts.empty()) << conflicts.size() << " conflicts, the first: " << conflicts.front();
    setLayoutLogHandler(std::move(previous));
}

// A document of the old format, or a file that is not text, says in the failure view what is wrong; the
// error listed for a report is still the reader's own.
TEST_F(DocumentWindowTest, TheFailureViewSaysWhyAnOldFormatOrBinaryFileCannotBeRead)
{
    const struct {
        const char* name;
        std::string shown;
        std::string listed;
    } cases[] = {
        {"OldFormat.xib",
         "The document is in the old Interface Builder 3 format, which cannot be converted: open it in Xcode and "
         "save it to update its format.",
         "Unexpected node \"archive\" for \"document\"."},
        {"NotText.xib", "The file is not UTF-8 text, so it is not an Interface Builder document.",
         "Unable to encode data to string using encoding Unicode (UTF-8)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentWindowController& controller = open(std::string(ONDRIX_SOURCE_DIR "/OndrixApp/Tests/Fixtures/") + c.name);
        DocumentViewController& document = *controller.documentViewController();
        ASSERT_TRUE(waitForResult(document));
        EXPECT_EQ(document.loadingView().errorLabel().stringValue(), c.shown);
        EXPECT_TRUE(document.loadingView().errorLabel().QWidget::isVisible());
        ASSERT_EQ(document.model()->errors().value().size(), 1u);
        EXPECT_NE(document.model()->errors().value().front().message().find(c.listed), std::string::npos);
        test::grabToArtifact(*controller.window()->contentView(), std::string("document-window-failure-") + c.name + ".png");
        controller.window()->close();
    }
}

// A file dragged from another program over the document finds no destination there: it is refused and the XML
// keeps its selection.
TEST_F(DocumentWindowTest, ADropFromAnotherProgramIsRefusedAndSelectsNothing)
{
    DocumentWindowController& controller = open(write("Dropped.storyboard", storyboard()));
    DocumentViewController& document = *controller.documentViewController();
    ASSERT_TRUE(waitUntilShown(document));
    QMimeData data;
    const QUrl other = QUrl::fromLocalFile(QString::fromStdString(write("Other.storyboard", storyboard())));
    data.setUrls({other});
    data.setText(other.toString());
    qo::QORSourceCodeTextView& xml = *document.xibPreviewView().qor_textView();
    const NSRange selected = xml.selectedRange();
    QWidget& top = *controller.window()->qtWidget()->window();
    const QPoint start = xml.qtTextEdit()->viewport()->mapTo(&top, QPoint(10, 5));
    SyntheticDrag drag(&data);
    bool taken = false;
    for (int step = 0; step < 6; ++step) taken = drag.moveTo(top, start + QPoint(40 * step, 12 * step)) || taken;
    EXPECT_FALSE(taken);
    EXPECT_EQ(drag.drop(), Qt::IgnoreAction);
    EXPECT_EQ(xml.selectedRange(), selected);
    EXPECT_EQ(controllers.size(), 1u) << "nothing opened";
}

TEST_F(DocumentWindowTest, TheReportButtonOpensOneFloatingReportWindowAndACompletedReportClosesAFailedDocument)
{
    for (bool completes : {false, true}) {
        SCOPED_TRACE(completes ? "completed" : "cancelled");
        std::vector<Event> events;
        DocumentWindowController& controller = open(write("Failed.storyboard", "<document><scenes>"), &events);
        DocumentViewController& document = *controller.documentViewController();
        ASSERT_TRUE(waitForResult(document));
        DocumentLoadingView& overlay = document.loadingView();
        ASSERT_FALSE(overlay.errorButton().isHidden());

        qtButton(overlay.errorButton())->click();
        std::shared_ptr<ReportWindow> report = document.reportWindow();
        ASSERT_NE(report, nullptr);
        qtButton(overlay.errorButton())->click();
        EXPECT_EQ(document.reportWindow(), report) << "the second press only brings it forward";
        int reportWindows = 0;
        for (const auto& window : NSApplication::shared().windows())
            if (dynamic_cast<ReportWindow*>(window) && window->isVisible()) ++reportWindows;
        EXPECT_EQ(reportWindows, 1);
        EXPECT_EQ(report->level(), NSWindow::Level::floating);
        EXPECT_FALSE(report->isReleasedWhenClosed());
        EXPECT_TRUE(report->isKeyWindow());
        EXPECT_EQ(report->viewController()->model()->errors().size(), 1u) << "the document's error list";

        ReportViewController& content = *report->viewController();
        // Sending ends as the report service answers.
        if (completes) content.model()->onCompleted().fire();
        else qtButton(content.closeButton())->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !document.reportWindow(); }, 10000));
        EXPECT_FALSE(report->isVisible());
        report.reset();
        QTest::qWait(10);
        EXPECT_EQ(controller.window()->isVisible(), !completes);
        EXPECT_EQ(events == std::vector<Event>{Event::close} || (events.size() > 1 && events.back() == Event::close),
                  completes)
            << "the document window closes through its usual path";
        // A window left open hears on, as the next round's becomes its tab: not into this round's list.
        controller.eventHandler = nullptr;
    }
}

// The application object of these tests has no report service: Submit in the report of a document that could not be
// read sends nothing. The report window stays with its errors and the attachment ticked and says why; the
// document's window stays open; the log has one warning line and no error line.
TEST_F(DocumentWindowTest, WithoutAServiceSubmittingAReportKeepsTheReportAndTheDocumentOpen)
{
    std::vector<Event> events;
    DocumentWindowController& controller = open(write("Unread.storyboard", "<document><scenes>"), &events);
    DocumentViewController& document = *controller.documentViewController();
    ASSERT_TRUE(waitForResult(document));
    qtButton(document.loadingView().errorButton())->click();
    std::shared_ptr<ReportWindow> report = document.reportWindow();
    ASSERT_NE(report, nullptr);
    ReportViewController& content = *report->viewController();

    test::TestLogCapture capture;
    ::testing::internal::CaptureStdout();
    qtButton(content.continueButton())->click();
    QMessageBox* alert = nullptr;
    bool shown = QTest::qWaitFor([&] { return (alert = report->qtWidget()->findChild<QMessageBox*>()) != nullptr; }, 5000);
    QTest::qWait(50);
    std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(shown);
    EXPECT_NE(alert->text().indexOf("The report was not sent: no report service is configured, so nothing left this "
                                    "computer."),
              -1)
        << alert->text().toStdString();
    test::grabToArtifact(*report->contentView(), "ReportWindow-no-service.png");
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(document.reportWindow(), report);
    EXPECT_NE(test::viewWithID(*report->contentView(), "REV-0"), nullptr) << "the errors are still listed";
    EXPECT_TRUE(content.model()->shouldAttachFile());
    EXPECT_TRUE(content.attachmentsCheckbox().isChecked());
    EXPECT_TRUE(content.continueButton().isEnabled());
    EXPECT_FALSE(content.progressIndicator().isAnimating());
    EXPECT_TRUE(controller.window()->isVisible());
    EXPECT_EQ(std::count(events.begin(), events.end(), Event::close), 0);
    std::vector<std::string> warnings;
    for (const auto& line : capture.lines())
        if (line.level == qo::LogLevel::warn) warnings.push_back(line.message);
    EXPECT_EQ(warnings, std::vector<std::string>{"The report was not sent: no report service is configured."});
    EXPECT_EQ(printed.find("[E]"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("completed"), std::string::npos) << printed;
    alert->close();
}

TEST_F(DocumentWindowTest, ACompletedReportLeavesAProcessedDocumentOpen)
{
    DocumentWindowController& controller = open(write("Processed.storyboard", storyboard()));
    DocumentViewController& document = *controller.documentViewController();
    ASSERT_TRUE(waitUntilShown(document));
    document.showReport();
    std::shared_ptr<ReportWindow> report = document.reportWindow();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->viewController()->model()->data()) << "the document's bytes go with the report";
    // The report window tells that the report was sent.
    report->onClose().fire(true);
    report->close();
    EXPECT_EQ(document.reportWindow(), nullptr);
    QTest::qWait(10);
    EXPECT_TRUE(controller.window()->isVisible());
}

TEST_F(DocumentWindowTest, AnAttributeWithoutGeneratedLinesHighlightsTheElementsLines)
{
    DocumentWindowController& controller = open(write("Highlight.storyboard", storyboard()));
    DocumentViewController& document = *controller.documentViewController();
    ASSERT_TRUE(waitUntilShown(document));
    const std::string xmlText = storyboard();
    std::shared_ptr<qo::Node> subview =
        document.model()->generationSource()->document->node()->nodeAt(NSInteger(xmlText.find("id=\"v2\"")));
    ASSERT_NE(subview, nullptr);
    SwiftPreviewView& swift = *document.filesTabViewController().previewView(0);
    qo::QORSourceCodeTextView& text = *swift.qor_textView();
    ASSERT_TRUE(text.highlightedLinesRects().empty());
    const XibPreviewView::EventHandler& relay = document.xibPreviewView().eventHandler();
    ASSERT_TRUE(relay);

    // The whole node, for the lines to compare with.
    relay(XibPreviewView::Event::highlight({subview}));
    const auto nodeLines = text.highlightedLinesRects();
    ASSERT_FALSE(nodeLines.empty());
    relay(XibPreviewView::Event::highlight({}));

    test::TestLogCapture capture;
    relay(XibPreviewView::Event::highlightAttribute(subview, "contentMode"));
    EXPECT_EQ(text.highlightedLinesRects(), nodeLines) << "no line carries contentMode: the element's lines";
    const auto located = nodeLists(capture);
    ASSERT_EQ(located.size(), 1u);
    EXPECT_NE(located.front(), "[]");

    // An attribute that has its own lines highlights only them, and nothing is logged.
    relay(XibPreviewView::Event::highlight({}));
    test::TestLogCapture attributeCapture;
    relay(XibPreviewView::Event::highlightAttribute(subview, "alpha"));
    EXPECT_FALSE(text.highlightedLinesRects().empty());
    EXPECT_LT(text.highlightedLinesRects().size(), nodeLines.size());
    EXPECT_TRUE(nodeLists(attributeCapture).empty());
}

TEST_F(DocumentWindowTest, WithoutASavedFrameTheWindowFillsTheVisibleFrameLessTheInsetsCentredAndTitledWithTheFile)
{
    const std::string path = write("Main.storyboard", storyboard());
    auto controller = qo::make<DocumentWindowController>(URL::fileURLWithPath(path));
    controllers.push_back(controller);
    NSWindow& window = *controller->window();
    const CGRect visible = window.screen()->visibleFrame();
    const CGRect frame = window.frame();
    // The default offscreen screen less the insets is narrower than the panes need: the window keeps their
    // smallest width, and takes the inset height.
    const CGSize inset = visible.insetBy(120, 40).size;
    const CGSize minimum = window.contentView()->fittingSize();
    ASSERT_GT(minimum.width, inset.width);
    EXPECT_GE(frame.size.width, minimum.width);
    EXPECT_LE(frame.size.width, std::ceil(minimum.width) + 2) << "grown about its centre by whole points";
    EXPECT_EQ(frame.size.height, inset.height);
    // Centring places the content rectangle.
    const CGRect content = window.contentRectForFrameRect(frame);
    EXPECT_NEAR(content.midX(), visible.midX(), 1);
    EXPECT_NEAR(content.midY(), visible.midY(), 1);
    EXPECT_EQ(window.title(), "Main.storyboard");
    EXPECT_EQ(window.representedFilename(), path);
    EXPECT_EQ(window.tabbingMode(), NSWindow::TabbingMode::preferred);
    EXPECT_FALSE(controller->shouldCascadeWindows());
    EXPECT_EQ(controller->frameAutosaveName(), "qor-restoration@document");
    EXPECT_EQ(window.frameAutosaveName(), "qor-restoration@document");
    EXPECT_EQ(window.contentViewController(), controller->documentViewController());
    EXPECT_EQ(window.delegate(), controller.get());

    // The frame a window saved is the next window's size; it is centred all the same.
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    window.setFrame(CGRect(visible.origin.x + 10, visible.origin.y + 10, 700, 500));
    window.close();
    auto next = qo::make<DocumentWindowController>(URL::fileURLWithPath(write("Other.xib", storyboard())));
    controllers.push_back(next);
    EXPECT_EQ(next->window()->frame().size, CGSize(700, 500));
    EXPECT_NEAR(next->window()->contentRectForFrameRect(next->window()->frame()).midX(), visible.midX(), 1);
    EXPECT_EQ(next->window()->title(), "Other.xib");
}

TEST_F(DocumentWindowTest, ClosingGivesExactlyOneCloseEventAndKeyChangesBecomeAndResignKey)
{
    enum class How { performClose, windowManager, documentOnClose };
    std::vector<Event> events;
    for (How how : {How::performClose, How::windowManager, How::documentOnClose}) {
        SCOPED_TRACE(int(how));
        events.clear();
        DocumentWindowController& controller = open(write("Closing.storyboard", storyboard()), &events);
        EXPECT_EQ(events, std::vector<Event>{Event::becomeKey});
        NSWindow other(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
        other.makeKeyAndOrderFront();
        EXPECT_EQ(events, (std::vector<Event>{Event::becomeKey, Event::resignKey}));
        controller.window()->makeKeyAndOrderFront();
        other.close();
        events.clear();

        switch (how) {
        case How::performClose: controller.window()->performClose(); break;
        case How::windowManager: {
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            QCoreApplication::sendEvent(controller.window()->qtWidget()->windowHandle(), &close);
            break;
        }
        case How::documentOnClose: controller.documentViewController()->onClose().fire(); break;
        }
        EXPECT_FALSE(controller.window()->isVisible());
        EXPECT_EQ(std::count(events.begin(), events.end(), Event::close), 1);
        EXPECT_EQ(events.front(), Event::close);
    }
}

}  // namespace
}  // namespace ondrix

