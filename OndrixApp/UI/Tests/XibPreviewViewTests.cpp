#include "OndrixAppUI/Preview/Xib/XibPreviewView.h"

#include "DocumentViewTest.h"
#include "PixelTesting.h"

#include "OndrixAppUI/Preview/ColorThemeDataSource.h"
#include "OndrixAppUI/Preview/TextViewController.h"

#include "OndrixApp/App.h"
#include "OndrixApp/Settings/Persisted/AppSettings.h"
#include "OndrixApp/State.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include "vynFoundationTypes/QORTransformer.h"
#include "vynFoundationTypes/TagNode.h"
#include "vynTextTheming/SystemColorTheme.h"
#include "vynTextUI/QORSourceViewLayoutManagerDelegate.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include "AppKit/NSFont.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace ondrix {
namespace {

using Event = XibPreviewView::Event;

// The view's contentMode is a default value; the button's title is the attribute the caret lands in.
const std::string document = R"(<?xml version="1.0" encoding="UTF-8"?>
<document type="com.apple.InterfaceBuilder3.CocoaTouch.XIB" version="3.0" toolsVersion="21701" targetRuntime="iOS.CocoaTouch">
    <objects>
        <view contentMode="scaleToFill" id="v">
            <rect key="frame" x="0.0" y="0.0" width="320" height="480"/>
            <subviews>
                <button title="Done" id="b"/>
            </subviews>
        </view>
    </objects>
</document>
)";

std::shared_ptr<DocumentElement> parsed(const std::string& text)
{
    return DocumentElement::make(qo::QORTransformer(Data(text)).transform());
}

NSInteger offsetOf(const std::string& text, const std::string& snippet)
{
    auto at = text.find(snippet);
    EXPECT_NE(at, std::string::npos) << snippet;
    return NSInteger(at);
}

// A window whose content is a text view controller over an XML preview; the events the preview sends.
class XibPreviewViewTest : public test::DocumentViewTest {
protected:
    void SetUp() override
    {
        DocumentViewTest::SetUp();
        AppSettings::shared()->setShouldHighlightDocument(false);
        window.setContentSize({640, 260});
        auto made = qo::make<XibPreviewView>();
        view = made.get();
        view->setEventHandler([this](const Event& event) { events.push_back(event); });
        controller = std::make_shared<TextViewController>(std::move(made));
        NSView& root = *controller->view();
        root.setFrame(content().bounds());
        content().addSubview(&root);
        content().layoutSubtreeIfNeeded();
    }
    void TearDown() override
    {
        if (view->popover()->isShown()) view->popover()->close();
        controller->view()->removeFromSuperview();
        controller.reset();
        AppSettings::shared()->setShouldHighlightDocument(false);
        DocumentViewTest::TearDown();
    }

    void load(const std::string& text = document)
    {
        view->process(Data(text), parsed(text));
        content().layoutSubtreeIfNeeded();
    }
    qo::QORSourceCodeTextView& text() { return *view->qor_textView(); }
    // The box of the characters in the text view.
    CGRect box(NSRange range)
    {
        CGPoint origin = text().textContainerOrigin();
        return text().layoutManager()->boundingRectForGlyphRange(range, *text().textContainer()).offsetBy(origin.x, origin.y);
    }
    // A point of the text view in its editor's viewport.
    QPoint inViewport(CGPoint point)
    {
        CGPoint origin = text().visibleRect().origin;
        return QPoint(int(std::lround(point.x - origin.x)), int(std::lround(point.y - origin.y)));
    }
    void click(CGPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(text().qtTextEdit()->viewport(), Qt::LeftButton, modifiers, inViewport(point));
    }
    // Left of the character's middle, so the caret goes before it.
    void clickBefore(NSInteger offset, Qt::KeyboardModifiers modifiers = {})
    {
        CGRect character = box({offset, 1});
        click(CGPoint(character.minX() + character.size.width / 4, character.midY()), modifiers);
    }
    // The node that starts at the text.
    std::shared_ptr<qo::Node> nodeAt(const std::string& snippet)
    {
        const NSInteger at = offsetOf(view->model()->string(), snippet);
        for (const auto& node : view->model()->tree().node.node->allNodes())
            if (node->locationStart().start == at) return node;
        ADD_FAILURE() << snippet;
        return nullptr;
    }
    // A pixel of the grab under a point of the text view.
    static QColor pixel(const QImage& image, NSView& grabbed, NSView& from, CGPoint point)
    {
        CGPoint at = from.convertPointToView(point, &grabbed);
        if (!grabbed.isFlipped()) at.y = grabbed.bounds().size.height - at.y;
        return image.pixelColor(int(at.x), int(at.y));
    }

    XibPreviewView* view = nullptr;
    std::shared_ptr<TextViewController> controller;
    std::vector<Event> events;
};

using test::areaIn;
using test::countNear;
using test::over;

TEST_F(XibPreviewViewTest, ADefaultAttributeIsUnderlinedUntilHighlightingSwapsTheUnderlineForABackground)
{
    load();
    const std::string& t = view->model()->string();
    EXPECT_EQ(view->layoutManagerDelegate().dataSource(), view->model()->builder().get());
    const NSInteger attribute = offsetOf(t, "contentMode=\"scaleToFill\"");
    const CGRect marked = box({attribute, NSInteger(std::strlen("contentMode=\"scaleToFill\""))});
    // Above the "=": no glyph, only what is behind the text.
    const CGRect equals = box({attribute + 11, 1});
    const CGPoint behind(equals.minX() + 1, equals.minY() + 1);
    const CGRect indent = box({offsetOf(t, "<view") - 2, 1});
    // The dots run along the bottom of the line, below these letters, which have no descenders.
    const CGRect band(marked.minX(), marked.maxY() - 4, marked.size.width, 4);

    XibPreviewBuilder& builder = *view->model()->builder();
    using Delegate = qo::QORSourceViewLayoutManagerDelegate;
    const NSColor::Ptr dots = *builder.underlineColorForAttributeWithName(Delegate::normalMarkKey, Any(1)).as<NSColor::Ptr>();
    const NSColor::Ptr fill = *builder.backgroundColorForAttributeWithName(Delegate::highlightedMarkKey, Any(1)).as<NSColor::Ptr>();

    NSView& root = *controller->view();
    test::TestLogCapture capture;
    for (bool highlighted : {false, true}) {
        SCOPED_TRACE(highlighted ? "highlighted" : "underlined");
        AppSettings::shared()->setShouldHighlightDocument(highlighted);
        QImage image = grabToArtifact(root, highlighted ? "xml-preview-default-background.png" : "xml-preview-default-underline.png");
        const QColor plain = pixel(image, root, text(), CGPoint(indent.minX() + 1, indent.minY() + 1));
        const QColor underline = over(dots, plain);
        const int dotted = countNear(image, areaIn(root, text(), band), underline, 40);
        const QColor back = pixel(image, root, text(), behind);
        if (highlighted) {
            EXPECT_EQ(dotted, 0) << "no underline";
            EXPECT_EQ(countNear(image, QRect(0, 0, 1, 1).translated(areaIn(root, text(), CGRect(behind, CGSize())).topLeft()),
                                over(fill, plain), 12), 1)
                << "a translucent background: " << back.name().toStdString();
        } else {
            EXPECT_GE(dotted, 10) << "a dotted underline in " << underline.name().toStdString();
            EXPECT_EQ(back, plain) << "no background";
        }
    }
    for (const auto& message : capture.messages("App")) EXPECT_FALSE(message.starts_with("Will rebuild Xib attributes")) << message;
}

TEST_F(XibPreviewViewTest, ACaretInAValueNamesTheAttributeASelectionTheNodeAndAClickPastTheEndNothing)
{
    window.setContentSize({640, 320});
    content().layoutSubtreeIfNeeded();
    load();
    const std::string& t = view->model()->string();
    const NSInteger value = offsetOf(t, "\"Done\"") + 2;
    const auto button = nodeAt("<button");
    ASSERT_TRUE(button);

    test::TestLogCapture capture;
    clickBefore(value);
    EXPECT_EQ(text().selectedRange(), NSMakeRange(value, 0));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), Event::highlightAttribute(button, "title"));
    EXPECT_EQ(text().highlightedLinesRects().size(), 1u) << "the line band";
    EXPECT_EQ(capture.messages("App").front(), "Selection did changed: {" + std::to_string(value) + ", 0}");

    // Attributes are looked up for a caret only.
    clickBefore(value + 2, Qt::ShiftModifier);
    EXPECT_EQ(text().selectedRange(), NSMakeRange(value, 2));
    EXPECT_EQ(events.back(), Event::highlight({button}));

    const CGRect last = box({NSInteger(t.size()) - 1, 1});
    click(CGPoint(20, last.maxY() + 30));
    EXPECT_EQ(text().selectedRange(), NSMakeRange(NSInteger(t.size()), 0));
    EXPECT_EQ(events.back(), Event::highlight({}));
    EXPECT_TRUE(text().highlightedLinesRects().empty());
}

TEST_F(XibPreviewViewTest, TheInfoButtonOpensThenClosesTheHelpAndTheSettingsButtonOpensTheAppearancePage)
{
    load();
    AppSettings::shared()->setShouldHighlightDocument(true);
    content().layoutSubtreeIfNeeded();
    NSButton& info = view->menuView().infoButton();
    ASSERT_FALSE(info.isHidden()) << "shown while highlighting is on";

    test::TestLogCapture capture;
    info.qtButton()->click();
    NSPopover& popover = *view->popover();
    ASSERT_TRUE(popover.isShown());
    EXPECT_EQ(popover.behavior(), NSPopoverBehavior::transient);
    EXPECT_EQ(popover.contentViewController(), view->infoViewController());
    EXPECT_EQ(view->infoViewController()->infoLabel().stringValue(),
              "Hover cursor over highlighted element to reveal Tooltip with additional information.");
    // On the button's left.
    QRect button(info.mapToGlobal(QPoint(0, 0)), info.QWidget::size());
    QRect shown = popover.contentWindow()->qtWidget()->geometry();
    EXPECT_LE(shown.right(), button.left());
    grabToArtifact(*popover.contentWindow()->contentView(), "xml-preview-info-popover.png");
    // 236 wide, the text wrapped to its width rather than cut.
    qo::Label& label = view->infoViewController()->infoLabel();
    EXPECT_EQ(view->infoViewController()->view()->frame().size.width, 236);
    EXPECT_LE(label.intrinsicContentSize().width, label.frame().size.width);
    EXPECT_GT(label.frame().size.height, 2 * label.font().pointSize());

    info.qtButton()->click();
    EXPECT_FALSE(popover.isShown());
    EXPECT_EQ(capture.messages("App"), (std::vector<std::string>{"Opening Info popover.", "Closing Info popover."}));

    auto& onShowSettings = App::shared().state().onShowSettings();
    auto previous = onShowSettings.callback();
    std::vector<PreferencesPageID> pages;
    onShowSettings.setCallback([&](const PreferencesPageID& page) { pages.push_back(page); });
    view->menuView().settingsButton().qtButton()->click();
    onShowSettings.setCallback(previous);
    EXPECT_EQ(pages, std::vector<PreferencesPageID>{PreferencesPageID::appearance});
    EXPECT_EQ(capture.messages("App").back(), "Opening Xib preferences.");
}

TEST_F(XibPreviewViewTest, BytesThatAreNotUTF8LeaveThePreviousTextAndAreLoggedWithTheFunction)
{
    load();
    const NSString before = view->qor_text();
    const auto builder = view->model()->builder();
    std::string broken = document;
    broken.insert(std::size_t(offsetOf(broken, "Done")), "\xff\xfe");

    test::TestLogCapture capture;
    view->process(Data(broken), parsed(document));
    EXPECT_EQ(view->qor_text(), before);
    EXPECT_EQ(view->model()->builder(), builder) << "the colouring stays";
    EXPECT_EQ(view->model()->string(), document);
    std::vector<std::string> errors;
    for (const auto& line : capture.lines())
        if (line.logger == "App" && line.level == qo::LogLevel::error) errors.push_back(line.message);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors.front().starts_with("process(data:document:): ")) << errors.front();
}

}  // namespace
}  // namespace ondrix

namespace ondrix {
namespace {

TEST_F(XibPreviewViewTest, TheLineBandFollowsItsLineWhenTheFontSizeOrTheWidthChanges)
{
    load();
    const NSInteger value = offsetOf(view->model()->string(), "\"Done\"") + 2;
    clickBefore(value);
    ASSERT_EQ(text().highlightedLinesRects().size(), 1u);
    const CGRect before = text().highlightedLinesRects().front();
    // The band lies over the line of the caret: its fragment, around the characters there.
    auto bandCoversTheLine = [&] {
        const std::vector<CGRect>& bands = text().highlightedLinesRects();
        if (bands.size() != 1) return false;
        const CGPoint origin = text().textContainerOrigin();
        const CGRect line = text().layoutManager()->lineFragmentRectForGlyphAtIndex(value).offsetBy(origin.x, origin.y);
        const CGRect characters = box({value, 1});
        return bands.front() == line && bands.front().minY() <= characters.minY() && characters.maxY() <= bands.front().maxY();
    };
    EXPECT_TRUE(bandCoversTheLine());
    // What a change of the font size setting hands the preview (the application's theme at that size).
    auto showFontSize = [&](CGFloat size) {
        auto theme = std::make_shared<qo::SystemColorTheme>();
        theme->setFontSize(size);
        view->qor_setTheme(std::make_shared<ColorThemeDataSource>(theme));
    };
    const CGFloat standard = NSFont::systemFontSize();

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"font size 18", [&] { showFontSize(18); }},
        {"a narrower pane", [&] {
             window.setContentSize({420, 260});
             content().layoutSubtreeIfNeeded();
         }},
        {"a wider pane", [&] {
             window.setContentSize({900, 260});
             content().layoutSubtreeIfNeeded();
         }},
        {"the size back", [&] { showFontSize(standard); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_TRUE(bandCoversTheLine());
    }
    ASSERT_EQ(text().highlightedLinesRects().size(), 1u);
    EXPECT_EQ(text().highlightedLinesRects().front().minY(), before.minY());
    showFontSize(18);
    ASSERT_EQ(text().highlightedLinesRects().size(), 1u);
    EXPECT_GT(text().highlightedLinesRects().front().minY(), before.minY()) << "the line moved down with the larger text";
    EXPECT_TRUE(bandCoversTheLine());
    grabToArtifact(content(), "xml-preview-band-font-18.png");
}

}  // namespace
}  // namespace ondrix
