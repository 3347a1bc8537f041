// The colours a document window ends with: every attribute run of the XML pane (stored and temporary) and of
// every Swift tab, and the tooltip over every character, against the same entries applied one by one to a plain
// copy of the text, as the source views always applied them, for a corpus document, a 1 MB storyboard made from
// it and one of 200 scenes. However the views apply them, in bulk or part by part, and whenever a tab takes its
// file, the result must be the same.

#include "OndrixAppUI/Document/DocumentWindowController.h"

#include "PixelTesting.h"
#include "ScreenTesting.h"

#include "OndrixAppUI/Preview/FilesTabViewController.h"
#include "OndrixAppUI/Preview/FilesViewController.h"
#include "OndrixAppUI/Preview/TextViewController.h"
#include "OndrixAppUI/Preview/Swift/SwiftPreviewView.h"

#include "OndrixApp/Settings/Persisted/AppSettings.h"

#include "../../../bench/SceneStoryboard.h"
#include "../../../bench/ScaledStoryboard.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSParagraphStyle.h"
#include "AppKitGui/QtTextFormats.h"
#include "AppKitQt/NSAnimationContext.h"
#include "AppKitQt/NSLayoutManager.h"
#include "TestSupport/Corpus.h"
#include "TestSupport/TemporaryDirectory.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ondrix {
namespace {

using Kind = DocumentProcessingModel::PresentationEvent::Kind;
using Attributes = NSAttributedString::Attributes;

const std::string corpusDocument = "rxhanson+Rectangle/Rectangle_Base.lproj_Main.storyboard";

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A value as the text draws it: colours resolved, fonts and paragraph styles by what they set.
std::string describe(const Attributes& attributes, const std::string& key, const Any& value)
{
    if (value.is<NSColor::Ptr>()) {
        const auto color = colorAttribute(attributes, key);
        return color ? color->name(QColor::HexArgb).toStdString() : "no colour";
    }
    if (auto font = value.as<NSFont>())
        return font->familyName() + " " + number(font->pointSize()) + " " + number(double(font->weight()));
    if (key == NSParagraphStyleAttributeName)
        if (auto style = paragraphStyleAttribute(attributes)) return "line spacing " + number(style->lineSpacing());
    if (auto integer = value.intValue()) return std::to_string(*integer);
    if (auto string = value.as<NSString>()) return string->utf8();
    if (const std::string* string = value.stringValue()) return *string;
    return value.typeName();
}

// What a text draws with. Tooltips show on hover, from the text's runs or from the view's own list of them, and
// are compared through the view (expectToolTips).
std::string describe(const Attributes& attributes)
{
    std::vector<std::string> entries;
    for (const auto& [key, value] : attributes)
        if (key != NSToolTipAttributeName) entries.push_back(key + "=" + describe(attributes, key, value));
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const auto& entry : entries) text += entry + ";";
    return text;
}

// Every run of a text: its range and what it draws with, neighbours that draw the same joined.
using Runs = std::vector<std::string>;

class RunsBuilder {
public:
    void add(NSRange run, const Attributes& attributes)
    {
        std::string drawn = describe(attributes);
        if (!runs_.empty() && runs_.back().second == drawn && NSMaxRange(runs_.back().first) == run.location)
            runs_.back().first.length += run.length;
        else
            runs_.push_back({run, std::move(drawn)});
    }
    Runs runs() const
    {
        Runs described;
        for (const auto& [run, drawn] : runs_)
            described.push_back(std::to_string(run.location) + "+" + std::to_string(run.length) + " " + drawn);
        return described;
    }

private:
    std::vector<std::pair<NSRange, std::string>> runs_;
};

Runs runsOf(const NSAttributedString& string)
{
    RunsBuilder runs;
    if (string.length() > 0)
        string.enumerateAttributesInRange({0, string.length()}, [&](const Attributes& attributes, NSRange run, bool&) {
            runs.add(run, attributes);
        });
    return runs.runs();
}

Runs temporaryRunsOf(const NSLayoutManager& layoutManager)
{
    RunsBuilder runs;
    const NSInteger length = layoutManager.textStorage()->length();
    for (NSInteger index = 0; index < length;) {
        NSRange run;
        const Attributes attributes = layoutManager.temporaryAttributesAtCharacterIndex(index, &run);
        run = {index, NSMaxRange(run) - index};
        runs.add(run, attributes);
        index = NSMaxRange(run);
    }
    return runs.runs();
}

// The text coloured as the source view always coloured it: no attributes, then the theme's colour and font over
// all of it, then each entry in turn over its range, then the line spacing over all of it.
NSMutableAttributedString referenceText(const qo::QORSourceCodeScrollView& view, const std::vector<qo::TextStringAttribute>& entries)
{
    NSMutableAttributedString text(view.qor_text());
    const NSRange whole{0, text.length()};
    text.setAttributes({}, whole);
    text.addAttribute(NSForegroundColorAttributeName, view.qor_theme()->textColor(), whole);
    text.addAttribute(NSFontAttributeName, view.qor_theme()->font(), whole);
    for (const auto& entry : entries) entry.applyTo(text);
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setLineSpacing(1.25);
    text.addAttribute(NSParagraphStyleAttributeName, std::shared_ptr<NSParagraphStyle>(style), whole);
    return text;
}

Runs referenceRuns(const qo::QORSourceCodeScrollView& view, const std::vector<qo::TextStringAttribute>& entries)
{
    return runsOf(referenceText(view, entries));
}

std::optional<std::string> toolTipOf(const Attributes& attributes)
{
    const Any* value = attributes.find(NSToolTipAttributeName);
    return value ? NSTextView::toolTipText(*value) : std::nullopt;
}

// The tooltip the view shows over each character, against the one the reference colouring puts there.
void expectToolTips(qo::QORSourceCodeScrollView& view, const std::vector<qo::TextStringAttribute>& entries,
                    const std::string& what)
{
    const NSMutableAttributedString reference = referenceText(view, entries);
    const qo::QORSourceCodeTextView& text = *view.qor_textView();
    NSInteger wrong = 0, first = -1, shown = 0;
    for (NSInteger index = 0; index < reference.length(); ++index) {
        const std::optional<std::string> expected = toolTipOf(reference.attributesAtIndex(index, nullptr));
        if (expected) ++shown;
        if (text.toolTipAtCharacterIndex(index) == expected) continue;
        if (wrong++ == 0) first = index;
    }
    EXPECT_EQ(wrong, 0) << "characters with another tooltip than the reference's in " << what << ", the first at " << first;
    if (what == "the XML pane") {
        EXPECT_GT(shown, 0) << "the XML pane has tooltips";
    }
}

// The status marks as they were always added: each entry in turn over a text without any.
Runs referenceMarks(const NSString& string, const std::vector<qo::TextStringAttribute>& entries)
{
    NSMutableAttributedString text(string);
    for (const auto& entry : entries) entry.applyTo(text);
    return runsOf(text);
}

class DocumentColouringTest : public test::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        NSAnimationContext::setFinishesAnimationsImmediately(true);
        AppSettings::shared()->setShouldHighlightDocument(false);
    }
    void TearDown() override
    {
        if (controller && controller->window()->isVisible()) controller->window()->close();
        controller.reset();
        QTest::qWait(10);
        NSAnimationContext::setFinishesAnimationsImmediately(false);
        ScreenTest::TearDown();
    }

    static std::string corpusText(const std::filesystem::path& corpus)
    {
        return bench::contentsOf((corpus / corpusDocument).string());
    }

    // A document window over the text, shown, once its document has been read and generated and the XML pane,
    // which takes it a turn after the generated files, has its text.
    void showDocument(const std::string& name, const std::string& text)
    {
        controller = qo::make<DocumentWindowController>(URL::fileURLWithPath(directory.writeFile(name, text)));
        controller->window()->setContentSize({900, 640});
        controller->window()->makeKeyAndOrderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()->qtWidget()));
        DocumentViewController& document = *controller->documentViewController();
        ASSERT_TRUE(QTest::qWaitFor([&] { return document.model()->onPresentation().value().kind() == Kind::hide; }, 60000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !document.isXMLPending(); }, 60000));
    }

    // The window over the text, once the document is shown and every pane has taken its colours; each Swift
    // tab is brought on display in turn, as a person looking at it would. Each pane's runs are those of the
    // reference colouring of the same entries, one by one; each tab is labelled with its file's name, in the
    // files' order, and shows the file's text with the colours that a model of its own gives it.
    void expectFinalColours(const std::string& text)
    {
        ASSERT_NO_FATAL_FAILURE(showDocument("Main.storyboard", text));
        DocumentViewController& document = *controller->documentViewController();
        XibPreviewView& xml = document.xibPreviewView();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !xml.qor_isColouring(); }, 60000));

        const Runs xmlRuns = runsOf(*xml.qor_textStack().textStorage());
        EXPECT_GT(xmlRuns.size(), 1000u);
        EXPECT_TRUE(xmlRuns == referenceRuns(xml, xml.model()->builder()->attributes())) << "the XML pane's colours";
        expectToolTips(xml, xml.model()->builder()->attributes(), "the XML pane");
        EXPECT_TRUE(temporaryRunsOf(*xml.qor_textStack().layoutManager()) ==
                    referenceMarks(xml.qor_text(), xml.model()->builder()->customAttributesNormal()))
            << "the XML pane's status marks";

        FilesTabViewController& tabs = document.filesTabViewController();
        const std::vector<GeneratorFile>& files = document.filesViewController().files();
        EXPECT_GT(files.size(), 1u);
        ASSERT_EQ(tabs.tabViewItems().size(), files.size());
        for (long index = 0; index < long(tabs.tabViewItems().size()); ++index) {
            SCOPED_TRACE(index);
            const GeneratorFile& file = files[std::size_t(index)];
            EXPECT_EQ(tabs.tabViewItems()[std::size_t(index)]->label(), file.fileName);
            tabs.setSelectedTabViewItemIndex(index);
            SwiftPreviewView* swift = tabs.previewView(index);
            ASSERT_NE(swift, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !swift->qor_isColouring(); }, 60000));
            EXPECT_EQ(swift->qor_text().utf8(), file.text());
            const Runs runs = runsOf(*swift->qor_textStack().textStorage());
            EXPECT_TRUE(runs == referenceRuns(*swift, swift->model()->attributes())) << "the colours of Swift tab " << index;
            expectToolTips(*swift, swift->model()->attributes(), file.fileName);
            auto own = PreviewModel::make<SwiftPreviewModel>();
            own->load(file.contents());
            EXPECT_TRUE(runs == referenceRuns(*swift, own->buildAttributes())) << "the colours of " << file.fileName;
        }
    }

    testsupport::TemporaryDirectory directory;
    std::shared_ptr<DocumentWindowController> controller;
};

// What each character of the range draws with.
std::vector<std::string> charactersOf(const NSAttributedString& text, NSRange range)
{
    std::vector<std::string> characters;
    for (NSInteger index = range.location; index < NSMaxRange(range); ++index)
        characters.push_back(describe(text.attributesAtIndex(index, nullptr)));
    return characters;
}

TEST_F(DocumentColouringTest, ACorpusDocumentEndsWithTheColoursItsEntriesGiveOneByOne)
{
    ONDRIX_NEED_CORPUS(corpus);
    expectFinalColours(corpusText(corpus));
}

TEST_F(DocumentColouringTest, AOneMegabyteStoryboardEndsWithTheColoursItsEntriesGiveOneByOne)
{
    ONDRIX_NEED_CORPUS(corpus);
    expectFinalColours(bench::scaledDocument(corpusText(corpus), 1024 * 1024));
}

TEST_F(DocumentColouringTest, AStoryboardOfTwoHundredScenesEndsWithTheColoursItsEntriesGiveOneByOne)
{
    expectFinalColours(bench::sceneStoryboard(200));
}

// Of a document of many files, only the tabs a person brings on display make their previews; a click on an
// element of a late scene shows that scene's file, and its tab on the strip, at once.
TEST_F(DocumentColouringTest, ATabNeverShownHasNoTextViewAndAClickInALateSceneShowsItsFile)
{
    const std::string text = bench::sceneStoryboard(200);
    ASSERT_NO_FATAL_FAILURE(showDocument("Scenes.storyboard", text));
    DocumentViewController& document = *controller->documentViewController();
    XibPreviewView& xml = document.xibPreviewView();
    FilesTabViewController& tabs = document.filesTabViewController();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !xml.qor_isColouring() && !tabs.isLoadingTabs(); }, 60000));
    QTest::qWait(200);
    ASSERT_EQ(tabs.tabViewItems().size(), 200u);
    auto unshown = [&] {
        std::vector<long> made;
        for (long index = 0; index < 200; ++index)
            if (tabs.madePreviewView(index) || tabs.tabViewItems()[std::size_t(index)]->viewController()->isViewLoaded())
                made.push_back(index);
        return made;
    };
    EXPECT_EQ(unshown(), std::vector<long>{0}) << "only the tab on display has a preview";

    // A click on the label of scene 150, scrolled into view as a person would.
    const std::size_t element = text.find("id=\"" + bench::sceneID(149, "lb") + "\"");
    ASSERT_NE(element, std::string::npos);
    const NSInteger offset = NSInteger(element) + 4;
    qo::QORSourceCodeTextView& xmlText = *xml.qor_textView();
    xmlText.scrollRangeToVisible({offset, 1});
    QTest::qWait(50);
    NSLayoutManager& layoutManager = *xml.qor_textStack().layoutManager();
    const CGPoint origin = xmlText.textContainerOrigin();
    const CGRect box = layoutManager.boundingRectForGlyphRange({offset, 1}, *xmlText.textContainer()).offsetBy(origin.x, origin.y);
    const CGPoint scrolled = xmlText.visibleRect().origin;
    QTest::mouseClick(xmlText.qtTextEdit()->viewport(), Qt::LeftButton, {},
                      QPoint(int(box.midX() - scrolled.x), int(box.midY() - scrolled.y)));
    ASSERT_EQ(tabs.selectedTabViewItemIndex(), 149);
    EXPECT_EQ(tabs.tabViewItems()[149]->label(), "Scene0150ViewController.swift");
    EXPECT_EQ(unshown(), (std::vector<long>{0, 149})) << "the tabs the search passed stay without a preview";
    SwiftPreviewView* swift = tabs.madePreviewView(149);
    ASSERT_NE(swift, nullptr);
    EXPECT_EQ(swift->qor_text().utf8(), document.filesViewController().files()[149].text());
    EXPECT_FALSE(swift->qor_textView()->highlightedLinesRects().empty()) << "the label's lines are highlighted";
    auto& strip = document.filesViewController().tabBarView().collectionView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip.itemAtIndexPath(NSIndexPath::indexPathForItem(149, 0)) != nullptr; }, 2000))
        << "the strip shows the tab";
    EXPECT_EQ(strip.selectionIndexPaths(), std::set<NSIndexPath>{NSIndexPath::indexPathForItem(149, 0)});
    QTest::qWait(300);
    NSView& content = *controller->window()->contentView();
    const QImage image = test::grabToArtifact(content, "document-window-late-scene-click.png");
    qo::QORSourceCodeTextView& swiftText = *swift->qor_textView();
    const QRect area = test::areaIn(content, swiftText, swiftText.visibleRect());
    const QColor background = test::over(swiftText.backgroundColor(), QColor(Qt::white));
    EXPECT_GT(area.width() * area.height() - test::countNear(image, area, background, 12), 500) << "the file is painted";
}

TEST_F(DocumentColouringTest, WhileALongDocumentIsStillColouredItsVisibleXmlHasItsColoursAndAClickHighlightsTheGeneratedLines)
{
    ONDRIX_NEED_CORPUS(corpus);
    const std::string text = bench::scaledDocument(corpusText(corpus), 1024 * 1024);
    ASSERT_NO_FATAL_FAILURE(showDocument("Long.storyboard", text));
    DocumentViewController& document = *controller->documentViewController();
    XibPreviewView& xml = document.xibPreviewView();
    ASSERT_TRUE(xml.qor_isColouring()) << "a megabyte is coloured in steps";
    // The XML's new text and its empty selection, which finds no generated line, make no preview for the tabs
    // not on display.
    FilesTabViewController& tabs = document.filesTabViewController();
    for (long index = 1; index < long(tabs.tabViewItems().size()); ++index)
        EXPECT_EQ(tabs.madePreviewView(index), nullptr) << "Swift tab " << index << " has no preview yet";
    qo::QORSourceCodeTextView& xmlText = *xml.qor_textView();
    NSLayoutManager& layoutManager = *xml.qor_textStack().layoutManager();
    const CGPoint origin = xmlText.textContainerOrigin();
    const CGRect visible = xml.documentVisibleRect();
    const NSRange shown = layoutManager.characterRangeForGlyphRange(layoutManager.glyphRangeForBoundingRect(
        CGRect(0, visible.origin.y - origin.y, visible.size.width, visible.size.height), *xmlText.textContainer()));
    ASSERT_GT(shown.length, 200);
    const auto shownNow = charactersOf(*xml.qor_textStack().textStorage(), shown);
    test::grabToArtifact(*controller->window()->contentView(), "document-window-colouring-in-steps.png");

    // A click on an element on screen, while the rest is still being coloured.
    const std::size_t element = text.find("<menuItem ");
    ASSERT_NE(element, std::string::npos);
    const NSInteger offset = NSInteger(element) + 2;
    ASSERT_LT(offset, NSMaxRange(shown)) << "the first menu item is on screen";
    CGRect box = layoutManager.boundingRectForGlyphRange({offset, 1}, *xmlText.textContainer()).offsetBy(origin.x, origin.y);
    const CGPoint scrolled = xmlText.visibleRect().origin;
    QTest::mouseClick(xmlText.qtTextEdit()->viewport(), Qt::LeftButton, {},
                      QPoint(int(box.midX() - scrolled.x), int(box.midY() - scrolled.y)));
    EXPECT_TRUE(xml.qor_isColouring()) << "the click came before the end of the colouring";
    SwiftPreviewView* swift = tabs.previewView(tabs.selectedTabViewItemIndex());
    ASSERT_NE(swift, nullptr);
    QTest::qWait(1);
    EXPECT_FALSE(swift->qor_textView()->highlightedLinesRects().empty()) << "the menu item's lines are highlighted";
    test::grabToArtifact(*controller->window()->contentView(), "document-window-colouring-click.png");

    // What was on screen already had the colours it ends with.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !xml.qor_isColouring(); }, 60000));
    EXPECT_TRUE(shownNow == charactersOf(referenceText(xml, xml.model()->builder()->attributes()), shown))
        << "the visible XML before the colouring ended";
}

// A file tab a person double-clicks as soon as the tabs show, before the XML pane is coloured, shows its file.
TEST_F(DocumentColouringTest, AFileTabDoubleClickedBeforeTheXmlIsColouredShowsItsFile)
{
    ONDRIX_NEED_CORPUS(corpus);
    controller = qo::make<DocumentWindowController>(URL::fileURLWithPath(directory.writeFile("Main.storyboard", corpusText(corpus))));
    controller->window()->setContentSize({1600, 1000});
    controller->window()->makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()->qtWidget()));
    DocumentViewController& document = *controller->documentViewController();
    FilesTabViewController& tabs = document.filesTabViewController();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabs.tabViewItems().size() > 1; }, 60000));
    long index = 0;
    while (index < long(tabs.tabViewItems().size()) && tabs.tabViewItems()[std::size_t(index)]->label() != "AccessibilityWindowController.swift")
        ++index;
    ASSERT_LT(index, long(tabs.tabViewItems().size()));
    EXPECT_TRUE(document.isXMLPending() || document.xibPreviewView().qor_isColouring()) << "the click comes early";

    auto& strip = document.filesViewController().tabBarView().collectionView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip.itemAtIndexPath(NSIndexPath::indexPathForItem(index, 0)) != nullptr; }, 2000))
        << "tab " << index << " on the strip";
    auto* item = strip.itemAtIndexPath(NSIndexPath::indexPathForItem(index, 0));
    // On the tab's title, where a person clicks.
    NSView& cell = *item->view();
    const QPoint middle = cell.rect().center();
    QWidget* target = cell.childAt(middle) ? cell.childAt(middle) : &cell;
    const QPoint at = target->mapFrom(&cell, middle);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(300);
    ASSERT_EQ(tabs.selectedTabViewItemIndex(), index);
    auto& shownController = dynamic_cast<TextViewController&>(*tabs.tabViewItems()[std::size_t(index)]->viewController());
    auto& swift = dynamic_cast<SwiftPreviewView&>(shownController.scrollView());
    EXPECT_GT(swift.qor_text().length(), 100);
    EXPECT_EQ(swift.qor_text().utf8(), swift.model()->code().string());

    // Painted: the file's glyphs stand out from the view's background.
    NSView& content = *controller->window()->contentView();
    const QImage image = test::grabToArtifact(content, "document-window-tab-double-clicked.png");
    qo::QORSourceCodeTextView& text = *swift.qor_textView();
    const QRect area = test::areaIn(content, text, text.visibleRect());
    const QColor background = test::over(text.backgroundColor(), QColor(Qt::white));
    EXPECT_GT(area.width() * area.height() - test::countNear(image, area, background, 12), 500);
}

}  // namespace
}  // namespace ondrix
