/*
 * Drives text fields as a user would: QTest clicks and keys go to the QLineEdit inside a field,
 * and the tests then compare the field's value, its editing state, the window's first responder
 * and the delegate's counts. Text that is not being edited is read back from the field's QLabel or
 * from grabbed pixels. Keys count only after a click or makeFirstResponder has started editing, so
 * the order of steps matters. Several tests empty the field with Ctrl+A and Backspace, because the
 * recording delegate refuses empty text and so blocks the end of editing. The shared text measurer
 * and the registered cell class outlive a test, so the test that replaces them also puts them
 * back.
 */
#include "ControlTesting.h"

#include "AppKit/NSAppearance.h"
#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSStringDrawing.h"
#include "AppKitQt/NSTextField.h"
#include "AppKitQt/QtTextMeasurer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace controltesting;

namespace {

// Counts the editing notifications, so a test can tell an edit that ended (ends goes up) from one
// that was refused or abandoned (ends stays as it was).
class RecordingDelegate : public NSControlTextEditingDelegate {
public:
    void controlTextDidBeginEditing(const NSNotification&) override { ++begins; }
    void controlTextDidChange(const NSNotification&) override { ++changes; }
    void controlTextDidEndEditing(const NSNotification&) override { ++ends; }
    // Refuses the empty text.
    bool controlIsValidObject(NSControl&, const Any& object) override
    {
        // An object that holds no string gives a null pointer here and is refused just like the
        // empty text.
        const std::string* text = object.stringValue();
        return text && !text->empty();
    }
    int begins = 0, changes = 0, ends = 0;
};

// A field that can be clicked but declines the keyboard, for checking where such a click goes
// instead.
class LockedField : public NSTextField {
public:
    using NSTextField::NSTextField;
    bool acceptsFirstResponder() const override { return false; }
};

// Stands in as a superview and counts the clicks that reach it, which shows whether a field inside
// passed its click on.
class ClickRecordingView : public NSView {
public:
    using NSView::NSView;
    void mouseDown(const NSEvent&) override { ++clicks; }
    int clicks = 0;
};

// Refuses the keyboard to every responder that a click inside it proposes.
class GuardingView : public ClickRecordingView {
public:
    using ClickRecordingView::ClickRecordingView;
    // Logs each proposal before refusing it, so a test can check both who was proposed and which
    // event caused it. A proposal without an event is logged as type -1, which keeps both vectors
    // the same length.
    bool validateProposedFirstResponder(NSResponder* responder, const NSEvent* event) override
    {
        proposed.push_back(responder);
        types.push_back(event ? int(event->type()) : -1);
        return false;
    }
    std::vector<NSResponder*> proposed;
    std::vector<int> types;
};

} // namespace

// Follows one field through two edits: the first is accepted by Return, the second is refused by
// the delegate and then abandoned with Escape. The counters run on across both edits, so a count
// that stays at 1 in the second half proves that nothing more was reported.
TEST(NSTextField, TypingReportsEachChangeAndReturnEndsEditingThroughTheDelegate)
{
    ShownWindow shown;
    int actions = 0;
    Receiver receiver([&](NSControl&) { ++actions; });
    RecordingDelegate delegate;
    auto* field = shown.add(new NSTextField(CGRect(0, 0, 160, 24)));
    field->setDelegate(&delegate);
    field->setTarget(&receiver);
    field->setAction("act:");
    QLineEdit* editor = field->qtLineEdit();

    // Not editing, the line edit takes no keys.
    QTest::keyClicks(editor, "zz");
    EXPECT_EQ(field->stringValue(), "");
    // The click both makes the field first responder and starts editing; without it the keys below
    // would be dropped like the "zz" above.
    QTest::mouseClick(editor, Qt::LeftButton);
    ASSERT_TRUE(field->isEditing());
    EXPECT_EQ(shown.window.firstResponder(), field);
    QTest::keyClicks(editor, "ab");
    // One change is reported per typed character, so "ab" gives 2, while the beginning is reported
    // once for the whole edit.
    EXPECT_EQ(delegate.changes, 2);
    EXPECT_EQ(delegate.begins, 1);
    EXPECT_EQ(field->stringValue(), "ab");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(delegate.ends, 1);
    EXPECT_EQ(actions, 1);
    // The cell must hold the new value too, as it is a second way to read what the field contains.
    EXPECT_EQ(field->cell()->stringValue(), "ab");
    // Return gives up first responder as well as ending the edit, which is why the next part has
    // to click again.
    EXPECT_NE(shown.window.firstResponder(), field);

    // The delegate refuses the empty text: Return keeps the field editing, Escape gives the value back.
    QTest::mouseClick(editor, Qt::LeftButton);
    ASSERT_TRUE(field->isEditing());
    // Selecting everything first lets a single Backspace empty the editor.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(field->stringValue(), "");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(field->isEditing());
    // A refused Return must have no side effects: neither the end notification nor the action is
    // sent a second time.
    EXPECT_EQ(delegate.ends, 1);
    EXPECT_EQ(actions, 1);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(field->isEditing());
    // Escape restores the last accepted value, "ab", in the field and in the line edit alike. It
    // does so without asking the delegate to accept the empty text and without reporting an end.
    EXPECT_EQ(field->stringValue(), "ab");
    EXPECT_EQ(editor->text(), "ab");
    EXPECT_EQ(delegate.ends, 1);
}

// Moving first responder to another field goes through the same validation as Return. With "x"
// typed the move succeeds and commits the text; with the text emptied makeFirstResponder returns
// false and the first field keeps both the keyboard and the edit.
TEST(NSTextField, EditingEndsWhenAnotherResponderTakesOverUnlessTheDelegateRefuses)
{
    ShownWindow shown;
    RecordingDelegate delegate;
    auto* first = shown.add(new NSTextField(CGRect(0, 0, 100, 24)));
    auto* second = shown.add(new NSTextField(CGRect(0, 0, 100, 24)), {10, 50});
    first->setDelegate(&delegate);
    QTest::mouseClick(first->qtLineEdit(), Qt::LeftButton);
    QTest::keyClicks(first->qtLineEdit(), "x");
    EXPECT_TRUE(shown.window.makeFirstResponder(second));
    EXPECT_FALSE(first->isEditing());
    EXPECT_EQ(first->stringValue(), "x");
    // Becoming first responder from code starts editing just as a click does.
    EXPECT_TRUE(second->isEditing());

    QTest::mouseClick(first->qtLineEdit(), Qt::LeftButton);
    EXPECT_TRUE(first->isEditing());
    QTest::keyClick(first->qtLineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(first->qtLineEdit(), Qt::Key_Backspace);
    // The return value is how a caller learns of the refusal; the second field must not become
    // first responder in the meantime.
    EXPECT_FALSE(shown.window.makeFirstResponder(second));
    EXPECT_TRUE(first->isEditing());
    EXPECT_EQ(shown.window.firstResponder(), first);
}

// The click lands on the inner QLineEdit, yet a field that declines first responder must not
// swallow it: the superview's mouseDown runs exactly once. Keys sent to the line edit afterwards
// must leave the value empty, since no edit was started.
TEST(NSTextField, AFieldThatRefusesFirstResponderLeavesTheClickToItsSuperview)
{
    ShownWindow shown;
    auto* row = shown.add(new ClickRecordingView(CGRect(0, 0, 200, 40)));
    auto* field = new LockedField(CGRect(5, 5, 150, 24));
    row->addSubview(field);
    QTest::mouseClick(field->qtLineEdit(), Qt::LeftButton);
    EXPECT_FALSE(field->isEditing());
    EXPECT_NE(shown.window.firstResponder(), field);
    EXPECT_EQ(row->clicks, 1);
    QTest::keyClicks(field->qtLineEdit(), "x");
    EXPECT_EQ(field->stringValue(), "");
}

// validateProposedFirstResponder on a superview is consulted for clicks. The guarded field stays
// out of editing and its click goes to the row, but makeFirstResponder called from code still
// succeeds although the row would refuse.
TEST(NSTextField, AViewAboveCanKeepAClickedFieldFromTheKeyboardButNotTheKeyboardItself)
{
    ShownWindow shown;
    auto* row = shown.add(new GuardingView(CGRect(0, 0, 200, 40)));
    auto* field = new NSTextField(CGRect(5, 5, 150, 24));
    row->addSubview(field);
    QTest::mouseClick(field->qtLineEdit(), Qt::LeftButton);
    EXPECT_FALSE(field->isEditing());
    EXPECT_NE(shown.window.firstResponder(), field);
    EXPECT_EQ(row->clicks, 1);
    // Stops the test here when nothing was proposed, because front() on an empty vector is
    // undefined.
    ASSERT_FALSE(row->proposed.empty());
    EXPECT_EQ(row->proposed.front(), field);
    EXPECT_EQ(row->types.front(), int(NSEvent::EventType::leftMouseDown));

    EXPECT_TRUE(shown.window.makeFirstResponder(field));
    EXPECT_TRUE(field->isEditing());
}

TEST(NSTextField, AOneLineLabelFitsItsTextByItsLineBreakMode)
{
    ShownWindow shown;
    const std::string text = "A long name that cannot fit the label";
    // What each mode does to the shown text. Middle truncation has its ellipsis at neither end, so
    // both flags are false for it and the separate contains check in the loop is what finds the
    // ellipsis. Clipping must leave the string untouched, even though it does not fit.
    struct Case {
        NSLineBreakMode mode;
        bool elided;
        bool startsWithEllipsis;
        bool endsWithEllipsis;
    } cases[] = {
        {NSLineBreakMode::byTruncatingTail, true, false, true},
        {NSLineBreakMode::byTruncatingHead, true, true, false},
        {NSLineBreakMode::byTruncatingMiddle, true, false, false},
        {NSLineBreakMode::byClipping, false, false, false},
    };
    for (const Case& c : cases) {
        NSTextField* label = shown.add(NSTextField::labelWithString(text));
        EXPECT_FALSE(label->isEditable());
        // A new label comes sized to its text, so nothing is cut until the frame is narrowed
        // below.
        EXPECT_EQ(label->frame().size, label->intrinsicContentSize());
        label->setLineBreakMode(c.mode);
        // Narrowing to 90 forces the truncation; the height is kept so that the label still has
        // room for its one line.
        label->setFrameSize({90, label->frame().size.height});
        QString shownText = label->qtLabel()->text();
        EXPECT_EQ(shownText != QString::fromStdString(text), c.elided) << shownText.toStdString();
        EXPECT_EQ(shownText.startsWith(QChar(0x2026)), c.startsWithEllipsis) << shownText.toStdString();
        EXPECT_EQ(shownText.endsWith(QChar(0x2026)), c.endsWithEllipsis) << shownText.toStdString();
        if (c.elided) {
            EXPECT_TRUE(shownText.contains(QChar(0x2026)));
        }
        // The value stays whole.
        EXPECT_EQ(label->stringValue(), text);
        if (c.mode == NSLineBreakMode::byTruncatingTail) grabbed(*label, "label-tail-truncation");
    }
}

namespace {

// Centres its text's rounded height in the drawing rectangle.
class CentredCell : public NSTextFieldCell {
public:
    // Keeps the x and width of the inherited rectangle and replaces its vertical extent. With the
    // fixed measurer below, 16.5 rounds to 17; in a field 20 high the spare 3 is split evenly,
    // which gives a top of 1.5 and a height of 17.
    CGRect drawingRectForBounds(const CGRect& rect) const override
    {
        CGRect r = NSTextFieldCell::drawingRectForBounds(rect);
        CGRect text = boundingRectWithSize(attributedStringValue(), r.size, NSStringDrawingOptions::usesLineFragmentOrigin);
        CGFloat h = std::round(text.size.height);
        // Text as tall as the rectangle, or taller, keeps the inherited rectangle; centring it
        // would start the text above the top.
        if (r.size.height - h <= 0) return r;
        return CGRect(r.minX(), r.minY() + (r.size.height - h) * 0.5, r.size.width, h);
    }
};

// Adds nothing but a type of its own, which is what setCellClass is keyed on. Registering for this
// class must leave a plain NSTextField with its usual cell.
class CentredField : public NSTextField {
public:
    using NSTextField::NSTextField;
};

// Every text is 16.5 high.
class FixedMeasurer : public NSTextMeasurer {
public:
    // Ignores the text, size and options, so the expected rectangle and pixels do not depend on
    // the fonts installed. The half point is chosen so that rounding and a fractional origin both
    // come into play.
    CGRect boundingRect(const NSAttributedString&, CGSize, NSStringDrawingOptions) const override { return {0, 0, 40, 16.5}; }
};

} // namespace

// Checks that a cell's drawing rectangle decides where the text is painted, down to a half-covered
// pixel row.
TEST(NSTextField, ACellClassOfTheFieldClassDrawsTheTextWhereItsDrawingRectangleSays)
{
    ShownWindow shown;
    NSTextMeasurer::setShared(std::make_shared<FixedMeasurer>());
    // Registered before the field is constructed, since the field's cell is expected to be a
    // CentredCell from the start.
    NSTextField::setCellClass<CentredField>([] { return std::make_unique<CentredCell>(); });
    auto* field = shown.add(new CentredField(CGRect(0, 0, 80, 20)));
    auto* plain = shown.add(new NSTextField(CGRect(0, 0, 80, 20)), {10, 40});
    EXPECT_TRUE(dynamic_cast<CentredCell*>(field->cell()));
    EXPECT_FALSE(dynamic_cast<CentredCell*>(plain->cell()));
    // With editing, selection, bezel and background off, the field paints nothing but its text,
    // and the pixels around the text show the window.
    field->setEditable(false);
    field->setSelectable(false);
    field->setBezeled(false);
    field->setDrawsBackground(false);
    EXPECT_EQ(field->cell()->drawingRectForBounds(field->bounds()), CGRect(2, 1.5, 76, 17));

    // The text's background is filled from its line's top: half of row 1, all of row 2.
    field->setAttributedStringValue(NSAttributedString(
        NSString("Name"), {{NSBackgroundColorAttributeName, NSColor::colorWithRed(0, 0, 1, 1)},
                           {NSForegroundColorAttributeName, NSColor::whiteColor()}}));
    QImage grab = grabbed(*field, "centred-cell-text");
    // Both settings are restored as soon as the image exists, so later tests measure with real
    // fonts again. The checks before this point are EXPECTs, which do not return from the test
    // early and so cannot skip the restoring.
    NSTextMeasurer::setShared(std::make_shared<QtTextMeasurer>());
    NSTextField::setCellClass<CentredField>(nullptr);
    // Column 1 lies left of the drawing rectangle, which starts at x 2, so this pixel gives the
    // bare window colour to compare with.
    QColor window = grab.pixelColor(1, 0);
    EXPECT_EQ(grab.pixelColor(4, 0), window);
    // Row 1 spans y 1 to 2 and the fill starts at 1.5, so the pixel is an even mix of blue and the
    // window. For a window red of 240 the expected red is about 120, give or take 30; blue stays
    // high because both colours contain a lot of it.
    QColor half = grab.pixelColor(4, 1);
    EXPECT_GT(half.blue(), 200);
    EXPECT_NEAR(half.red(), window.red() / 2, 30);
    EXPECT_EQ(grab.pixelColor(4, 2), QColor(0, 0, 255));
}

TEST(NSTextField, SecureFieldsEchoBulletsAndSearchFieldsClearWithTheirButton)
{
    ShownWindow shown;
    auto* secure = shown.add(new NSSecureTextField(CGRect(0, 0, 120, 24)));
    secure->setStringValue("hunter2");
    EXPECT_EQ(secure->qtLineEdit()->echoMode(), QLineEdit::Password);
    // A field that is not editable is shown by its label instead of the line edit, so the masking
    // has to hold there separately: seven bullets for the seven characters, and no trace of the
    // text itself.
    secure->setEditable(false);
    EXPECT_TRUE(secure->qtLabel()->text().contains(QString::fromUtf8("\u2022\u2022\u2022\u2022\u2022\u2022\u2022")));
    EXPECT_FALSE(secure->qtLabel()->text().contains("hunter2"));

    int actions = 0;
    Receiver receiver([&](NSControl&) { ++actions; });
    auto* search = shown.add(new NSSearchField(CGRect(0, 0, 160, 24)), {10, 50});
    search->setTarget(&receiver);
    search->setAction("act:");
    search->setStringValue("button");
    EXPECT_TRUE(search->qtLineEdit()->isClearButtonEnabled());
    // Qt builds the clear button as a child of the line edit and offers no accessor for it, so it
    // is looked up by type.
    auto* clear = search->qtLineEdit()->findChild<QAbstractButton*>();
    ASSERT_NE(clear, nullptr);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(search->stringValue(), "");
    // Clearing by the button counts as a user's change and sends the action once, unlike the
    // setStringValue call above, which must not add to the count.
    EXPECT_EQ(actions, 1);
}

// A one-line label has a single baseline, seen from both edges: the font's ascent down from the
// top, and the remaining height up from the bottom. The two offsets therefore add up to the
// frame's height.
TEST(NSTextField, LabelsReportTheirBaselinesFromTheirText)
{
    ShownWindow shown;
    NSTextField* label = shown.add(NSTextField::labelWithString("Author:"));
    QFontMetricsF metrics(label->qtLabel()->font());
    EXPECT_DOUBLE_EQ(label->firstBaselineOffsetFromTop(), metrics.ascent());
    EXPECT_NEAR(label->lastBaselineOffsetFromBottom(), label->frame().size.height - metrics.ascent(), 0.001);
    auto* field = shown.add(new NSTextField(CGRect(0, 0, 120, 24)));
    EXPECT_GT(field->firstBaselineOffsetFromTop(), 0);
    EXPECT_LT(field->firstBaselineOffsetFromTop(), 24);
    // A field for typing has no natural width, as its text may have any length, so layout has to
    // supply one.
    EXPECT_EQ(field->intrinsicContentSize().width, LayoutView::noIntrinsicMetric);

    // Before its first layout (a zero frame) a label already answers the baselines it will have.
    std::unique_ptr<NSTextField> unplaced(NSTextField::labelWithString("Company:"));
    // A label is created already sized to its text, so the frame is cleared on purpose to reach
    // the state before layout. The offsets must be finite there and equal to those at the
    // intrinsic size, or constraints on baselines would shift once the frame is set.
    unplaced->setFrame(CGRect());
    CGFloat first = unplaced->firstBaselineOffsetFromTop(), last = unplaced->lastBaselineOffsetFromBottom();
    ASSERT_TRUE(std::isfinite(first) && std::isfinite(last));
    unplaced->setFrame(CGRect(CGPoint(), unplaced->intrinsicContentSize()));
    EXPECT_DOUBLE_EQ(unplaced->firstBaselineOffsetFromTop(), first);
    EXPECT_DOUBLE_EQ(unplaced->lastBaselineOffsetFromBottom(), last);
}

TEST(NSControl, ObjectValuesReadAsText)
{
    // A whole double drops its fraction, so 12.0 reads "12" while 12.5 keeps its digits, and an
    // empty Any reads as the empty text.
    struct Case {
        Any value;
        std::string text;
    } cases[] = {{Any(12), "12"}, {Any(12.5), "12.5"}, {Any(12.0), "12"}, {Any(std::string("9")), "9"}, {Any(), ""}};
    for (const Case& c : cases) EXPECT_EQ(NSCell::stringForObjectValue(c.value), c.text);
}

// The selectable label builds rich text from its runs, so characters with a meaning in HTML must
// be escaped. Otherwise "<b>Default</b>" would turn bold and lose its tags instead of appearing as
// typed.
TEST(NSTextField, ASelectableLabelShowsItsRunsAndNeverTheValueAsMarkup)
{
    ShownWindow shown;
    NSTextField* label = shown.add(NSTextField::labelWithString(""));
    label->setSelectable(true);
    NSMutableAttributedString text(NSString("<b>Default</b> & more"));
    // Covers exactly "<b>Default</b>", 3 + 7 + 4 = 14 characters, and leaves " & more" without a
    // colour of its own.
    text.addAttribute(NSForegroundColorAttributeName, NSColor::colorWithRed(1, 0, 0, 1), NSRange{0, 14});
    label->setAttributedStringValue(text);
    label->setFrameSize(label->intrinsicContentSize());
    QLabel* shownLabel = label->qtLabel();
    EXPECT_EQ(shownLabel->textInteractionFlags(), Qt::TextSelectableByMouse);
    EXPECT_TRUE(shownLabel->text().contains("color:#ff0000"));
    EXPECT_TRUE(shownLabel->text().contains("&lt;b&gt;Default&lt;/b&gt;"));
    EXPECT_TRUE(shownLabel->text().contains(" &amp; more"));
    // The markup alone does not prove that the colour is drawn, so the grabbed picture is searched
    // for red as well.
    EXPECT_TRUE(showsColor(grabbed(*label, "selectable-label"), QColor(255, 0, 0), 60));
}

// Makes the same edits with and without allowsEditingTextAttributes. When it is on, each run must
// survive around the edit and new characters join a neighbouring run; when it is off, the same
// typing gives the same string as one single run.
TEST(NSTextField, AFieldThatAllowsEditingTextAttributesKeepsItsRunsThroughAnEdit)
{
    // "Bold" bold, " and " underlined, "red" red.
    NSMutableAttributedString text(NSString("Bold and red"));
    const NSFont bold = NSFont::boldSystemFontOfSize(13);
    text.addAttribute(NSFontAttributeName, Any(bold), NSRange{0, 4});
    text.addAttribute(NSUnderlineStyleAttributeName, Any(1), NSRange{4, 5});
    text.addAttribute(NSForegroundColorAttributeName, NSColor::colorWithRed(1, 0, 0, 1), NSRange{9, 3});
    struct Case {
        const char* name;
        // Keys typed after placing the cursor at `at`.
        int at;
        // Number of Backspaces pressed before typing. From position 6, three of them remove the
        // characters at 5, 4 and 3, which takes the "d" of "Bold" and the " a" after it, leaving
        // "Bol", "nd " and "red".
        int erase;
        const char* typed;
        const char* result;
        // The runs' texts after the edit, in order.
        std::vector<std::string> runs;
    };
    for (const Case& c : {
             Case{"typing inside a run", 2, 0, "XX", "BoXXld and red", {"BoXXld", " and ", "red"}},
             Case{"typing at a run's end takes the run before", 12, 0, "!", "Bold and red!", {"Bold", " and ", "red!"}},
             Case{"typing at the start takes the first run", 0, 0, "A ", "A Bold and red", {"A Bold", " and ", "red"}},
             Case{"erasing across runs", 6, 3, "", "Bolnd red", {"Bol", "nd ", "red"}},
         }) {
        SCOPED_TRACE(c.name);
        for (bool allows : {true, false}) {
            ShownWindow shown;
            auto* field = shown.add(new NSTextField(CGRect(0, 0, 200, 24)));
            field->setAllowsEditingTextAttributes(allows);
            field->setAttributedStringValue(text);
            QLineEdit* editor = field->qtLineEdit();
            QTest::mouseClick(editor, Qt::LeftButton);
            ASSERT_TRUE(field->isEditing());
            // Set after the click, because the click places the cursor itself.
            editor->setCursorPosition(c.at);
            for (int i = 0; i < c.erase; ++i) QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, c.typed);
            QTest::keyClick(editor, Qt::Key_Return);
            ASSERT_FALSE(field->isEditing());
            NSAttributedString value = field->attributedStringValue();
            EXPECT_EQ(value.string().utf8(), c.result);
            std::vector<std::string> runs;
            value.enumerateAttributesInRange({0, value.length()}, [&](const auto&, NSRange range, bool&) {
                runs.push_back(value.string().substringWithRange(range).utf8());
            });
            if (!allows) {
                EXPECT_EQ(runs, std::vector<std::string>{c.result}) << "the edited text is plain";
                continue;
            }
            EXPECT_EQ(runs, c.runs);
            // The offsets below read the first two runs; with another number of runs the failure
            // has already been reported and indexing could go out of range.
            if (runs.size() != 3) continue;
            // Run sizes in bytes serve as character offsets here because the text is plain ASCII.
            // For "BoXXld", " and ", "red" the runs start at 0, 6 and 11.
            NSInteger boldAt = 0, underlinedAt = NSInteger(runs[0].size()), redAt = underlinedAt + NSInteger(runs[1].size());
            EXPECT_TRUE(value.attributesAtIndex(boldAt).find(NSFontAttributeName));
            EXPECT_TRUE(value.attributesAtIndex(underlinedAt).find(NSUnderlineStyleAttributeName));
            EXPECT_TRUE(value.attributesAtIndex(redAt).find(NSForegroundColorAttributeName));
        }
    }
}

// Here the focus is taken away by Qt, by a widget that is no NSView, instead of through
// makeFirstResponder. Leaving still has to commit the text or, when the delegate refuses, bring
// the focus back.
TEST(NSTextField, LosingTheKeyboardEndsEditingUnlessTheDelegateRefuses)
{
    ShownWindow shown;
    RecordingDelegate delegate;
    auto* field = shown.add(new NSTextField(CGRect(0, 0, 120, 24)));
    field->setDelegate(&delegate);
    auto* other = new QLineEdit(shown.window.contentView());
    other->setGeometry(10, 100, 80, 24);
    // A child added to a window that is already visible stays hidden until it is shown, and a
    // hidden widget cannot take the focus.
    other->show();
    // Qt reports a widget as focused only in the active window, so the hasFocus checks depend on
    // this.
    QApplication::setActiveWindow(shown.window.qtWidget());

    QTest::mouseClick(field->qtLineEdit(), Qt::LeftButton);
    ASSERT_TRUE(field->qtLineEdit()->hasFocus());
    QTest::keyClicks(field->qtLineEdit(), "kept");
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(delegate.ends, 1);
    EXPECT_EQ(field->stringValue(), "kept");

    QTest::mouseClick(field->qtLineEdit(), Qt::LeftButton);
    QTest::keyClick(field->qtLineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field->qtLineEdit(), Qt::Key_Backspace);
    other->setFocus(Qt::MouseFocusReason);
    // The refusal holds at once, while the focus has already left; the editing state and Qt's
    // focus disagree until the events below are processed.
    EXPECT_TRUE(field->isEditing());
    // The keyboard comes back once Qt has moved it.
    QApplication::processEvents();
    EXPECT_TRUE(field->qtLineEdit()->hasFocus());
    EXPECT_EQ(delegate.ends, 1);
}

// The loop is worked out from where the fields stand, not from the order in which they were added:
// upper left, upper right, below, and round again. The test then overrides one link by hand and
// finally turns on recalculation, which replaces the manual link.
TEST(NSTextField, TabAndShiftTabMoveAlongTheKeyViewLoop)
{
    ShownWindow shown;
    // Added out of their places: two in the upper row, one below, and a hidden one at the bottom.
    auto* below = shown.add(new NSTextField(CGRect(0, 0, 140, 24)), {10, 70});
    auto* upperRight = shown.add(new NSTextField(CGRect(0, 0, 140, 24)), {170, 120});
    auto* hidden = shown.add(new NSTextField(CGRect(0, 0, 140, 24)), {10, 20});
    auto* upperLeft = shown.add(new NSTextField(CGRect(0, 0, 140, 24)), {10, 120});
    // A selectable label between them takes no Tab.
    NSTextField* label = shown.add(NSTextField::labelWithString("Label"), {165, 72});
    label->setSelectable(true);
    hidden->setHidden(true);
    // Sends the key to the field that should hold the keyboard and returns who holds it
    // afterwards. Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so the modifier is
    // added for that key.
    auto press = [&](NSTextField* from, Qt::Key key) {
        QTest::keyClick(from->qtLineEdit(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return shown.window.firstResponder();
    };

    QTest::mouseClick(upperLeft->qtLineEdit(), Qt::LeftButton);
    ASSERT_TRUE(upperLeft->isEditing());
    QTest::keyClicks(upperLeft->qtLineEdit(), "a");
    EXPECT_EQ(press(upperLeft, Qt::Key_Tab), upperRight) << "rows from the top, each from the left";
    EXPECT_EQ(upperLeft->stringValue(), "a");
    EXPECT_TRUE(upperRight->isEditing());
    EXPECT_EQ(press(upperRight, Qt::Key_Tab), below);
    EXPECT_EQ(press(below, Qt::Key_Tab), upperLeft) << "round, past the hidden field";
    EXPECT_EQ(press(upperLeft, Qt::Key_Backtab), below);
    EXPECT_EQ(press(below, Qt::Key_Backtab), upperRight);
    EXPECT_EQ(upperLeft->nextKeyView(), upperRight);
    EXPECT_EQ(upperRight->previousKeyView(), upperLeft);

    // A loop set by hand stands.
    upperRight->setNextKeyView(upperLeft);
    EXPECT_EQ(press(upperRight, Qt::Key_Tab), upperLeft);
    EXPECT_EQ(below->previousKeyView(), nullptr);
    // Recalculated at every move, the loop follows a field shown again.
    shown.window.setAutorecalculatesKeyViewLoop(true);
    hidden->setHidden(false);
    EXPECT_EQ(press(upperLeft, Qt::Key_Tab), upperRight);
    EXPECT_EQ(press(upperRight, Qt::Key_Tab), below);
    EXPECT_EQ(press(below, Qt::Key_Tab), hidden);
}

// Compares the palettes of two line edits under both appearances: one field has no text colour of
// its own and must follow the appearance, the other is given red and must stay red throughout.
TEST(NSTextField, AnEditorTakesTheTextAndBackgroundColoursOfItsAppearanceUnlessTheFieldHasItsOwn)
{
    NSView host(CGRect(0, 0, 200, 60));
    auto* field = new NSTextField(CGRect(10, 10, 150, 22));
    field->setDrawsBackground(true);
    auto* tinted = new NSTextField(CGRect(10, 34, 150, 22));
    tinted->setTextColor(NSColor::systemRedColor());
    host.addSubview(field);
    host.addSubview(tinted);
    // Dark comes first and light second on the same fields, so the second pass also proves that
    // the colours change back.
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        host.setAppearance(NSAppearance::appearanceNamed(dark ? NSAppearanceNameDarkAqua : NSAppearanceNameAqua));
        const QPalette palette = field->qtLineEdit()->palette();
        const int text = palette.color(QPalette::Text).lightness(), base = palette.color(QPalette::Base).lightness();
        EXPECT_EQ(text > base, dark) << text << " on " << base;
        // Lightness runs from 0 to 255, so a gap above 150 makes sure the text is readable and not
        // merely on the right side of its background.
        EXPECT_GT(std::abs(text - base), 150);
        const QColor red = tinted->qtLineEdit()->palette().color(QPalette::Text);
        EXPECT_GT(red.red(), red.green() + 100);
    }
}

TEST(NSTextField, AWrappingLabelGrowsTallerWhenGivenLessWidthThanItsLine)
{
    // Runs for both kinds of label, since a selectable one shows its text in a different way and
    // has to measure its wrapped lines just as well.
    for (bool selectable : {false, true}) {
        SCOPED_TRACE(selectable ? "selectable" : "static");
        NSView host(CGRect(0, 0, 400, 300));
        auto* label = new NSTextField(CGRect());
        label->setEditable(false);
        label->setBezeled(false);
        label->setDrawsBackground(false);
        label->setSelectable(selectable);
        label->setLineBreakMode(NSLineBreakMode::byWordWrapping);
        label->setStringValue("A message long enough to need three or four lines in a narrow view, and then some more words.");
        // Otherwise the label's empty frame would be turned into constraints that compete with the
        // ones below.
        label->setTranslatesAutoresizingMaskIntoConstraints(false);
        host.addSubview(label);
        // Measured before a width is imposed, so this is the size of the unbroken line and the
        // yardstick for the wrapped height.
        const CGSize line = label->intrinsicContentSize();
        EXPECT_GT(line.width, 300);
        // Held narrower than its line by a stronger constraint, it wraps and asks for the lines' height.
        NSLayoutConstraint::activateConstraints({
            label->leadingAnchor().constraintEqualToAnchor(host.leadingAnchor()),
            label->topAnchor().constraintEqualToAnchor(host.topAnchor()),
            label->widthAnchor().constraintLessThanOrEqualToConstant(150),
        });
        host.layoutSubtreeIfNeeded();
        EXPECT_EQ(label->frame().size.width, 150);
        EXPECT_GT(label->frame().size.height, 2.5 * line.height);
        EXPECT_LE(label->intrinsicContentSize().width, 150) << "its lines within the width";
        // The height that the label asks for after wrapping equals the one it received, so another
        // layout pass has no reason to change it.
        EXPECT_EQ(label->intrinsicContentSize().height, label->frame().size.height);
    }
}
