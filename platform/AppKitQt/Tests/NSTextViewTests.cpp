#include "AppKit/NSAppearance.h"
#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSParagraphStyle.h"
#include "AppKitQt/NSAnimationContext.h"
#include "AppKitQt/NSClipView.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSRulerView.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSTextView.h"
#include "AppKitGui/QtCGContext.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtTextFormats.h"
#include "Foundation/NSNotificationCenter.h"
#include "TestSupport/SyntheticDrag.h"
#include "TestSupportGui/Grabs.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <thread>

namespace {

constexpr CGFloat greatest = std::numeric_limits<CGFloat>::max();

// Ten UTF-16 units on three lines: "\r\n" twice and an emoji of two units.
const NSString crlfFixture(u"a\r\nb\U0001F600c\r\nd");

// A text view as the document of a scroll view, wrapping at the content width or growing with its text.
struct ScrolledText {
    explicit ScrolledText(CGSize size = {300, 200}, bool wraps = true, bool shows = true)
    {
        scrollView = std::make_unique<NSScrollView>(CGRect(CGPoint(), size));
        scrollView->setHasVerticalScroller(true);
        scrollView->setHasHorizontalScroller(!wraps);
        textView = new NSTextView(CGRect(CGPoint(), scrollView->contentSize()));
        textView->setAutoresizingMask(LayoutView::AutoresizingMask::width);
        textView->setMinSize(CGSize());
        textView->setMaxSize(CGSize(greatest, greatest));
        if (!wraps) {
            textView->textContainer()->setWidthTracksTextView(false);
            textView->textContainer()->setSize(CGSize(greatest, greatest));
            textView->setHorizontallyResizable(true);
        }
        scrollView->setDocumentView(textView);
        if (shows) scrollView->show();
    }

    NSLayoutManager& layoutManager() { return *textView->layoutManager(); }
    NSTextStorage& storage() { return *textView->textStorage(); }
    QWidget& viewport() { return *textView->qtTextEdit()->viewport(); }
    // A point of the view in the editor's viewport.
    QPoint inViewport(CGPoint point)
    {
        CGPoint origin = textView->visibleRect().origin;
        return QPoint(int(std::lround(point.x - origin.x)), int(std::lround(point.y - origin.y)));
    }
    // The box of the glyphs in the view's coordinates.
    CGRect glyphBox(NSRange range)
    {
        CGPoint origin = textView->textContainerOrigin();
        return layoutManager().boundingRectForGlyphRange(range, *textView->textContainer()).offsetBy(origin.x, origin.y);
    }
    QImage grab(const char* name) { return testsupport::grabToArtifact(*scrollView, name).convertToFormat(QImage::Format_ARGB32); }

    std::unique_ptr<NSScrollView> scrollView;
    NSTextView* textView;
};

// A ruler that numbers the text view's lines and remembers that it drew.
class LineNumberRuler : public NSRulerView {
public:
    using NSRulerView::NSRulerView;
    CGFloat requiredThickness() const override { return 30; }
    void drawHashMarksAndLabelsInRect(const CGRect& rect) override
    {
        ++draws;
        QPainter& painter = currentPainter();
        painter.fillRect(QRectF(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height), QColor(230, 230, 240));
        auto* text = dynamic_cast<NSTextView*>(clientView());
        if (!text) return;
        int number = 0;
        text->layoutManager()->enumerateLineFragmentsForGlyphRange(
            {0, text->textStorage()->length()}, [&](CGRect line, CGRect, NSTextContainer&, NSRange, bool&) {
                CGPoint at = convertPointFromView(CGPoint(0, line.minY() + text->textContainerOrigin().y), text);
                painter.setPen(Qt::darkGray);
                painter.drawText(QRectF(0, at.y, 26, line.size.height), Qt::AlignRight | Qt::AlignVCenter,
                                 QString::number(++number));
            });
    }
    int draws = 0;
};

}  // namespace

TEST(NSTextView, RulerIsTiledLeftOfTheClipViewAndAskedToDraw)
{
    ScrolledText text;
    auto* ruler = new LineNumberRuler(text.scrollView.get(), NSRulerOrientation::verticalRuler);
    text.scrollView->setVerticalRulerView(ruler);
    text.scrollView->setHasVerticalRuler(true);
    text.scrollView->setRulersVisible(true);
    text.scrollView->layoutSubtreeIfNeeded();
    text.textView->setTextContainerInset(CGSize(0, 4));
    text.textView->setString(NSString("first line\nsecond line, which is long enough to wrap at the content width of the view\nthird"));
    text.scrollView->layoutSubtreeIfNeeded();

    EXPECT_EQ(ruler->frame(), CGRect(0, 0, 30, 200));
    EXPECT_EQ(text.scrollView->contentView()->frame().minX(), 30);
    text.grab("text-view-with-ruler.png");
    EXPECT_GT(ruler->draws, 0);
}

namespace {

class SelectionRecorder : public NSTextViewDelegate {
public:
    void textViewDidChangeSelection(const NSNotification& notification) override
    {
        auto* view = static_cast<const NSTextView*>(notification.object());
        selections.push_back(view->selectedRange());
    }
    void textDidChange(const NSNotification&) override { ++changes; }
    std::vector<NSRange> selections;
    int changes = 0;
};

}  // namespace

TEST(NSTextView, AnEmptyTextViewKeepsTheFontSetAndTypedTextTakesIt)
{
    ScrolledText text;
    NSFont big = NSFont::systemFontOfSize(21);
    text.textView->setFont(big);
    EXPECT_EQ(text.textView->font().pointSize(), 21);
    text.textView->qtTextEdit()->insertPlainText("abc");
    EXPECT_EQ(text.textView->font().pointSize(), 21);
    text.textView->setFont(big.fontWithSize(9));
    EXPECT_EQ(text.textView->font().pointSize(), 9);
}

TEST(NSTextView, TypedTextTakesTheTextColourOfTheAppearanceAndFollowsItsChanges)
{
    ScrolledText text;
    text.scrollView->setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    QTextEdit& editor = *text.textView->qtTextEdit();
    editor.setFocus();
    QTest::keyClicks(&editor, "ab");
    // A run coloured by the program keeps its colour as typing goes on before it.
    text.storage().addAttribute(NSForegroundColorAttributeName, NSColor::systemRedColor(), {1, 1});
    editor.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&editor, "c");
    ASSERT_EQ(text.textView->string().utf8(), "cab");
    // The run's colour as the view's appearance resolves it.
    auto shown = [&](int position) {
        QColor colour;
        text.textView->effectiveAppearance()->performAsCurrentDrawingAppearance([&] {
            colour = colorAttribute(text.storage().attributesAtIndex(position), NSForegroundColorAttributeName).value_or(QColor());
        });
        return colour;
    };
    EXPECT_GT(shown(0).lightness(), 200) << "typed into an empty view, on dark";
    EXPECT_GT(shown(1).lightness(), 200);
    EXPECT_GT(editor.palette().color(QPalette::Text).lightness(), 200) << "the caret";
    const QColor red = shown(2);
    EXPECT_GT(red.red(), red.green() + 100);
    text.scrollView->setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua));
    EXPECT_LT(shown(0).lightness(), 60) << "back on light";
    EXPECT_LT(editor.palette().color(QPalette::Text).lightness(), 60);
}

TEST(NSTextView, UTF16OffsetsMapToDocumentPositionsBothWays)
{
    struct Case {
        const char* label;
        NSString text;
        std::vector<std::pair<NSInteger, int>> offsetsAndPositions;
        int blocks;
    };
    const Case cases[] = {
        {"\\r\\n is one separator", NSString(u"ab\r\ncd"), {{0, 0}, {2, 2}, {4, 3}, {6, 5}}, 2},
        {"lone \\r and \\n", NSString(u"a\rb\nc"), {{1, 1}, {2, 2}, {4, 4}, {5, 5}}, 3},
        {"U+2028 stays in its block, U+2029 ends it", NSString(u"a\u2028b\u2029c"), {{2, 2}, {4, 4}}, 2},
        {"surrogate pairs are two units and two positions", NSString(u"\U0001F600x\r\ny"), {{2, 2}, {3, 3}, {5, 4}}, 2},
    };
    for (const auto& c : cases) {
        ScrolledText text;
        text.textView->setString(c.text);
        EXPECT_EQ(text.layoutManager().qtDocument().blockCount(), c.blocks) << c.label;
        for (auto [offset, position] : c.offsetsAndPositions) {
            EXPECT_EQ(text.layoutManager().documentPosition(offset), position) << c.label << " offset " << offset;
            EXPECT_EQ(text.layoutManager().utf16Offset(position), offset) << c.label << " position " << position;
        }
    }
}

TEST(NSTextView, EditsThatSplitOrJoinCRLFKeepTheDocumentInStep)
{
    struct Case {
        const char* label;
        NSString text;
        NSRange range;
        NSString replacement;
        std::vector<QString> blocks;
    };
    const Case cases[] = {
        {"splitting a pair", NSString(u"a\r\nb"), {2, 0}, NSString("X"), {"a", "X", "b"}},
        {"joining a pair", NSString(u"a\rX\nb"), {2, 1}, NSString(""), {"a", "b"}},
        {"completing a pair", NSString(u"a\rb"), {2, 0}, NSString("\n"), {"a", "b"}},
        {"removing the \\n of a pair", NSString(u"a\r\nb"), {2, 1}, NSString(""), {"a", "b"}},
    };
    for (const auto& c : cases) {
        ScrolledText text;
        text.textView->setString(c.text);
        text.storage().replaceCharactersInRange(c.range, c.replacement);
        std::vector<QString> blocks;
        for (QTextBlock block = text.layoutManager().qtDocument().begin(); block.isValid(); block = block.next())
            blocks.push_back(block.text());
        EXPECT_EQ(blocks, c.blocks) << c.label;
        NSInteger length = text.storage().length();
        EXPECT_EQ(text.layoutManager().utf16Offset(text.layoutManager().qtDocument().characterCount() - 1), length) << c.label;
    }
}

TEST(NSTextView, CRLFTextReportsClicksLinesAndCaretsInUTF16Units)
{
    ScrolledText text;
    SelectionRecorder recorder;
    text.textView->setString(crlfFixture);
    text.textView->setDelegate(&recorder);
    ASSERT_EQ(text.storage().length(), 10);

    // Offsets to lines: 0-2 on line 0, 3-8 on line 1, 9 on line 2, each with its end of line.
    const std::pair<NSInteger, NSRange> lines[] = {{0, {0, 3}}, {2, {0, 3}}, {3, {3, 6}}, {5, {3, 6}}, {8, {3, 6}}, {9, {9, 1}}};
    std::vector<CGFloat> tops;
    for (auto [offset, expected] : lines) {
        NSRange effective;
        CGRect rect = text.layoutManager().lineFragmentRectForGlyphAtIndex(offset, &effective);
        EXPECT_EQ(effective, expected) << "offset " << offset;
        EXPECT_EQ(rect.size.width, text.textView->textContainer()->size().width) << "offset " << offset;
        if (tops.empty() || tops.back() != rect.minY()) tops.push_back(rect.minY());
    }
    EXPECT_EQ(tops.size(), 3u);

    CGRect c = text.glyphBox({6, 1});
    QTest::mouseClick(&text.viewport(), Qt::LeftButton, {}, text.inViewport(CGPoint(c.minX() + c.size.width / 4, c.midY())));
    EXPECT_EQ(recorder.selections, std::vector<NSRange>{NSMakeRange(6, 0)});

    for (NSInteger offset : {0, 1, 3, 4, 6, 7, 9, 10}) {
        text.textView->setSelectedRange({offset, 0});
        EXPECT_EQ(text.textView->selectedRange(), NSMakeRange(offset, 0));
        EXPECT_EQ(text.layoutManager().utf16Offset(text.textView->qtTextEdit()->textCursor().position()), offset);
    }
    text.textView->setSelectedRange({3, 4});
    EXPECT_EQ(text.textView->qtTextEdit()->textCursor().selectedText(), QString::fromUtf16(u"b\U0001F600c"));

    // A new text moves the caret; the selection reported is where the editor's caret is, in the new text.
    text.textView->setSelectedRange({10, 0});
    recorder.selections.clear();
    text.textView->setString(NSString(u"x\r\ny\r\nz\r\n"));
    NSInteger caret = text.layoutManager().utf16Offset(text.textView->qtTextEdit()->textCursor().position());
    EXPECT_EQ(text.textView->selectedRange(), NSMakeRange(caret, 0));
    EXPECT_EQ(recorder.selections, std::vector<NSRange>{NSMakeRange(caret, 0)});
}

namespace {

// Turns the background marks into colours, as a status-mark delegate does.
class MarkColors : public NSLayoutManagerDelegate {
public:
    std::optional<Attributes> layoutManagerShouldUseTemporaryAttributes(NSLayoutManager&, const Attributes& attributes,
                                                                        bool toScreen, NSInteger, NSRange*) override
    {
        if (!toScreen) return std::nullopt;
        Attributes result;
        for (const auto& [key, value] : attributes) {
            if (key == "qor-XMLIKH" && value.intValue() == 2) result.updateValue(NSColor::colorWithRed(1, 0, 0, 1), NSBackgroundColorAttributeName);
            else result.updateValue(value, key);
        }
        return result;
    }
};

bool isRed(QColor pixel) { return pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60; }

// Whether red shows inside the box, and outside it.
std::pair<bool, bool> redInsideAndOutside(const QImage& image, const QRect& box)
{
    bool inside = false, outside = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!isRed(image.pixelColor(x, y))) continue;
            (box.adjusted(-1, -1, 1, 1).contains(x, y) ? inside : outside) = true;
        }
    return {inside, outside};
}

}  // namespace

TEST(NSTextView, TemporaryAttributesShowAsTheDelegateTranslatesThemAndStayOutOfTheStorage)
{
    ScrolledText text;
    text.textView->setString(crlfFixture);
    MarkColors colors;
    text.layoutManager().addTemporaryAttribute("qor-XMLIKH", 2, {3, 4});
    text.layoutManager().setDelegate(&colors);

    CGRect box = text.glyphBox({3, 4});
    QRect inScroll = QRectF(box.origin.x, box.origin.y, box.size.width, box.size.height).toAlignedRect();
    EXPECT_EQ(redInsideAndOutside(text.grab("text-view-temporary-red.png"), inScroll), std::make_pair(true, false));
    EXPECT_FALSE(text.storage().attributesAtIndex(4).contains("qor-XMLIKH"));
    NSRange effective;
    EXPECT_TRUE(text.layoutManager().temporaryAttributesAtCharacterIndex(5, &effective).contains("qor-XMLIKH"));
    EXPECT_EQ(effective, NSMakeRange(3, 4));

    text.layoutManager().setDelegate(nullptr);
    EXPECT_EQ(redInsideAndOutside(text.grab("text-view-temporary-no-delegate.png"), inScroll), std::make_pair(false, false));
    text.layoutManager().setDelegate(&colors);
    text.layoutManager().removeTemporaryAttribute("qor-XMLIKH", {0, 10});
    EXPECT_EQ(redInsideAndOutside(text.grab("text-view-temporary-removed.png"), inScroll), std::make_pair(false, false));
}

TEST(NSLayoutManager, TemporaryAttributesAreTranslatedForTheScreenOrForPrintingAsTheyAreDrawn)
{
    NSTextStorage storage(crlfFixture);
    auto layoutManager = std::make_shared<NSLayoutManager>();
    auto container = std::make_shared<NSTextContainer>();
    layoutManager->addTextContainer(container);
    storage.addLayoutManager(layoutManager);
    MarkColors colors;
    layoutManager->setDelegate(&colors);
    layoutManager->addTemporaryAttribute("qor-XMLIKH", 2, {3, 4});
    const CGRect box = layoutManager->boundingRectForGlyphRange({3, 4}, *container);
    const QRect marked = QRectF(box.origin.x, box.origin.y, box.size.width, box.size.height).toAlignedRect();

    for (bool toScreen : {true, false, true}) {
        SCOPED_TRACE(toScreen ? "screen" : "printing");
        QImage image(200, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            NSGraphicsContext context(std::make_unique<QtCGContext>(painter), toScreen);
            NSGraphicsContext::setCurrentContext(&context);
            layoutManager->drawTextInDocumentRect(QRectF(0, 0, 200, 100), toScreen);
            NSGraphicsContext::setCurrentContext(nullptr);
        }
        EXPECT_EQ(redInsideAndOutside(image, marked), std::make_pair(toScreen, false));
    }
}

namespace {

class RecordingUnderlines : public NSLayoutManager {
public:
    void drawUnderlineForGlyphRange(NSRange glyphRange, long type, CGFloat baselineOffset, CGRect lineFragmentRect,
                                    NSRange lineFragmentGlyphRange, CGPoint containerOrigin) override
    {
        calls.push_back({glyphRange, type});
        if (type != 17)
            NSLayoutManager::drawUnderlineForGlyphRange(glyphRange, type, baselineOffset, lineFragmentRect,
                                                        lineFragmentGlyphRange, containerOrigin);
    }
    std::vector<std::pair<NSRange, long>> calls;
};

// Whether some pixel of the rectangle is mostly blue.
bool showsBlue(const QImage& image, const QRect& rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            QColor pixel = image.pixelColor(x, y);
            if (pixel.blue() > 150 && pixel.red() < 100 && pixel.green() < 100) return true;
        }
    return false;
}

// A text view over a layout manager that records its underline calls.
struct UnderlinedText {
    explicit UnderlinedText(const char* text)
        : storage(std::make_shared<NSTextStorage>(NSString(text))), layoutManager(std::make_shared<RecordingUnderlines>()),
          container(std::make_shared<NSTextContainer>()), scrollView(CGRect(0, 0, 300, 60))
    {
        storage->addLayoutManager(layoutManager);
        layoutManager->addTextContainer(container);
        scrollView.setDocumentView(new NSTextView(CGRect(0, 0, 300, 60), container));
    }

    std::shared_ptr<NSTextStorage> storage;
    std::shared_ptr<RecordingUnderlines> layoutManager;
    std::shared_ptr<NSTextContainer> container;
    NSScrollView scrollView;
};

}  // namespace

TEST(NSTextView, EveryUnderlinedRunGoesThroughTheOverridableCall)
{
    UnderlinedText text("plain dotted single");
    auto blue = NSColor::colorWithRed(0, 0, 1, 1);
    text.storage->addAttributes({{NSUnderlineStyleAttributeName, 17}, {NSUnderlineColorAttributeName, blue}}, {6, 6});
    text.storage->addAttributes({{NSUnderlineStyleAttributeName, 1}, {NSUnderlineColorAttributeName, blue}}, {13, 6});

    QImage image = testsupport::grabToArtifact(text.scrollView, "text-view-underlines.png").convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(text.layoutManager->calls, (std::vector<std::pair<NSRange, long>>{{{6, 6}, 17}, {{13, 6}, 1}}));
    auto below = [&](NSRange range) {
        CGRect box = text.layoutManager->boundingRectForGlyphRange(range, *text.container);
        return QRectF(box.minX() + 2, box.minY() + box.size.height / 2, box.size.width - 4, box.size.height / 2 + 2).toAlignedRect();
    };
    EXPECT_TRUE(showsBlue(image, below({13, 6})));
    EXPECT_FALSE(showsBlue(image, below({6, 6})));
}

TEST(NSTextView, UnderlinedRunsSplitWhereTheUnderlineColourChanges)
{
    UnderlinedText text("one two three");
    auto red = NSColor::colorWithRed(1, 0, 0, 1), blue = NSColor::colorWithRed(0, 0, 1, 1);
    text.storage->addAttribute(NSUnderlineStyleAttributeName, 17, {0, 13});
    text.storage->addAttribute(NSUnderlineColorAttributeName, red, {0, 7});
    text.storage->addAttribute(NSUnderlineColorAttributeName, blue, {7, 6});
    // A temporary attribute splits the runs without changing the colour.
    text.layoutManager->addTemporaryAttribute("mark", 1, {2, 2});

    text.scrollView.grab();
    EXPECT_EQ(text.layoutManager->calls, (std::vector<std::pair<NSRange, long>>{{{0, 7}, 17}, {{7, 6}, 17}}));
}

TEST(NSTextView, ToolTipEventsShowTheTextOfTheRangeUnderThePointer)
{
    ScrolledText text;
    text.textView->setString(NSString("no tip here"));
    text.storage().addAttribute(NSToolTipAttributeName, std::string("a hint"), {3, 3});
    auto help = [&](NSRange over) {
        CGRect box = text.glyphBox(over);
        QPoint at = text.inViewport(CGPoint(box.midX(), box.midY()));
        QHelpEvent event(QEvent::ToolTip, at, text.viewport().mapToGlobal(at));
        QApplication::sendEvent(&text.viewport(), &event);
    };
    help({0, 2});
    EXPECT_FALSE(QToolTip::isVisible());
    help({3, 3});
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "a hint");
    help({7, 4});
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST(NSTextView, TypingAndInputMethodsReachTheStorageWithOneNotificationPerChange)
{
    ScrolledText text;
    SelectionRecorder recorder;
    text.textView->setDelegate(&recorder);
    int posted = 0;
    auto token = NSNotificationCenter::defaultCenter()->addObserverForName(
        NSTextDidChangeNotification, text.textView, nullptr, [&](const NSNotification&) { ++posted; });
    QTextEdit& editor = *text.textView->qtTextEdit();
    editor.setFocus();

    // QTest::keyClicks takes ASCII only; "é" is a key of its own.
    QTest::keyClicks(&editor, "h");
    QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier);
    QTest::keyClicks(&editor, "llo");
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("日本"));
    QApplication::sendEvent(&editor, &commit);
    EXPECT_EQ(text.textView->string().utf8(), "héllo日本");
    EXPECT_EQ(posted, 6);
    EXPECT_EQ(recorder.changes, 6);
    EXPECT_EQ(text.textView->selectedRange(), NSMakeRange(7, 0));

    text.textView->setEditable(false);
    QTest::keyClicks(&editor, "x");
    EXPECT_EQ(text.textView->string().utf8(), "héllo日本");
    EXPECT_EQ(posted, 6);
    NSNotificationCenter::defaultCenter()->removeObserver(token);
}

TEST(NSTextView, LongLinesWrapAtTheTrackedWidthAndNeverAtTheGreatestFiniteOne)
{
    const NSString line("a line of text that runs on for much longer than the two hundred points of the view");
    auto lineCount = [](NSLayoutManager& layoutManager, NSInteger length) {
        int count = 0;
        layoutManager.enumerateLineFragmentsForGlyphRange({0, length}, [&](CGRect, CGRect, NSTextContainer&, NSRange, bool&) { ++count; });
        return count;
    };

    ScrolledText wrapping(CGSize(215, 100));
    wrapping.textView->setString(line);
    EXPECT_GT(lineCount(wrapping.layoutManager(), line.length()), 1);
    EXPECT_EQ(wrapping.textView->textContainer()->size().width, wrapping.textView->frame().size.width);
    EXPECT_LE(wrapping.layoutManager().usedRectForTextContainer(*wrapping.textView->textContainer()).size.width,
              wrapping.textView->frame().size.width);

    ScrolledText growing(CGSize(215, 100), false);
    growing.textView->setString(line);
    EXPECT_EQ(lineCount(growing.layoutManager(), line.length()), 1);
    EXPECT_GT(growing.textView->frame().size.width, 215);
    growing.grab("text-view-not-wrapping.png");

    CGRect flush = wrapping.glyphBox({0, 1});
    wrapping.textView->setTextContainerInset(CGSize(0, 4));
    EXPECT_EQ(wrapping.glyphBox({0, 1}).minY(), flush.minY() + 4);
    EXPECT_EQ(wrapping.textView->textContainerOrigin(), CGPoint(0, 4));
}

TEST(NSTextView, ReplacingTheTextFromCodeDoesNotScrollToTheCaret)
{
    std::string lines;
    for (int i = 1; i <= 60; ++i) lines += "line " + std::to_string(i) + "\n";
    // In a shown view, and in one first shown after the text came, as a document's panes are.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "shown afterwards");
        ScrolledText text(CGSize(200, 100), true, shown);
        // Alone, and in an editing batch that also sets attributes, as a source view replaces its text.
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(round);
            NSString replacement(lines + std::to_string(round));
            if (round % 2 == 0) {
                text.textView->setString(replacement);
            } else {
                NSTextStorage& storage = text.storage();
                storage.beginEditing();
                storage.replaceCharactersInRange({0, storage.length()}, replacement);
                storage.addAttribute(NSForegroundColorAttributeName, NSColor::textColor(), {0, storage.length()});
                storage.endEditing();
            }
            text.scrollView->show();
            QApplication::processEvents();
            EXPECT_EQ(text.textView->visibleRect().minY(), 0);
            EXPECT_EQ(text.textView->qtTextEdit()->verticalScrollBar()->value(), 0);
        }
    }
}

TEST(NSTextView, ScrollingARangeIntoViewMovesTheClipViewAndTheEditorFollows)
{
    ScrolledText text(CGSize(200, 100));
    std::string lines;
    for (int i = 1; i <= 60; ++i) lines += "line " + std::to_string(i) + "\n";
    text.textView->setString(NSString(lines));
    // A wheel over the text scrolls the scroll view, and the editor follows.
    QPointF at(20, 20);
    QWheelEvent wheel(at, text.viewport().mapToGlobal(at), QPoint(0, -30), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&text.viewport(), &wheel);
    EXPECT_GT(text.textView->visibleRect().minY(), 0);
    EXPECT_EQ(text.textView->qtTextEdit()->verticalScrollBar()->value(), int(std::lround(text.textView->visibleRect().minY())));

    NSInteger last = text.storage().length() - 8;
    text.textView->scrollRangeToVisible({last, 1});
    CGRect visible = text.textView->visibleRect();
    EXPECT_GT(visible.minY(), 0);
    EXPECT_TRUE(visible.contains(text.glyphBox({last, 1})));
    EXPECT_EQ(text.textView->qtTextEdit()->verticalScrollBar()->value(), int(std::lround(visible.minY())));
    text.grab("text-view-scrolled.png");

    // Animated, in a group of the current context.
    NSAnimationContext::setFinishesAnimationsImmediately(true);
    NSAnimationContext::runAnimationGroup([&](NSAnimationContext& context) {
        context.setDuration(0.15);
        text.textView->scrollRangeToVisible({0, 1}, true);
    });
    NSAnimationContext::setFinishesAnimationsImmediately(false);
    EXPECT_EQ(text.textView->visibleRect().minY(), 0);
    EXPECT_EQ(text.textView->qtTextEdit()->verticalScrollBar()->value(), 0);
}

namespace {

// Bands behind a line and counts of redraw requests, as a source-code view keeps them.
class BandedTextView : public NSTextView {
public:
    using NSTextView::NSTextView;
    void drawViewBackgroundInRect(const CGRect& rect) override
    {
        NSTextView::drawViewBackgroundInRect(rect);
        QPainter& painter = currentPainter();
        painter.fillRect(QRectF(band.origin.x, band.origin.y, band.size.width, band.size.height), QColor(255, 255, 0));
    }
    void setNeedsDisplayInRect(const CGRect& rect, bool avoidAdditionalLayout) override
    {
        ++requests;
        if (!skipping) NSTextView::setNeedsDisplayInRect(rect, avoidAdditionalLayout);
    }
    CGRect band;
    int requests = 0;
    bool skipping = false;
};

}  // namespace

TEST(NSTextView, BackgroundDrawingAndRedrawRequestsGoThroughTheOverridableCalls)
{
    NSScrollView scrollView(CGRect(0, 0, 200, 80));
    auto* textView = new BandedTextView(CGRect(0, 0, 200, 80));
    scrollView.setDocumentView(textView);
    textView->setString(NSString("first\nsecond\nthird"));
    CGRect line = textView->layoutManager()->lineFragmentRectForGlyphAtIndex(7);
    textView->band = line.offsetBy(textView->textContainerOrigin().x, textView->textContainerOrigin().y);

    textView->requests = 0;
    textView->skipping = true;
    textView->layoutManager()->addTemporaryAttribute("mark", 1, {0, 3});
    EXPECT_GT(textView->requests, 0);
    textView->skipping = false;

    QImage image = testsupport::grabToArtifact(scrollView, "text-view-band.png").convertToFormat(QImage::Format_ARGB32);
    auto yellowRows = [&](const CGRect& rect) {
        int rows = 0;
        for (int y = int(rect.minY()) + 1; y < int(rect.maxY()) - 1; ++y)
            if (image.pixelColor(int(rect.maxX()) - 40, y) == QColor(255, 255, 0)) ++rows;
        return rows;
    };
    EXPECT_GT(yellowRows(textView->band), 0);
    EXPECT_EQ(yellowRows(textView->layoutManager()->lineFragmentRectForGlyphAtIndex(0)), 0);
    // The text is drawn over the band.
    CGRect word = textView->layoutManager()->boundingRectForGlyphRange({6, 6}, *textView->textContainer());
    bool dark = false;
    for (int x = int(word.minX()); x < int(word.maxX()); ++x)
        for (int y = int(word.minY()); y < int(word.maxY()); ++y) dark = dark || image.pixelColor(x, y).lightness() < 100;
    EXPECT_TRUE(dark);
}

TEST(NSLayoutManager, LaysOutWithoutAViewAndFindsGlyphsByRectangle)
{
    NSTextStorage storage(NSString("one\ntwo\nthree"));
    auto layoutManager = std::make_shared<NSLayoutManager>();
    auto container = std::make_shared<NSTextContainer>(CGSize(200, NSTextContainerLargestSize));
    layoutManager->addTextContainer(container);
    storage.addLayoutManager(layoutManager);

    CGRect two = layoutManager->boundingRectForGlyphRange({4, 3}, *container);
    CGRect line = layoutManager->lineFragmentRectForGlyphAtIndex(4);
    EXPECT_EQ(two.minY(), line.minY());
    EXPECT_EQ(two.minX(), container->lineFragmentPadding());
    EXPECT_EQ(layoutManager->glyphRangeForBoundingRect(two.insetBy(1, 1), *container), NSMakeRange(4, 4));
    CGFloat fraction = 0;
    EXPECT_EQ(layoutManager->glyphIndexForPoint(CGPoint(two.maxX() - 1, two.midY()), *container, &fraction), 6);
    EXPECT_GT(fraction, 0.5);
    EXPECT_EQ(layoutManager->glyphIndexForPoint(CGPoint(two.minX() + 1, two.midY()), *container), 4);
    // Qt lays lines out on whole pixels.
    EXPECT_NEAR(line.size.height, layoutManager->defaultLineHeightForFont(NSFont::systemFontOfSize(12)), 0.5);
    EXPECT_EQ(layoutManager->extraLineFragmentRect(), CGRect::zero());
    storage.replaceCharactersInRange({storage.length(), 0}, NSString("\n"));
    EXPECT_GT(layoutManager->extraLineFragmentRect().minY(), line.maxY());
    EXPECT_EQ(layoutManager->textContainerForGlyphAtIndex(0), container.get());
}
TEST(NSLayoutManager, FindsTheLinesOfABandThatStartsOrEndsBetweenLinesOrPastTheText)
{
    // Spaced lines leave a gap between paragraphs, and a wrapped paragraph has lines of its own.
    std::string text;
    for (int line = 0; line < 60; ++line) text += line == 7 ? std::string(120, 'w') + "\n" : "line " + std::to_string(line) + "\n";
    NSTextStorage storage(NSString(text.c_str()));
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setLineSpacing(5);
    storage.addAttribute(NSParagraphStyleAttributeName, std::shared_ptr<NSParagraphStyle>(style), {0, storage.length()});
    auto layoutManager = std::make_shared<NSLayoutManager>();
    auto container = std::make_shared<NSTextContainer>(CGSize(200, NSTextContainerLargestSize));
    layoutManager->addTextContainer(container);
    storage.addLayoutManager(layoutManager);

    // The glyphs of the lines whose fragments meet the band, one line after another.
    auto expected = [&](CGFloat top, CGFloat bottom) {
        NSInteger from = -1, to = -1;
        for (NSInteger glyph = 0; glyph < layoutManager->numberOfGlyphs(); ++glyph) {
            CGRect fragment = layoutManager->lineFragmentRectForGlyphAtIndex(glyph);
            if (fragment.maxY() <= top || fragment.minY() >= bottom) continue;
            if (from < 0) from = glyph;
            to = glyph + 1;
        }
        return from < 0 ? NSRange{0, 0} : NSRange{from, to - from};
    };
    const CGRect first = layoutManager->lineFragmentRectForGlyphAtIndex(0);
    const CGRect wrapped = layoutManager->lineFragmentRectForGlyphAtIndex(7 * 7 + 30);
    const CGFloat height = layoutManager->usedRectForTextContainer(*container).maxY();
    ASSERT_GT(first.size.height, QFontMetricsF(QFont()).height() + 4);
    struct Band {
        const char* name;
        CGFloat top, bottom;
    };
    const Band bands[] = {
        {"within one line", first.minY() + 1, first.maxY() - 1},
        {"from the gap below a line", first.maxY() - 2, first.maxY() + 3 * first.size.height},
        {"to the gap below a line", first.minY() + 1, first.minY() + 5 * first.size.height - 2},
        {"over the lines of a wrapped paragraph", wrapped.minY() + 1, wrapped.maxY() + 1},
        {"past the end of the text", height - 3 * first.size.height, height + 400},
        {"the whole text", 0, height},
    };
    for (const Band& band : bands) {
        SCOPED_TRACE(band.name);
        const CGRect rect(0, band.top, 200, band.bottom - band.top);
        EXPECT_EQ(layoutManager->glyphRangeForBoundingRect(rect, *container), expected(band.top, band.bottom));
    }
}

// Text or a file dragged from another program over a text view that cannot be edited finds no destination:
// the drag is refused there and the text's selection stays as it was.
TEST(NSTextView, OnlyAnEditableTextViewTakesDropsAndADragPassingOverTheOthersSelectsNothing)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/work/a/Main.storyboard")});
    data.setText("file:///work/a/Main.storyboard");
    for (const bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable" : "not editable");
        ScrolledText text;
        text.textView->setEditable(editable);
        text.textView->setSelectable(true);
        text.textView->setString(NSString("<document>\n    <objects/>\n</document>\n"));
        text.textView->setSelectedRange(NSRange(3, 0));
        QWidget& window = *text.scrollView;
        SyntheticDrag drag(&data);
        bool taken = false;
        for (QPoint at : {QPoint(20, 8), QPoint(60, 24), QPoint(120, 40)}) taken = drag.moveTo(window, at);
        EXPECT_EQ(taken, editable);
        const Qt::DropAction dropped = drag.drop();
        EXPECT_EQ(dropped != Qt::IgnoreAction, editable);
        if (!editable) {
            EXPECT_EQ(text.textView->selectedRange(), NSRange(3, 0));
            EXPECT_EQ(text.textView->string().utf8(), "<document>\n    <objects/>\n</document>\n");
        }
    }
}

TEST(NSTextView, TheSelectionShowsInTheSelectedTextBackground)
{
    ScrolledText text(CGSize(200, 60));
    text.textView->setString(NSString("selected text"));
    text.textView->setSelectedTextAttributes({{NSBackgroundColorAttributeName, NSColor::colorWithRed(0.6, 0.8, 1, 1)}});
    text.textView->setSelectedRange({0, 8});
    QImage image = text.grab("text-view-selection.png");
    CGRect selected = text.glyphBox({0, 8}), unselected = text.glyphBox({9, 4});
    auto selectionAt = [&](CGRect box) { return image.pixelColor(int(box.minX()) + 1, int(box.minY()) + 1) == QColor(153, 204, 255); };
    EXPECT_TRUE(selectionAt(selected));
    EXPECT_FALSE(selectionAt(unselected));
}

TEST(NSTextView, OutlivesTheTextStackItWasGiven)
{
    auto container = std::make_shared<NSTextContainer>();
    NSScrollView scrollView(CGRect(0, 0, 200, 60));
    NSTextView* textView;
    {
        auto storage = std::make_shared<NSTextStorage>(NSString("gone soon"));
        auto layoutManager = std::make_shared<NSLayoutManager>();
        storage->addLayoutManager(layoutManager);
        layoutManager->addTextContainer(container);
        textView = new NSTextView(CGRect(0, 0, 200, 60), container);
        scrollView.setDocumentView(textView);
        EXPECT_EQ(textView->string().utf8(), "gone soon");
    }
    EXPECT_EQ(textView->layoutManager(), nullptr);
    EXPECT_EQ(textView->string().utf8(), "");
    textView->setSelectedRange({0, 3});
    testsupport::grabToArtifact(scrollView, "text-view-without-stack.png");
}

TEST(NSTextView, TheFindBarSelectsMatchesAsOneTypesAndSteps)
{
    ScrolledText text(CGSize(240, 80));
    std::string lines = "<a id=\"first\"/>\n";
    for (int i = 0; i < 20; ++i) lines += "<b/>\n";
    lines += "<a id=\"last\"/>\n";
    text.textView->setString(NSString(lines));
    text.textView->setEditable(false);
    QTextEdit& editor = *text.textView->qtTextEdit();

    QTest::keySequence(&editor, QKeySequence::Find);
    EXPECT_FALSE(text.textView->isFindBarVisible());
    text.textView->setUsesFindBar(true);
    QTest::keySequence(&editor, QKeySequence::Find);
    ASSERT_TRUE(text.textView->isFindBarVisible());

    auto* field = editor.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    QTest::keyClicks(field, "ID=");
    EXPECT_EQ(text.textView->selectedRange(), NSMakeRange(3, 3));
    QTest::keyClick(field, Qt::Key_Return);
    NSInteger last = NSInteger(lines.rfind("id="));
    EXPECT_EQ(text.textView->selectedRange(), NSMakeRange(last, 3));
    EXPECT_TRUE(text.textView->visibleRect().contains(text.glyphBox({last, 3})));
    text.grab("text-view-find-bar.png");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(text.textView->selectedRange(), NSMakeRange(3, 3));
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(text.textView->selectedRange(), NSMakeRange(last, 3));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(text.textView->isFindBarVisible());
}

TEST(NSLayoutManager, LineSpacingOfTheParagraphStyleLiesUnderEveryLineFragment)
{
    ScrolledText text(CGSize(200, 100));
    text.textView->setString(NSString("one\ntwo\nthree"));
    CGRect plain = text.layoutManager().lineFragmentRectForGlyphAtIndex(0);
    CGRect plainUsed = text.layoutManager().usedRectForTextContainer(*text.textView->textContainer());
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setLineSpacing(3);
    text.storage().addAttribute(NSParagraphStyleAttributeName, std::shared_ptr<NSParagraphStyle>(style), {0, text.storage().length()});

    for (NSInteger index : {0, 4, 8}) {
        CGRect line = text.layoutManager().lineFragmentRectForGlyphAtIndex(index);
        EXPECT_EQ(line.size.height, plain.size.height + 3) << index;
        EXPECT_EQ(line.minY(), index / 4 * (plain.size.height + 3)) << index;
    }
    CGRect used = text.layoutManager().usedRectForTextContainer(*text.textView->textContainer());
    EXPECT_EQ(used.size.height, plainUsed.size.height + 9);
}

namespace {

// A storage edit, and whether it must lay the text out again.
struct StorageEdit {
    const char* label;
    std::function<void(NSTextStorage&)> edit;
    bool laysOut;
};

NSAttributedString::Attributes plainCode()
{
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setLineSpacing(2);
    return {{NSFontAttributeName, NSFont::systemFontOfSize(13)},
            {NSForegroundColorAttributeName, NSColor::colorWithRed(0.1, 0.1, 0.1, 1)},
            {NSParagraphStyleAttributeName, std::shared_ptr<NSParagraphStyle>(style)}};
}

// A text view that records the redraws it asks for.
class RecordingRedraws : public NSTextView {
public:
    using NSTextView::NSTextView;
    void setNeedsDisplayInRect(const CGRect& rect, bool avoidAdditionalLayout) override
    {
        redraws.push_back(rect);
        NSTextView::setNeedsDisplayInRect(rect, avoidAdditionalLayout);
    }
    std::vector<CGRect> redraws;
};

bool isLaidOut(const QTextDocument& document, double fraction)
{
    const QTextBlock block = document.findBlock(int(fraction * (document.characterCount() - 1)));
    return block.layout()->lineCount() > 0;
}

// Turns of the event loop until the condition holds; false if it did not within the time.
bool turnUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace

TEST(NSLayoutManager, ALongTextIsLaidOutInTheBackgroundFromTheTopOfItsNewestTextToTheEndAsQtLaysItOutAtOnce)
{
    auto text = [](const char* word, int lines) {
        std::string result;
        for (int line = 0; line < lines; ++line) result += "    <" + std::string(word) + " id=\"" + std::to_string(line) + "\"/>\n";
        return NSString(result);
    };
    auto layoutManager = std::make_shared<NSLayoutManager>();
    layoutManager->addTextContainer(std::make_shared<NSTextContainer>(CGSize(300, NSTextContainerLargestSize)));
    NSTextStorage storage;
    storage.addLayoutManager(layoutManager);
    storage.replaceCharactersInRange({0, 0}, text("view", 30000));
    QTextDocument& document = layoutManager->qtDocument();
    ASSERT_FALSE(isLaidOut(document, 0.5)) << "laid out in the background, not at once";
    ASSERT_TRUE(turnUntil([&] { return isLaidOut(document, 0.6); }));
    // A new text while the old one is being laid out is laid out from its top, to its end: a turn never lays out
    // all that lies before where the old text had come to.
    storage.replaceCharactersInRange({0, storage.length()}, text("segue", 31000));
    ASSERT_TRUE(turnUntil([&] { return isLaidOut(document, 0.02); }));
    EXPECT_FALSE(isLaidOut(document, 0.5));
    ASSERT_TRUE(turnUntil([&] { return isLaidOut(document, 1); })) << "the background layout comes to the end";

    std::unique_ptr<QTextDocument> cloned(document.clone());
    QTextDocument& atOnce = *cloned;
    atOnce.setDocumentMargin(document.documentMargin());
    atOnce.setDefaultFont(document.defaultFont());
    atOnce.setDefaultTextOption(document.defaultTextOption());
    atOnce.rootFrame()->setFrameFormat(document.rootFrame()->frameFormat());
    atOnce.setTextWidth(document.textWidth());
    EXPECT_EQ(document.documentLayout()->documentSize(), atOnce.documentLayout()->documentSize());
    for (double at : {0.0, 0.25, 0.5, 0.99, 1.0}) {
        const int position = int(at * (document.characterCount() - 1));
        EXPECT_EQ(document.documentLayout()->blockBoundingRect(document.findBlock(position)),
                  atOnce.documentLayout()->blockBoundingRect(atOnce.findBlock(position)))
            << at;
    }
}

TEST(NSLayoutManager, AnEditOfColoursAloneLeavesTheLayoutAsItIsAndRedrawsOnlyWhatShows)
{
    const NSColor::Ptr red = NSColor::colorWithRed(1, 0, 0, 1);
    auto withSpacing = [](CGFloat spacing) {
        auto style = std::make_shared<NSMutableParagraphStyle>();
        style->setLineSpacing(spacing);
        return std::shared_ptr<NSParagraphStyle>(style);
    };
    const std::vector<StorageEdit> edits = {
        {"a foreground colour", [&](NSTextStorage& s) { s.addAttribute(NSForegroundColorAttributeName, red, {2, 5}); }, false},
        {"a background colour", [&](NSTextStorage& s) { s.addAttribute(NSBackgroundColorAttributeName, red, {2, 5}); }, false},
        {"a colour removed", [&](NSTextStorage& s) { s.removeAttribute(NSForegroundColorAttributeName, {0, 4}); }, false},
        {"the same font and spacing set again with a colour",
         [&](NSTextStorage& s) {
             auto attributes = plainCode();
             attributes.updateValue(red, NSForegroundColorAttributeName);
             s.setAttributes(attributes, {1, 30});
         },
         false},
        {"runs of colours over one font",
         [&](NSTextStorage& s) {
             auto blue = plainCode();
             blue.updateValue(NSColor::colorWithRed(0, 0, 1, 1), NSForegroundColorAttributeName);
             s.setAttributeRuns({0, 12}, {{{0, 3}, plainCode()}, {{3, 6}, blue}, {{9, 3}, plainCode()}});
         },
         false},
        {"another font", [&](NSTextStorage& s) { s.addAttribute(NSFontAttributeName, NSFont::boldSystemFontOfSize(13), {2, 5}); }, true},
        {"another size", [&](NSTextStorage& s) { s.addAttribute(NSFontAttributeName, NSFont::systemFontOfSize(20), {20, 1}); }, true},
        {"another line spacing", [&](NSTextStorage& s) { s.addAttribute(NSParagraphStyleAttributeName, withSpacing(5), {0, 3}); }, true},
        {"the font removed", [&](NSTextStorage& s) { s.removeAttribute(NSFontAttributeName, {0, 3}); }, true},
    };
    for (const StorageEdit& edit : edits) {
        SCOPED_TRACE(edit.label);
        NSScrollView scrollView(CGRect(0, 0, 300, 60));
        auto* view = new RecordingRedraws(CGRect(0, 0, 300, 60));
        scrollView.setDocumentView(view);
        scrollView.show();
        std::string text;
        for (int line = 0; line < 200; ++line) text += "line " + std::to_string(line) + " of the text\n";
        view->textStorage()->replaceCharactersInRange({0, 0}, NSAttributedString(NSString(text), plainCode()));
        QTest::qWait(1);
        QTextDocument& document = view->layoutManager()->qtDocument();
        int changes = 0;
        QObject::connect(&document, &QTextDocument::contentsChange, [&] { ++changes; });
        const int revision = document.revision();
        view->redraws.clear();

        edit.edit(*view->textStorage());
        EXPECT_EQ(document.revision() != revision, edit.laysOut);
        EXPECT_EQ(changes > 0, edit.laysOut);
        if (edit.laysOut) continue;
        EXPECT_FALSE(view->redraws.empty()) << "the lines shown are drawn again";
        view->redraws.clear();
        // Out of sight, the same edit asks for no drawing.
        const NSInteger end = view->textStorage()->length();
        view->textStorage()->addAttribute(NSForegroundColorAttributeName, red, {end - 40, 30});
        EXPECT_TRUE(view->redraws.empty());
        EXPECT_EQ(document.revision(), revision);
    }
}

namespace {

// Qt's own drawing of the view's text with every run's drawing colours as character formats of the document, as
// a text view drew before colours were left out of it: what the view shows must not differ by one pixel.
QImage drawnByQt(ScrolledText& text)
{
    NSLayoutManager& layoutManager = text.layoutManager();
    const QTextDocument& shown = layoutManager.qtDocument();
    std::unique_ptr<QTextDocument> document(shown.clone());
    document->setDocumentMargin(0);
    document->rootFrame()->setFrameFormat(shown.rootFrame()->frameFormat());
    document->setDefaultTextOption(shown.defaultTextOption());
    document->setTextWidth(shown.textWidth());
    QTextCursor cursor(document.get());
    text.textView->effectiveAppearance()->performAsCurrentDrawingAppearance([&] {
        for (NSInteger index = 0; index < text.storage().length(); ++index) {
            const auto attributes = layoutManager.drawingAttributesAtCharacterIndex(index, true);
            QTextCharFormat format;
            format.setFont(toQFont(fontAttribute(attributes, layoutManager.defaultFont())));
            format.setForeground(colorAttribute(attributes, NSForegroundColorAttributeName).value_or(QColor(Qt::black)));
            if (auto background = colorAttribute(attributes, NSBackgroundColorAttributeName)) format.setBackground(*background);
            cursor.setPosition(layoutManager.documentPosition(index));
            cursor.setPosition(layoutManager.documentPosition(index + 1), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
        }
    });
    QWidget& viewport = text.viewport();
    QImage image(viewport.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const CGPoint origin = text.textView->visibleRect().origin;
    painter.translate(-origin.x, -origin.y);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = text.textView->qtTextEdit()->palette();
    context.clip = QRectF(origin.x, origin.y, viewport.width(), viewport.height());
    const QTextCursor selection = text.textView->qtTextEdit()->textCursor();
    if (selection.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selected;
        selected.cursor = QTextCursor(document.get());
        selected.cursor.setPosition(selection.selectionStart());
        selected.cursor.setPosition(selection.selectionEnd(), QTextCursor::KeepAnchor);
        selected.format.setBackground(context.palette.brush(QPalette::Highlight));
        const auto colour = colorAttribute(text.textView->selectedTextAttributes(), NSForegroundColorAttributeName);
        selected.format.setForeground(colour ? QBrush(*colour) : QBrush(Qt::NoBrush));
        context.selections.append(selected);
    }
    document->documentLayout()->draw(&painter, context);
    return image;
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

struct ColouredText {
    const char* label;
    bool monospaced;
    // Sets the colours, after the text was set and drawn once.
    std::function<void(ScrolledText&)> colour;
};

}  // namespace

TEST(NSTextView, RunsAreDrawnInTheirColoursAsQtDrawsTheSameColoursAsFormats)
{
    const NSColor::Ptr red = NSColor::colorWithRed(0.8, 0.1, 0.1, 1);
    const NSColor::Ptr green = NSColor::colorWithRed(0.1, 0.6, 0.2, 1);
    const NSColor::Ptr yellow = NSColor::colorWithRed(1, 0.95, 0.6, 1);
    MarkColors marks;
    const std::vector<ColouredText> cases = {
        {"colours of a few runs in a monospaced font", true,
         [&](ScrolledText& t) {
             t.storage().addAttribute(NSForegroundColorAttributeName, red, {1, 6});
             t.storage().addAttribute(NSForegroundColorAttributeName, green, {9, 12});
         }},
        {"colours changing within words, and backgrounds", false,
         [&](ScrolledText& t) {
             t.storage().addAttribute(NSForegroundColorAttributeName, red, {3, 4});
             t.storage().addAttribute(NSBackgroundColorAttributeName, yellow, {5, 9});
             t.storage().addAttribute(NSForegroundColorAttributeName, green, {30, 8});
         }},
        {"a temporary background over stored colours", true,
         [&](ScrolledText& t) {
             t.storage().addAttribute(NSForegroundColorAttributeName, red, {0, 20});
             t.layoutManager().setDelegate(&marks);
             t.layoutManager().addTemporaryAttribute("qor-XMLIKH", 2, {4, 10});
         }},
        {"a selection with its own colours over coloured runs", true,
         [&](ScrolledText& t) {
             t.storage().addAttribute(NSForegroundColorAttributeName, red, {0, 12});
             t.storage().addAttribute(NSBackgroundColorAttributeName, yellow, {6, 12});
             t.textView->setSelectedTextAttributes({{NSBackgroundColorAttributeName, NSColor::colorWithRed(0.2, 0.3, 0.9, 1)},
                                                    {NSForegroundColorAttributeName, NSColor::colorWithRed(1, 1, 1, 1)}});
             t.textView->setSelectedRange({8, 14});
         }},
        {"a heavier weight of the monospaced face, laid out in the regular one", true,
         [&](ScrolledText& t) {
             const int revision = t.layoutManager().qtDocument().revision();
             const NSFont regular = fontAttribute(t.storage().attributesAtIndex(0), NSFont::systemFontOfSize(12));
             const NSFont semibold = *NSFont::fontWithDescriptor(
                 NSFontDescriptor::fontDescriptorWithFontAttributes(
                     {.family = "Menlo", .traits = NSFontDescriptor::Traits{NSFontWeightSemibold}, .size = 12}),
                 regular.pointSize());
             t.storage().addAttribute(NSFontAttributeName, semibold, {4, 6});
             t.storage().addAttribute(NSForegroundColorAttributeName, red, {6, 10});
             EXPECT_EQ(t.layoutManager().qtDocument().revision(), revision);
             t.textView->setSelectedTextAttributes({{NSBackgroundColorAttributeName, NSColor::colorWithRed(0.2, 0.3, 0.9, 1)},
                                                    {NSForegroundColorAttributeName, NSColor::colorWithRed(1, 1, 1, 1)}});
             t.textView->setSelectedRange({8, 30});
         }},
        {"a selection that keeps the runs' colours", true,
         [&](ScrolledText& t) {
             t.storage().addAttribute(NSForegroundColorAttributeName, green, {0, 12});
             t.textView->setSelectedTextAttributes({{NSBackgroundColorAttributeName, NSColor::colorWithRed(0.6, 0.8, 1, 1)}});
             t.textView->setSelectedRange({8, 14});
         }},
    };
    for (const ColouredText& c : cases) {
        SCOPED_TRACE(c.label);
        ScrolledText text(CGSize(320, 90));
        text.textView->setEditable(false);
        text.textView->setBackgroundColor(NSColor::colorWithRed(1, 1, 1, 1));
        text.textView->setString(NSString("let answer = fortyTwo // the\nultimate \"question\" of AVATAR life\nand everything"));
        const auto mono = NSFont::fontWithDescriptor(
            NSFontDescriptor::fontDescriptorWithFontAttributes({.family = "Menlo", .traits = std::nullopt, .size = 12}), 12);
        ASSERT_TRUE(mono);
        text.storage().addAttribute(NSFontAttributeName, c.monospaced ? *mono : NSFont::systemFontOfSize(13),
                                    {0, text.storage().length()});
        text.grab("text-view-colours-before.png");
        c.colour(text);
        const QImage shown = text.viewport().grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected = drawnByQt(text);
        EXPECT_EQ(differingPixels(shown, expected), 0);
        testsupport::saveArtifact(expected, "text-view-colours-by-qt.png");
        testsupport::saveArtifact(shown, "text-view-colours-shown.png");
        text.grab("text-view-colours.png");
    }
}

namespace {

// Markup on one line of `length` characters, as tools write documents, with a tab now and then.
std::string oneLineMarkup(std::size_t length)
{
    std::string text;
    for (int element = 0; text.size() < length; ++element) {
        text += "<view contentMode=\"scaleToFill\" id=\"v" + std::string(1, char('a' + element % 26)) + "\">";
        if (element % 7 == 3) text += "\t";
        text += "<rect key=\"frame\" x=\"0.0\" y=\"0.0\" width=\"8\" height=\"8\"/></view> ";
    }
    text.resize(length);
    return text;
}

}  // namespace

TEST(NSTextView, ALongLineShowsItsColoursSelectionAndCaretAsTheSameTextOnALineShortEnoughForQt)
{
    // The same 9,000 characters, on one line and with a line break at 3,000: the first line of the second is
    // short enough for Qt's editor to draw whole, the line of the first is drawn by the view alone. Wherever the
    // view shows the first 3,000 characters, both lines must look the same.
    const std::string markup = oneLineMarkup(9000);
    std::string broken = markup;
    broken[3000] = '\n';
    const NSColor::Ptr red = NSColor::colorWithRed(0.8, 0.1, 0.1, 1), blue = NSColor::colorWithRed(0.1, 0.2, 0.8, 1);
    const NSColor::Ptr yellow = NSColor::colorWithRed(1, 0.95, 0.6, 1);
    // Steady carets: Qt's caret is on from the moment the editor takes the keyboard.
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    const struct {
        const char* label;
        NSInteger shownFrom;  // the character at the left edge
        NSRange selection;
        bool editable;
        bool selectionHasTextColour;
    } cases[] = {
        {"the start of the line", 0, {0, 0}, false, false},
        {"scrolled sideways, a selection within what shows", 1500, {1510, 12}, false, false},
        {"a selection from before what shows into it, with a colour of its own", 1000, {940, 90}, false, true},
        {"a selection from inside what shows to far past it", 2000, {2020, 900}, false, false},
        {"an editable view with the caret", 1500, {1520, 0}, true, false},
        {"an editable view with a selection", 1500, {1505, 30}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto shown = [&](const std::string& text, const std::string& name) {
            ScrolledText view(CGSize(320, 90), false);
            view.textView->setEditable(c.editable);
            view.textView->setBackgroundColor(NSColor::colorWithRed(1, 1, 1, 1));
            view.textView->setString(NSString(text));
            NSTextStorage& storage = view.storage();
            const auto mono = NSFont::fontWithDescriptor(
                NSFontDescriptor::fontDescriptorWithFontAttributes({.family = "Menlo", .traits = std::nullopt, .size = 12}), 12);
            EXPECT_TRUE(mono);
            if (mono) storage.addAttribute(NSFontAttributeName, *mono, {0, storage.length()});
            for (NSInteger at = 0, run = 0; at < storage.length(); at += 3 + run % 5, ++run) {
                const NSRange range{at, std::min<NSInteger>(3 + run % 5, storage.length() - at)};
                storage.addAttribute(NSForegroundColorAttributeName, run % 2 ? red : blue, range);
                if (run % 9 == 0) storage.addAttribute(NSBackgroundColorAttributeName, yellow, range);
            }
            NSAttributedString::Attributes selected{{NSBackgroundColorAttributeName, NSColor::colorWithRed(0.6, 0.8, 1, 1)}};
            if (c.selectionHasTextColour) selected[NSForegroundColorAttributeName] = NSColor::colorWithRed(1, 1, 1, 1);
            view.textView->setSelectedTextAttributes(selected);
            if (c.editable) {
                view.scrollView->activateWindow();
                QApplication::setActiveWindow(view.scrollView.get());
                view.textView->qtTextEdit()->setFocus();
            }
            view.textView->setSelectedRange(c.selection);
            const CGRect box = view.glyphBox({c.shownFrom, 1});
            if (auto* clip = dynamic_cast<NSClipView*>(view.textView->superview())) clip->scrollToPoint(CGPoint(box.minX(), 0));
            view.scrollView->reflectScrolledClipView(*view.scrollView->contentView());
            EXPECT_EQ(view.textView->visibleRect().minX(), box.minX());
            view.grab(name.c_str());
            EXPECT_TRUE(view.layoutManager().qtDocument().firstBlock().isVisible()) << "shown again to Qt after its paint";
            // The band of the first line.
            const QImage image = view.viewport().grab().toImage().convertToFormat(QImage::Format_ARGB32);
            return image.copy(0, 0, image.width(), int(std::floor(box.maxY())));
        };
        const std::string shot = "text-view-long-line-" + std::to_string(&c - cases);
        const QImage oneLine = shown(markup, shot + ".png");
        const QImage twoLines = shown(broken, shot + "-broken.png");
        EXPECT_EQ(differingPixels(oneLine, twoLines), 0);
        if (c.editable && c.selection.length == 0) {
            // The caret inverts the white background under it.
            bool caret = false;
            for (int y = 0; y < oneLine.height(); ++y)
                for (int x = 0; x < oneLine.width(); ++x) caret = caret || oneLine.pixelColor(x, y) == QColor(Qt::black);
            EXPECT_TRUE(caret) << "the caret shows";
        }
        bool coloured = false;
        for (int y = 0; y < oneLine.height() && !coloured; ++y)
            for (int x = 0; x < oneLine.width() && !coloured; ++x) {
                const QColor pixel = oneLine.pixelColor(x, y);
                coloured = pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100;
            }
        EXPECT_TRUE(coloured) << "the runs show in their colours";
    }
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime);
}

namespace {

// What a text view's document holds that the layout and drawing read: its settings, and each paragraph's text
// and formats, down to each fragment's.
std::string describe(const QTextDocument& document)
{
    auto format = [](const QTextFormat& f) {
        std::string out;
        const QMap<int, QVariant> properties = f.properties();
        for (auto property = properties.begin(); property != properties.end(); ++property)
            out += std::to_string(property.key()) + "=" + property.value().toString().toStdString() + ";";
        return out;
    };
    const QTextFrameFormat frame = document.rootFrame()->frameFormat();
    std::string out = document.defaultFont().toString().toStdString() + " margin " + std::to_string(document.documentMargin()) +
                      " width " + std::to_string(document.textWidth()) + " wrap " +
                      std::to_string(int(document.defaultTextOption().wrapMode())) + " direction " +
                      std::to_string(int(document.defaultTextOption().textDirection())) + " frame " + format(frame) + "\n";
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        out += "[" + block.text().toStdString() + "] block " + format(block.blockFormat()) + " char " + format(block.charFormat());
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            out += " (" + std::to_string(fragment.fragment().length()) + " " + format(fragment.fragment().charFormat()) + ")";
        out += "\n";
    }
    return out;
}

// Gives the storage the whole text in one edit, as a source view replaces its text.
void replaceWhole(NSTextStorage& storage, const NSAttributedString& text)
{
    storage.exchangeAttributedString(text);
}

}  // namespace

TEST(NSLayoutManager, APreparedDocumentIsTakenByTheEditThatBringsItsTextAndEqualsTheDocumentMadeThen)
{
    std::string lines;
    for (int line = 0; line < 300; ++line) lines += "    <view id=\"" + std::to_string(line) + "\"/>\n";
    auto bold = plainCode();
    bold.updateValue(NSFont::boldSystemFontOfSize(15), NSFontAttributeName);
    struct Case {
        const char* label;
        NSString text;
        bool wraps;
        NSAttributedString::Attributes prepared, given;
    };
    const std::vector<Case> cases = {
        {"lines, not wrapped", NSString(lines), false, plainCode(), plainCode()},
        {"lines, wrapped", NSString(lines), true, plainCode(), plainCode()},
        {"CRLF and a pair of units", crlfFixture, false, plainCode(), plainCode()},
        {"right to left", NSString(u"abc\n\u05D0\u05D1\u05D2 def\nghi"), true, plainCode(), plainCode()},
        {"given other attributes than prepared for", NSString(lines), false, plainCode(), bold},
        {"no attributes", NSString(lines), false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScrolledText reference(CGSize(300, 200), c.wraps), prepared(CGSize(300, 200), c.wraps);
        // Each with an older text first, scrolled down, as a document shows its XML again.
        for (ScrolledText* text : {&reference, &prepared}) {
            text->textView->setEditable(false);
            replaceWhole(text->storage(), NSAttributedString(NSString(lines + lines), plainCode()));
            QApplication::processEvents();
            text->textView->scrollRangeToVisible({text->storage().length() / 2, 1});
        }
        replaceWhole(reference.storage(), NSAttributedString(c.text, c.given));

        // Made on another thread, as the application makes it.
        const auto preparation = prepared.layoutManager().documentPreparation(c.prepared);
        std::shared_ptr<NSLayoutManager::PreparedDocument> document;
        std::thread([&] { document = preparation.prepare(c.text); }).join();
        QPointer<QTextDocument> old = &prepared.layoutManager().qtDocument();
        prepared.layoutManager().setPreparedDocument(document);
        replaceWhole(prepared.storage(), NSAttributedString(c.text, c.given));

        QTextDocument& taken = prepared.layoutManager().qtDocument();
        EXPECT_NE(&taken, old.data()) << "the prepared document is taken";
        EXPECT_EQ(prepared.textView->qtTextEdit()->document(), &taken) << "and shown";
        EXPECT_EQ(describe(taken), describe(reference.layoutManager().qtDocument()));
        EXPECT_EQ(prepared.textView->visibleRect(), reference.textView->visibleRect()) << "the view scrolls as it did";
        EXPECT_EQ(prepared.textView->qtTextEdit()->cursorWidth(), 0) << "a view that is not editable shows no caret";
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(old.isNull()) << "the old document goes";
        // The offsets, lines and places of the text are the reference's.
        const NSInteger length = prepared.storage().length();
        for (NSInteger offset : {NSInteger(0), length / 3, length - 1, length}) {
            EXPECT_EQ(prepared.layoutManager().documentPosition(offset), reference.layoutManager().documentPosition(offset));
            EXPECT_EQ(prepared.glyphBox({offset, 0}), reference.glyphBox({offset, 0})) << offset;
        }
        const std::string shot = "text-view-document-" + std::to_string(&c - cases.data());
        EXPECT_EQ(prepared.grab((shot + "-prepared.png").c_str()).pixelColor(40, 20),
                  reference.grab((shot + "-reference.png").c_str()).pixelColor(40, 20));
    }
}

TEST(NSLayoutManager, APreparedDocumentForAnotherTextOrBeforeAnotherEditIsLeftAndTheTextStillShows)
{
    const NSString text(u"one\ntwo\nthree");
    struct Case {
        const char* label;
        std::function<void(NSTextStorage&)> edit;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"another text", [](NSTextStorage& s) { replaceWhole(s, NSAttributedString(NSString(u"one\ntwo\nfour!"), plainCode())); }, "one\ntwo\nfour!"},
        {"an edit of part of the text first",
         [&](NSTextStorage& s) {
             s.replaceCharactersInRange({0, 0}, NSString(u"x"));
             replaceWhole(s, NSAttributedString(text, plainCode()));
         },
         "one\ntwo\nthree"},
        {"an edit of attributes first",
         [&](NSTextStorage& s) {
             s.addAttribute(NSForegroundColorAttributeName, NSColor::textColor(), {0, s.length()});
             replaceWhole(s, NSAttributedString(text, plainCode()));
         },
         "one\ntwo\nthree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScrolledText shown;
        replaceWhole(shown.storage(), NSAttributedString(NSString(u"before"), plainCode()));
        QTextDocument* kept = &shown.layoutManager().qtDocument();
        shown.layoutManager().setPreparedDocument(shown.layoutManager().documentPreparation(plainCode()).prepare(text));
        c.edit(shown.storage());
        EXPECT_EQ(&shown.layoutManager().qtDocument(), kept);
        EXPECT_EQ(kept->toPlainText().toStdString(), c.shown);
    }
}
