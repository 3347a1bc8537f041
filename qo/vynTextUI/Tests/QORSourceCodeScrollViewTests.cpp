/*
 * Drives a hosted source code view through its public calls and reads the outcome from the text
 * storage, the layout manager, the recorded origins, sent events or grabbed pixels. Apart from the
 * check of the origin names, each test builds a HostedSourceView, and attaching it to a superview
 * is what starts the colouring. Attribute lists are assigned before qor_setText, because setting
 * the text is what applies them to an attached view. Short texts can be checked straight after
 * that call. Long ones are still being coloured when it returns, so their tests ask the view for
 * its state or run the event loop.
 */
#include "SourceCodeViewsFixture.h"
#include "RecordingLogger.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSParagraphStyle.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtTextFormats.h"
#include "AppKitQt/NSAnimationContext.h"
#include "AppKitQt/NSMenuItem.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace qo;
using qo::testing::HostedSourceView;
using qo::testing::RecordingLogger;
using Origin = QORSourceCodeAttributesChangeOrigin;

namespace {

// Turns a theme colour into a QColor that compares by value with pixels and palette entries. The
// pointer is dereferenced, so a null colour must not be passed.
QColor rgb(const NSColor::Ptr& color) { return toQColor(*color->cgColor()); }

// Light text on a dark blue ground, a red caret and a violet selection, 7-point cells.
class NightTheme : public QORSourceCodeScrollViewDataSourceDefaults {
public:
    // ReplacedTextGetsItsAttributesAndSkipsRangesOffTheText expects this same size back from the
    // text view's qor_symbolSize.
    CGSize symbolSize() const override { return CGSize(7, 14); }
    NSColor::Ptr textColor() const override { return NSColor::colorWithRed(0.9, 0.9, 0.9, 1); }
    // Components written as n / 255 come back as whole 8-bit values, so grabbed pixels can be
    // compared exactly with QColor(30, 30, 60).
    NSColor::Ptr backgroundColor() const override { return NSColor::colorWithRed(30 / 255.0, 30 / 255.0, 60 / 255.0, 1); }
    NSColor::Ptr insertionPointColor() const override { return NSColor::redColor(); }
    NSAttributedString::Attributes selectedTextAttributes() const override
    {
        // Just a background is given, so the theme test looks for the selection in the ground
        // beside the glyphs.
        return {{NSBackgroundColorAttributeName, NSColor::colorWithRed(120 / 255.0, 60 / 255.0, 200 / 255.0, 1)}};
    }
};

}  // namespace

TEST(QORSourceCodeScrollView, OriginsListTheirCasesByName)
{
    std::vector<std::string> names;
    // The names are collected in the order of the list, so the comparison below fails on a changed
    // order or an added case as well as on a changed name.
    for (Origin origin : allQORSourceCodeAttributesChangeOrigins) names.push_back(description(origin));
    EXPECT_EQ(names, (std::vector<std::string>{"viewAttached", "themeChange", "manualReload", "textStorageChange"}));
}

// The list is filled and the text set while the view has no superview; the attributes must then
// arrive through attaching alone, with no second qor_setText.
TEST(QORSourceCodeScrollView, TextSetBeforeAttachingIsPlainUntilTheViewJoinsASuperview)
{
    HostedSourceView source;
    source.view->attributes = {TextStringAttribute::attribute(QORTextRange::fromLocation(QORTextMode::utf16, 0, 3),
                                                              NSForegroundColorAttributeName, NSColor::colorWithRed(0, 0, 1, 1))};
    source.view->qor_setText(NSString("let a = 1\nlet b = 2"));
    EXPECT_EQ(source.view->qor_text().utf8(), "let a = 1\nlet b = 2");
    // The list already names blue for this character, so an empty dictionary shows that nothing
    // was applied early, not even the default colour or paragraph style.
    EXPECT_TRUE(source.storage().attributesAtIndex(0).empty());
    EXPECT_TRUE(source.view->origins.empty());

    source.attach();
    EXPECT_EQ(source.view->origins, std::vector<Origin>{Origin::viewAttached});
    EXPECT_EQ(colorAttribute(source.storage().attributesAtIndex(0), NSForegroundColorAttributeName), QColor(Qt::blue));
    // Offset 4 is the "a" after "let ", outside the listed range 0 to 2, so it gets the default
    // text colour.
    EXPECT_EQ(colorAttribute(source.storage().attributesAtIndex(4), NSForegroundColorAttributeName), QColor(Qt::black));
    // The first line with its break is 10 units long, so offset 12 lies in the second line and
    // shows that the style reaches past the first paragraph.
    auto style = paragraphStyleAttribute(source.storage().attributesAtIndex(12));
    ASSERT_TRUE(style);
    EXPECT_EQ(style->lineSpacing(), 1.25);
    // The spacing lies under each line, the last one too.
    CGFloat plain = source.layoutManager().defaultLineHeightForFont(NSFont::systemFontOfSize(12));
    EXPECT_NEAR(source.lineRect(0).size.height, plain + 1.25, 0.5);
    // The second line starts exactly where the first ends, so the spacing is part of the line's
    // own rectangle and not a gap between two rectangles.
    EXPECT_EQ(source.lineRect(10).minY(), source.lineRect(0).maxY());
    EXPECT_EQ(source.lineRect(12).size.height, source.lineRect(0).size.height);

    // Leaving the superview applies nothing.
    std::unique_ptr<NSView> removed = source.view->removeFromSuperview();
    // The count is still the one from attaching, so a move to no superview must not be taken for
    // an attachment.
    EXPECT_EQ(source.view->origins.size(), 1u);
    // The host is handed the raw pointer, so the unique_ptr has to let go of it first. Joining a
    // superview again colours the view again, which adds a second viewAttached.
    source.host.addSubview(removed.release());
    EXPECT_EQ(source.view->origins, (std::vector<Origin>{Origin::viewAttached, Origin::viewAttached}));
}

TEST(QORSourceCodeScrollView, ANewThemeColoursTheViewAgain)
{
    HostedSourceView source;
    source.view->qor_setText(NSString("themed text"));
    source.attach();
    // The theme is replaced after attaching, so the view has to recolour text that already carries
    // the default theme's attributes.
    source.view->qor_setTheme(std::make_shared<NightTheme>());
    EXPECT_EQ(source.view->origins, (std::vector<Origin>{Origin::viewAttached, Origin::themeChange}));

    QORSourceCodeTextView& text = source.textView();
    EXPECT_EQ(rgb(text.backgroundColor()), QColor(30, 30, 60));
    EXPECT_EQ(rgb(source.view->backgroundColor()), QColor(30, 30, 60));
    EXPECT_EQ(rgb(text.insertionPointColor()), QColor(Qt::red));
    EXPECT_EQ(colorAttribute(text.selectedTextAttributes(), NSBackgroundColorAttributeName), QColor(120, 60, 200));
    EXPECT_EQ(colorAttribute(source.storage().attributesAtIndex(0), NSForegroundColorAttributeName), rgb(NightTheme().textColor()));

    // Selects "themed" and leaves "text", at offset 7, unselected, so one image shows both
    // grounds.
    text.setSelectedRange({0, 6});
    QImage image = source.grab("source-view-night-theme.png");
    CGRect selected = source.glyphBox({0, 6}), plain = source.glyphBox({7, 4});
    // One point in from the box's corner is taken as ground rather than ink, which allows an exact
    // comparison.
    EXPECT_EQ(image.pixelColor(int(selected.minX()) + 1, int(selected.minY()) + 1), QColor(120, 60, 200));
    EXPECT_EQ(image.pixelColor(int(plain.minX()) + 1, int(plain.minY()) + 1), QColor(30, 30, 60));
    // A point away from the short text, where the ground must have the theme's colour too.
    EXPECT_EQ(image.pixelColor(200, 60), QColor(30, 30, 60));

    // The caret in the theme's colour.
    text.setSelectedRange({3, 0});
    text.qtTextEdit()->setFocus();
    // The caret's colour is read from the Text role of the edit's palette, not from pixels, so the
    // check does not depend on the caret being drawn at that moment.
    EXPECT_EQ(text.qtTextEdit()->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST(QORSourceCodeScrollView, ReplacedTextGetsItsAttributesAndSkipsRangesOffTheText)
{
    HostedSourceView source;
    source.attach();
    // In UTF-16 the emoji takes offsets 1 and 2, "b" is 3, the line break is 4 and 5, and "line
    // two" runs from 6 to 13, which gives a length of 14. Counted in characters the emoji is one,
    // so the same place has different offsets in the two modes.
    const NSString text(u"a\U0001F600b\r\nline two");
    auto green = NSColor::greenColor();
    source.view->attributes = {
        TextStringAttribute::attribute(QORTextRange::fromLocation(QORTextMode::characters, 1, 2), NSForegroundColorAttributeName, green),
        TextStringAttribute::attribute(QORTextRange::fromLocation(QORTextMode::characters, 10, 5), NSForegroundColorAttributeName, NSColor::redColor()),
        TextStringAttribute::attribute(QORTextRange::fromLocation(QORTextMode::utf16, 8, 20), NSForegroundColorAttributeName, NSColor::redColor()),
        TextStringAttribute::tooltip(QORTextRange::fromLocation(QORTextMode::utf16, 6, 4), "the second line"),
    };
    // These entries are read back below as temporary attributes of the layout manager, not from
    // the storage. The second one starts inside the text and ends at 45, far past its end.
    source.view->customAttributes = {
        TextStringAttribute::attribute(QORTextRange::fromLocation(QORTextMode::utf16, 0, 1), "qor-mark", 2),
        TextStringAttribute::attribute(QORTextRange::fromLocation(QORTextMode::utf16, 5, 40), "qor-mark", 3),
    };
    // The theme comes first and the origins and log are cleared after it, so what is counted below
    // stems from qor_setText alone.
    source.view->qor_setTheme(std::make_shared<NightTheme>());
    source.view->origins.clear();
    RecordingLogger::clear();
    source.view->qor_setText(text);

    EXPECT_EQ(source.view->origins, std::vector<Origin>{Origin::textStorageChange});
    // "😀b" in characters is UTF-16 1 to 4; the other colour ranges lie off the text.
    for (NSInteger index : {1, 2, 3})
        EXPECT_EQ(colorAttribute(source.storage().attributesAtIndex(index), NSForegroundColorAttributeName), QColor(Qt::green)) << index;
    // Offset 0 lies before the green range and 4 just after it. Offsets 8 and 13 lie inside the
    // UTF-16 range 8 to 27, which ends past the text: such a range is dropped whole, not cut to
    // fit, so they keep the theme's colour.
    for (NSInteger index : {0, 4, 8, 13})
        EXPECT_EQ(colorAttribute(source.storage().attributesAtIndex(index), NSForegroundColorAttributeName), rgb(NightTheme().textColor())) << index;
    EXPECT_EQ(source.textView().toolTipAtCharacterIndex(7), "the second line");
    EXPECT_EQ(source.layoutManager().temporaryAttributesAtCharacterIndex(0).find("qor-mark")->intValue(), 2);
    // Offset 6 would carry the mark 3 if the range from 5 had been shortened to the text's end.
    EXPECT_TRUE(source.layoutManager().temporaryAttributesAtCharacterIndex(6).empty());
    int reports = 0;
    for (const auto& record : RecordingLogger::records())
        if (record.level == LogLevel::error) ++reports;
    // Two error records are expected for the whole call, although three listed ranges end past the
    // text. Records are counted by level, not by their message.
    EXPECT_EQ(reports, 2);

    EXPECT_EQ(source.textView().qor_symbolSize(), CGSize(7, 14));
    // The margin is the left edge of the first glyph, so code that places things by column can
    // start from it.
    EXPECT_EQ(source.textView().textMargin(), source.glyphBox({0, 1}).minX());
    EXPECT_GT(source.textView().textMargin(), 0);
}

TEST(QORSourceCodeScrollView, LongLinesScrollSidewaysInsteadOfWrapping)
{
    HostedSourceView source(CGSize(200, 100));
    source.attach();
    std::string line = "let aVeryLongName = anotherVeryLongName.withAMemberCall(andAnArgument: 42, andAnother: \"text\")";
    source.view->qor_setText(NSString(line + "\nshort"));
    int fragments = 0;
    // The line is plain ASCII, so its byte count also serves as the length of the range.
    source.layoutManager().enumerateLineFragmentsForGlyphRange({0, NSInteger(line.size())},
                                                               [&](CGRect, CGRect, NSTextContainer&, NSRange, bool&) { ++fragments; });
    // A wrapped line would report one fragment for each row, so a single one shows that the line
    // was laid out in one piece.
    EXPECT_EQ(fragments, 1);
    EXPECT_TRUE(source.view->hasHorizontalScroller());
    EXPECT_FALSE(source.view->horizontalScroller()->isHidden());
    // The text view has to grow beyond the visible width, or the scroller would have nothing to
    // move.
    EXPECT_GT(source.textView().frame().size.width, source.view->contentSize().width);
    EXPECT_EQ(source.textView().textContainerInset(), CGSize(0, 1));
    EXPECT_FALSE(source.textView().isEditable());
    EXPECT_FALSE(source.textView().isRichText());
    source.grab("source-view-long-line.png");
}

TEST(QORSourceCodeScrollView, RedrawsWaitForTheEndOfAnUpdateAndCoverThreeTimesTheVisibleArea)
{
    HostedSourceView source(CGSize(240, 100));
    source.attach();
    std::string lines;
    for (int i = 1; i <= 40; ++i) lines += "line " + std::to_string(i) + "\n";
    source.view->qor_setText(NSString(lines));
    QWidget& viewport = *source.textView().qtTextEdit()->viewport();
    int paints = 0;
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* count) : count(count) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Counts the paint and lets it through: returning true would swallow the event and
            // keep the viewport from drawing.
            if (event->type() == QEvent::Paint) ++*count;
            return false;
        }
    } counter(&paints);
    viewport.installEventFilter(&counter);
    // The grab and the events still waiting from setup may paint, so both are dealt with before
    // the counter is set to zero.
    source.grab("source-view-updates.png");
    QApplication::processEvents();
    paints = 0;

    // The calls up to setNeedsDisplay change highlights, temporary and stored attributes and the
    // selection, so the hold has to cover several routes to a redraw and not one setter.
    source.view->qor_beginUpdates();
    source.textView().highlightLines({8, 20});
    source.layoutManager().addTemporaryAttribute(NSBackgroundColorAttributeName, NSColor::redColor(), {0, 4});
    source.storage().addAttribute(NSForegroundColorAttributeName, NSColor::colorWithRed(0, 0, 1, 1), {0, 10});
    source.textView().setSelectedRange({0, 6});
    source.textView().removeLineHighlights();
    source.textView().setNeedsDisplay(true);
    // A repaint that had been posted would be delivered here, so a count of zero means it was held
    // back and not merely late.
    QApplication::processEvents();
    EXPECT_EQ(paints, 0);

    source.view->qor_endUpdates();
    QApplication::processEvents();
    // Held redraws may be merged into one, so the test asks for at least one paint and not for a
    // number.
    EXPECT_GT(paints, 0);
    viewport.removeEventFilter(&counter);
}

TEST(QORSourceCodeScrollView, TheFindMenuItemOpensTheFindBarWhichSelectsMatches)
{
    HostedSourceView source(CGSize(320, 100));
    source.attach();
    source.view->qor_setText(NSString("alpha beta gamma\ndelta beta"));
    QORSourceCodeTextView& text = source.textView();
    NSMenuItem find("Find\u2026", Selector("performFindPanelAction:"), "f");
    // The three menu items below share one action, and the tag tells them apart: 1 opens the bar,
    // 7 takes the selection as the search text, 12 opens the bar for replacing.
    find.setTag(1);
    EXPECT_TRUE(text.tryToPerform("performFindPanelAction:", &find));
    ASSERT_TRUE(text.isFindBarVisible());
    auto* field = text.qtTextEdit()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);

    QTest::keyClicks(field, "beta");
    // Typing searches at once, without Return: "beta" follows the six characters of "alpha ".
    EXPECT_EQ(text.selectedRange(), NSMakeRange(6, 4));
    QTest::keyClick(field, Qt::Key_Return);
    // Return goes on to the next match. The first line with its break is 17 long and "delta " adds
    // 6, which gives 23.
    EXPECT_EQ(text.selectedRange(), NSMakeRange(23, 4));
    EXPECT_GT(source.view->selectionChanges, 0);
    source.grab("source-view-find-bar.png");

    // Use Selection for Find, then Find Next from the menu.
    text.setSelectedRange({0, 5});
    NSMenuItem useSelection("Use Selection for Find", Selector("performFindPanelAction:"), "e");
    useSelection.setTag(7);
    text.tryToPerform("performFindPanelAction:", &useSelection);
    EXPECT_EQ(field->text(), "alpha");
    // The bar is closed first, so that its being visible after the replace item is that item's
    // doing.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(text.isFindBarVisible());
    NSMenuItem replace("Find and Replace\u2026", Selector("performFindPanelAction:"), "f");
    replace.setTag(12);
    text.tryToPerform("performFindPanelAction:", &replace);
    EXPECT_TRUE(text.isFindBarVisible());
}

TEST(QORSourceCodeScrollView, ToolTipsOfTheAttributesShowOverTheirText)
{
    HostedSourceView source;
    source.attach();
    // Offsets 4 to 8 are the word "value".
    source.view->attributes = {TextStringAttribute::tooltip(QORTextRange::fromLocation(QORTextMode::utf16, 4, 5), "a constant")};
    source.view->qor_setText(NSString("let value = 1"));
    QWidget& viewport = *source.textView().qtTextEdit()->viewport();
    CGRect box = source.glyphBox({4, 5});
    CGPoint origin = source.textView().visibleRect().origin;
    // The glyph box is in the text view's coordinates and the event in the viewport's, so the
    // scrolled origin is taken off first.
    QPoint at(int(box.midX() - origin.x), int(box.midY() - origin.y));
    QHelpEvent event(QEvent::ToolTip, at, viewport.mapToGlobal(at));
    // Sending the help event directly avoids waiting for the hover delay, and hence any dependence
    // on timing.
    QApplication::sendEvent(&viewport, &event);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "a constant");
    // Qt shows one tooltip for the whole application, so it is hidden here rather than left for
    // later tests.
    QToolTip::hideText();
}

// Tooltips stay out of the text's runs: the text view answers them from the list, the last entry over a character
// winning as it would in the runs, and a new text brings its own.
TEST(QORSourceCodeScrollView, ToolTipsAreAnsweredFromTheListAndLeaveTheRunsShared)
{
    HostedSourceView source;
    source.attach();
    auto tooltip = [](NSInteger from, NSInteger length, const char* text) {
        return TextStringAttribute::tooltip(QORTextRange::fromLocation(QORTextMode::utf16, from, length), text);
    };
    // The order of the entries matters. Offset 6 lies under all three tooltips and gets the last,
    // "a letter", while 8 lies under the first two and gets "a constant".
    source.view->attributes = {
        tooltip(0, 13, "the line"),
        TextStringAttribute::attribute(QORTextRange::fromLocation(QORTextMode::utf16, 4, 5), NSForegroundColorAttributeName,
                                       NSColor::greenColor()),
        tooltip(4, 5, "a constant"),
        tooltip(6, 1, "a letter"),
    };
    source.view->qor_setText(NSString("let value = 1"));
    // The text is 13 long, so 12 is its last character. The length itself and a negative index
    // have no tooltip and must give nothing rather than fail.
    const std::pair<NSInteger, std::optional<std::string>> cases[] = {
        {0, "the line"}, {4, "a constant"}, {6, "a letter"}, {8, "a constant"}, {9, "the line"}, {12, "the line"},
        {13, std::nullopt}, {-1, std::nullopt},
    };
    for (const auto& [index, expected] : cases) EXPECT_EQ(source.textView().toolTipAtCharacterIndex(index), expected) << index;
    for (NSInteger index = 0; index < source.storage().length(); ++index)
        EXPECT_FALSE(source.storage().attributesAtIndex(index).contains(NSToolTipAttributeName)) << index;
    // The colour splits the text into three runs, and the tooltips split none.
    int runs = 0;
    source.storage().enumerateAttributesInRange({0, source.storage().length()},
                                                [&runs](const NSAttributedString::Attributes&, NSRange, bool&) { ++runs; });
    // The green range 4 to 8 leaves 0 to 3 before it and 9 to 12 after it.
    EXPECT_EQ(runs, 3);

    source.view->attributes = {tooltip(0, 3, "a keyword")};
    source.view->qor_setText(NSString("var value = 2"));
    EXPECT_EQ(source.textView().toolTipAtCharacterIndex(1), "a keyword");
    // Offset 5 had a tooltip under the previous list, so its absence shows that the old list was
    // replaced and not added to.
    EXPECT_EQ(source.textView().toolTipAtCharacterIndex(5), std::nullopt);
}

TEST(QORSourceCodeScrollView, JumpToSelectionCentresItAndTheAnimatorScrollsToARange)
{
    HostedSourceView source(CGSize(240, 100));
    source.attach();
    std::string lines;
    for (int i = 1; i <= 60; ++i) lines += "line " + std::to_string(i) + "\n";
    source.view->qor_setText(NSString(lines));
    QORSourceCodeTextView& text = source.textView();
    NSInteger at = NSInteger(lines.find("line 30"));
    text.setSelectedRange({at, 7});
    EXPECT_TRUE(text.tryToPerform("centerSelectionInVisibleArea:", nullptr));
    EXPECT_NEAR(text.visibleRect().midY(), source.glyphBox({at, 7}).midY(), 1);

    // Animations finish at once, so the scroll position can be read right after the group. The
    // switch is static and is set back below, or it would stay on for later tests.
    NSAnimationContext::setFinishesAnimationsImmediately(true);
    NSAnimationContext::runAnimationGroup([&](NSAnimationContext& context) {
        context.setDuration(0.15);
        text.animator().scrollRangeToVisible({0, 1});
    });
    NSAnimationContext::setFinishesAnimationsImmediately(false);
    EXPECT_TRUE(text.visibleRect().contains(source.glyphBox({0, 1})));
    // The first character could be visible with the view still a little scrolled; this asks for
    // the very top, within one point.
    EXPECT_LE(text.visibleRect().minY(), 1);
}

// A view destroyed while its long text is still being coloured, as when a document window closes early: taking
// its text apart resizes the text view, which must not colour on into what is already gone.
TEST(QORSourceCodeScrollView, AViewDestroyedWhileItsTextIsStillColouredGoesQuietly)
{
    std::string lines;
    for (int line = 0; line < 40000; ++line) lines += "<element name=\"value" + std::to_string(line) + "\"/>\n";
    auto source = std::make_unique<HostedSourceView>();
    source->attach();
    // One coloured range of 8 in every 40 units makes the colouring long, and the loop's bound
    // keeps each range inside the text.
    for (NSInteger at = 0; at + 8 < NSInteger(lines.size()); at += 40)
        source->view->attributes.push_back(TextStringAttribute::attribute(QORTextRange::fromLocation(QORTextMode::utf16, at, 8),
                                                                          NSForegroundColorAttributeName, NSColor::redColor()));
    source->view->qor_setText(NSString(lines));
    // Were the colouring already over, destroying the view would prove nothing, so the test stops
    // here instead of passing idly.
    ASSERT_TRUE(source->view->qor_isColouring());
    // Destroys the view in the middle of its colouring. There is nothing to compare afterwards:
    // getting through this line is the check.
    source.reset();
}

// A long text replaced: its old runs stay until the new colouring is over, are then freed in steps on the main
// queue, and go at once with a view destroyed before the steps are done.
TEST(QORSourceCodeScrollView, AReplacedTextsOldRunsAreFreedAfterTheColouringOrWithTheView)
{
    std::string lines;
    for (int line = 0; line < 40000; ++line) lines += "<element name=\"value" + std::to_string(line) + "\"/>\n";
    // Runs the event loop until the view is neither colouring nor freeing. The deadline of 60
    // seconds turns a view that never settles into a failed expectation instead of a hang.
    auto runUntilQuiet = [](QORSourceCodeScrollView& view) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((view.qor_isColouring() || view.qor_isFreeing()) && std::chrono::steady_clock::now() < deadline)
            QApplication::processEvents();
    };
    for (const bool destroyedEarly : {false, true}) {
        SCOPED_TRACE(destroyedEarly ? "destroyed while freeing" : "freed in steps");
        auto source = std::make_unique<HostedSourceView>();
        source->attach();
        // A colour only the first text's runs hold.
        NSColor::Ptr colour = NSColor::colorWithRed(0.2, 0.4, 0.6, 1);
        // Tells when the last owner of the colour is gone without being an owner itself.
        const std::weak_ptr<NSColor::Ptr::element_type> watched = colour;
        for (NSInteger at = 0; at + 8 < NSInteger(lines.size()); at += 40)
            source->view->attributes.push_back(TextStringAttribute::attribute(
                QORTextRange::fromLocation(QORTextMode::utf16, at, 8), NSForegroundColorAttributeName, colour));
        // Drops the test's own reference, which would otherwise keep the colour alive to the end
        // and make the expired checks fail.
        colour.reset();
        source->view->qor_setText(NSString(lines));
        // Completes the colouring at once; the wait after it lets freeing left over from this
        // first text end, so what is seen later belongs to the replacement.
        source->view->qor_finishColouring();
        runUntilQuiet(*source->view);
        // The list holds the colour as well. Once it is cleared, the first text's runs are what
        // keeps it alive.
        source->view->attributes.clear();
        source->view->qor_setText(NSString(lines + "<end/>\n"));
        ASSERT_TRUE(source->view->qor_isColouring());
        EXPECT_TRUE(source->view->qor_isFreeing());
        // The old runs must outlast the start of the new colouring, so their colour still exists.
        EXPECT_FALSE(watched.expired());
        if (destroyedEarly) {
            // With the colouring completed, the old runs are still waiting to be freed, which is
            // the state the view has to be destroyed in.
            source->view->qor_finishColouring();
            ASSERT_TRUE(source->view->qor_isFreeing());
            source.reset();
            // Checked before events are processed again, so the runs must go with the view and not
            // in a later step.
            EXPECT_TRUE(watched.expired());
            // The steps already queued find the view gone.
            for (int turn = 0; turn < 10; ++turn) QApplication::processEvents();
            continue;
        }
        runUntilQuiet(*source->view);
        EXPECT_FALSE(source->view->qor_isFreeing());
        EXPECT_TRUE(watched.expired());
        // The new ending "<end/>\n" is 7 characters long, so the freeing has left the replacement
        // text complete.
        EXPECT_EQ(source->view->qor_text().length(), NSInteger(lines.size() + 7));
    }
}
