/*
 * Tests how key presses and Qt input-method events become calls on a text input client, and how
 * Qt's queries are answered from that client. A small line editor implements the client protocol
 * on a UTF-16 string and logs each call as text, so a test can compare the exact sequence of calls
 * as well as the resulting text, selection and marked range. Keys enter through keyDown and
 * interpretKeyEvents; composition enters as events built by send, and questions go through query.
 * Tests about focus or screen positions need a window that is shown, while the others send events
 * to a view without one.
 */
#include "AppKitQt/NSSound.h"
#include "AppKitQt/NSTextInputContext.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/NSString.h"

#include "TestSupportGui/Grabs.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The range that means "no range": no marked text, or no explicit replacement. Its location is
// what the code tests; the length of 0 matters when whole ranges are compared.
constexpr NSRange none{NSNotFound, 0};

// Gives ranges a fixed spelling for the call log, such as "(3,2)" or "none", which the expected
// strings in the tests repeat exactly.
std::string rangeText(NSRange range)
{
    if (range.location == NSNotFound) return "none";
    return "(" + std::to_string(range.location) + "," + std::to_string(range.length) + ")";
}

// Accepts either string type a caller may pass and returns UTF-16 units, the unit in which the
// ranges here are counted. Anything else becomes the empty string.
std::u16string unitsOf(const Any& string)
{
    if (auto text = string.as<NSString>()) return text->utf16();
    if (auto text = string.as<std::string>()) return NSString(*text).utf16();
    return {};
}

std::string utf8(const std::u16string& units) { return NSString(units).utf8(); }

// A one-line editor that adopts the input-client protocol: one selection, marked text, every UTF-16 unit
// 8 points wide from x 4, the line from y 4 to 20. It records what its input context tells it.
class LineEditorView : public NSView, public NSTextInputClient {
public:
    // The tests compute expected positions from these by hand: the caret at offset 5 stands at x 4
    // + 8 * 5 = 44.
    static constexpr CGFloat inset = 4, advance = 8, lineBottom = 4, lineHeight = 16;

    explicit LineEditorView(std::u16string initial = u"", NSInteger caret = 0)
        : NSView(CGRect(0, 0, 240, 24)), text(std::move(initial)), selection(caret, 0)
    {
        // The editor implements just these four commands. Others are logged and then left to the
        // responder chain, which the tests on beeps and on Tab rely on.
        implementAction("deleteBackward:", [this](NSObject*) {
            NSRange target = selection.length ? selection : NSRange(std::max<NSInteger>(0, selection.location - 1), 1);
            // At offset 0 without a selection the target above would be (0,1), the unit after the
            // caret, so this return must come before the replacement.
            if (selection.location == 0 && !selection.length) return;
            replace(target, u"");
        });
        implementAction("moveLeft:", [this](NSObject*) { moveTo(selection.location - 1); });
        implementAction("moveRight:", [this](NSObject*) { moveTo(NSMaxRange(selection) + 1); });
        implementAction("selectAll:", [this](NSObject*) { selection = NSRange(0, NSInteger(this->text.size())); });
    }

    bool acceptsFirstResponder() const override { return true; }
    // Sends the raw key through interpretation, which comes back as insertText or
    // doCommandBySelector below.
    void keyDown(const NSEvent& event) override { interpretKeyEvents({event}); }

    void insertText(const Any& string, NSRange replacementRange) override
    {
        calls.push_back("insert \"" + utf8(unitsOf(string)) + "\" " + rangeText(replacementRange));
        // The call is logged before the text changes, so the log shows the range as it was
        // received and not the one that target resolved it to.
        replace(target(replacementRange), unitsOf(string));
    }
    void doCommandBySelector(const Selector& selector) override
    {
        calls.push_back(selector);
        // The base class runs an implemented action or passes the command up the chain; without
        // this call the commands would be logged but have no effect.
        NSView::doCommandBySelector(selector);
    }
    void setMarkedText(const Any& string, NSRange selectedRange, NSRange replacementRange) override
    {
        std::u16string units = unitsOf(string);
        calls.push_back("mark \"" + utf8(units) + "\" " + rangeText(selectedRange) + " " + rangeText(replacementRange));
        // Resolved before replace, which clears the marked range that target may need to read.
        NSRange over = target(replacementRange);
        replace(over, units);
        // Marking empty text removes the composition: replace has already cleared the mark and put
        // the caret where the composition began.
        if (units.empty()) return;
        marked = NSRange(over.location, NSInteger(units.size()));
        // The selection arrives relative to the marked text and is stored relative to the whole
        // text. Marking "ka" with (2,0) at caret 3 gives marked (3,2) and selection (5,0). Both
        // are set after replace, which would otherwise overwrite them.
        selection = NSRange(over.location + selectedRange.location, selectedRange.length);
    }
    // Ends the composition but keeps its characters as ordinary text.
    void unmarkText() override { marked = none; }
    NSRange selectedRange() override { return selection; }
    NSRange markedRange() override { return marked; }
    bool hasMarkedText() override { return marked.location != NSNotFound; }
    // Cuts the proposed range to the text and reports the part it used when the caller asks for
    // it. A start at or beyond the end has no answer, which also keeps substr within its bounds.
    std::optional<NSAttributedString> attributedSubstringForProposedRange(NSRange range, NSRange* actualRange) override
    {
        NSInteger length = NSInteger(text.size());
        if (range.location >= length) return std::nullopt;
        NSRange inside(range.location, std::min(range.length, length - range.location));
        if (actualRange) *actualRange = inside;
        return NSAttributedString(NSString(text.substr(inside.location, inside.length)));
    }
    std::vector<NSAttributedString::Key> validAttributesForMarkedText() override { return {}; }
    // Goes from the view through window coordinates to the screen, so a view without a window can
    // give only an empty rectangle. An empty range gives a rectangle of width 0, which is how the
    // caret is described.
    CGRect firstRectForCharacterRange(NSRange range, NSRange*) override
    {
        if (!window()) return CGRect();
        CGRect inView(inset + advance * range.location, lineBottom, advance * range.length, lineHeight);
        return window()->convertRectToScreen(convertRectToView(inView, nullptr));
    }
    // The inverse of the rectangle above: x 55 gives (55 - 4) / 8 = 6.375, so index 6. Rounding
    // down instead of towards zero turns a point left of the text into a negative index, which is
    // reported as NSNotFound.
    NSInteger characterIndexForPoint(CGPoint point) override
    {
        if (!window()) return NSNotFound;
        CGPoint inView = convertPointFromView(window()->convertPointFromScreen(point), nullptr);
        NSInteger index = NSInteger(std::floor((inView.x - inset) / advance));
        return index >= 0 && index < NSInteger(text.size()) ? index : NSNotFound;
    }

    std::u16string text;
    NSRange selection;
    NSRange marked = none;
    std::vector<std::string> calls;

protected:
    // Each unit in its cell, the marked ones underlined, the caret as a line.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        // The painter counts y downwards while the line is placed from the bottom: 24 - 4 - 16
        // puts its top at 4.
        qreal top = height() - lineBottom - lineHeight;
        for (std::size_t i = 0; i < text.size(); ++i) {
            QRectF cell(inset + advance * qreal(i), top, advance, lineHeight);
            painter.drawText(cell, Qt::AlignCenter, QString(QChar(text[i])));
            if (hasMarkedText() && NSInteger(i) >= marked.location && NSInteger(i) < NSMaxRange(marked))
                painter.fillRect(QRectF(cell.left(), cell.bottom() - 1, advance, 1), Qt::blue);
        }
        painter.fillRect(QRectF(inset + advance * qreal(NSMaxRange(selection)), top, 1, lineHeight), Qt::red);
    }

private:
    // Decides what an edit replaces: an explicit range first, then the composition, and the
    // selection if there is neither. This order lets a commit without a range replace the marked
    // text.
    NSRange target(NSRange replacement) const
    {
        if (replacement.location != NSNotFound) return replacement;
        return marked.location != NSNotFound ? marked : selection;
    }
    // The single place where the text changes. It leaves the caret behind the new text and no
    // marked range, so a caller that wants another state sets it afterwards. The range must start
    // within the text, or the string's replace throws.
    void replace(NSRange range, const std::u16string& with)
    {
        text.replace(range.location, range.length, with);
        selection = NSRange(range.location + NSInteger(with.size()), 0);
        marked = none;
    }
    // Drops any selection and keeps the caret between 0 and the text's length, so moving past
    // either end stays there.
    void moveTo(NSInteger offset) { selection = NSRange(std::clamp<NSInteger>(offset, 0, NSInteger(text.size())), 0); }
};

// A view that takes commands but is no input client: its keys come as plain text.
class CommandView : public NSView {
public:
    CommandView() : NSView(CGRect(0, 0, 50, 20)) {}
    void keyDown(const NSEvent& event) override { interpretKeyEvents({event}); }
    // The form without a replacement range, which is the one a responder receives when it is no
    // input client.
    void insertText(const Any& string) override { typed += unitsOf(string); }
    void doCommandBySelector(const Selector& selector) override
    {
        commands.push_back(selector);
        NSView::doCommandBySelector(selector);
    }
    std::u16string typed;
    std::vector<Selector> commands;
};

// A window with two editors, the first holding the text.
struct TwoEditorsWindow {
    // Both editors go into the content view, so that Tab has somewhere to go and one editor can
    // lack the focus while the other has it.
    TwoEditorsWindow(std::u16string text, NSInteger caret)
        : window(CGRect(100, 100, 300, 80), NSWindow::StyleMask::titled),
          view(new LineEditorView(std::move(text), caret)),
          other(new LineEditorView)
    {
        window.contentView()->addSubview(view);
        window.contentView()->addSubview(other);
    }
    ~TwoEditorsWindow() { window.close(); }

    NSWindow window;
    LineEditorView* view;
    LineEditorView* other;
};

// One input-method event: the commit with its replacement relative to the caret, then the preedit with its
// cursor (none: Qt's event carries no cursor attribute).
struct InputMethodStep {
    // An offset of -2 with length 2 means the two units just before the caret. A step left at its
    // defaults is an event with neither commit nor preedit, which input methods send to cancel a
    // composition.
    std::u16string commit;
    int replaceFrom = 0;
    int replaceLength = 0;
    std::u16string preedit;
    std::optional<int> cursor;
};

void send(QWidget& widget, const InputMethodStep& step)
{
    QList<QInputMethodEvent::Attribute> attributes;
    // The 1 is the attribute's length; Qt takes a length of 0 to mean that the cursor is hidden.
    if (step.cursor) attributes.append({QInputMethodEvent::Cursor, *step.cursor, 1});
    QInputMethodEvent event(QString::fromStdU16String(step.preedit), attributes);
    // A replacement without text must still be sent, as it deletes, so the commit string is set
    // when any of the three fields is.
    if (!step.commit.empty() || step.replaceFrom || step.replaceLength)
        event.setCommitString(QString::fromStdU16String(step.commit), step.replaceFrom, step.replaceLength);
    QApplication::sendEvent(&widget, &event);
}

// Asks the widget as Qt's platform layer does. The event is handled before sendEvent returns, so
// the answer can be read from it right away.
QVariant query(QWidget& widget, Qt::InputMethodQuery which)
{
    QInputMethodQueryEvent event(which);
    QApplication::sendEvent(&widget, &event);
    return event.value(which);
}

} // namespace

// A view that is no input client has no context and leaves input methods off. For a client the
// second call must return the same object, since the context belongs to the view's ongoing
// composition and is not a throwaway helper.
TEST(NSTextInputContext, AClientViewMakesItsContextOnceAndTakesInputMethodsAndTheKeyboard)
{
    NSView plain;
    EXPECT_EQ(plain.inputContext(), nullptr);
    EXPECT_FALSE(plain.testAttribute(Qt::WA_InputMethodEnabled));

    LineEditorView view;
    NSTextInputContext* context = view.inputContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(view.inputContext(), context);
    EXPECT_EQ(&context->client(), static_cast<NSTextInputClient*>(&view));
    EXPECT_TRUE(view.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(query(view, Qt::ImEnabled), QVariant(true));
}

TEST(NSTextInputContext, KeysTypeTextOrNameTheirCommand)
{
    // One key combination and the single command it must send.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* command;
    };
    const Case cases[] = {
        {Qt::Key_Backspace, Qt::NoModifier, "deleteBackward:"},
        {Qt::Key_Delete, Qt::NoModifier, "deleteForward:"},
        {Qt::Key_Backspace, Qt::ControlModifier, "deleteWordBackward:"},
        {Qt::Key_Left, Qt::NoModifier, "moveLeft:"},
        {Qt::Key_Right, Qt::NoModifier, "moveRight:"},
        {Qt::Key_Up, Qt::NoModifier, "moveUp:"},
        {Qt::Key_Down, Qt::NoModifier, "moveDown:"},
        {Qt::Key_Right, Qt::ControlModifier, "moveWordRight:"},
        {Qt::Key_Left, Qt::ControlModifier, "moveWordLeft:"},
        {Qt::Key_Left, Qt::ShiftModifier, "moveLeftAndModifySelection:"},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, "moveWordRightAndModifySelection:"},
        {Qt::Key_Home, Qt::NoModifier, "moveToBeginningOfLine:"},
        {Qt::Key_End, Qt::NoModifier, "moveToEndOfLine:"},
        {Qt::Key_Home, Qt::ControlModifier, "moveToBeginningOfDocument:"},
        {Qt::Key_PageDown, Qt::NoModifier, "pageDown:"},
        {Qt::Key_Return, Qt::NoModifier, "insertNewline:"},
        {Qt::Key_Enter, Qt::KeypadModifier, "insertNewline:"},
        {Qt::Key_Tab, Qt::NoModifier, "insertTab:"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "insertBacktab:"},
        {Qt::Key_Escape, Qt::NoModifier, "cancelOperation:"},
        {Qt::Key_A, Qt::ControlModifier, "selectAll:"},
        {Qt::Key_C, Qt::ControlModifier, "copy:"},
        {Qt::Key_X, Qt::ControlModifier, "cut:"},
        {Qt::Key_V, Qt::ControlModifier, "paste:"},
    };
    for (const Case& c : cases) {
        // A new view per case keeps the log to one entry. Comparing the whole log also catches a
        // key that sends its command and inserts text as well.
        LineEditorView view(u"abc", 1);
        QTest::keyClick(&view, c.key, c.modifiers);
        EXPECT_EQ(view.calls, std::vector<std::string>{c.command}) << c.command;
    }

    // Text goes in as typed, with no replacement range; keys that mean nothing send nothing.
    LineEditorView view;
    QTest::keyClicks(&view, "ab");
    for (const char* typed : {"\u00e9", "\U0001F600"}) {
        // Built by hand with an unknown key code, so the text can come only from the event's
        // string and not from the key.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(typed));
        QApplication::sendEvent(&view, &press);
    }
    // A Ctrl combination without a command, a function key and a lone modifier must add nothing to
    // the log checked below.
    QTest::keyClick(&view, Qt::Key_J, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_F5);
    QTest::keyClick(&view, Qt::Key_Shift);
    EXPECT_EQ(view.text, u"ab\u00e9\U0001F600");
    EXPECT_EQ(view.calls, (std::vector<std::string>{"insert \"a\" none", "insert \"b\" none", "insert \"\u00e9\" none",
                                                    "insert \"\U0001F600\" none"}));
    // Two letters, one accented letter and an emoji that takes two UTF-16 units: 2 + 1 + 2 = 5.
    EXPECT_EQ(view.selection, NSRange(5, 0));

    // A responder that is no client gets the same meanings.
    CommandView commands;
    QTest::keyClicks(&commands, "x!");
    QTest::keyClick(&commands, Qt::Key_Backspace);
    EXPECT_EQ(commands.typed, u"x!");
    EXPECT_EQ(commands.commands, std::vector<Selector>{"deleteBackward:"});
}

// Follows commands to three ends: taken by the view itself, taken by a view further up the chain,
// or taken by nobody, which beeps. Tab is the exception, as an untaken insertTab: moves the first
// responder instead of beeping.
TEST(NSTextInputContext, CommandsRunAlongTheResponderChainAndBeepWhenNoOneTakesThem)
{
    TwoEditorsWindow editors(u"abcd", 4);
    auto& [window, view, other] = editors;
    int cancels = 0;
    window.contentView()->implementAction("cancelOperation:", [&](NSObject*) { ++cancels; });
    window.makeFirstResponder(view);
    // The counter is shared by the whole process, so the checks compare it with its value at the
    // start.
    NSInteger beeps = NSSound::beepCount();

    QTest::keyClick(view, Qt::Key_Backspace);
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Escape);
    // Backspace at caret 4 removes the "d", and Left then moves the caret from 3 to 2. Escape is
    // not implemented by the editor and reaches the action on the content view.
    EXPECT_EQ(view->text, u"abc");
    EXPECT_EQ(view->selection, NSRange(2, 0));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(NSSound::beepCount(), beeps);

    // moveWordRight: is implemented neither by the editor nor by the content view, so it runs off
    // the end of the chain.
    QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(NSSound::beepCount(), beeps + 1);

    // Tab that the view does not take moves on to the next key view.
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(window.firstResponder(), other);
    EXPECT_EQ(NSSound::beepCount(), beeps + 1);
}

// Plays sequences of input-method events against the editor and compares the final state and the
// exact calls. Offsets in a commit count from the caret, or from the start of the composition when
// there is one, and reach the client as absolute ranges.
TEST(NSTextInputContext, InputMethodEventsMarkCommitAndReplaceTextAtTheCaret)
{
    struct Case {
        const char* name;
        std::u16string text;
        NSInteger caret;
        std::vector<InputMethodStep> steps;
        std::u16string expectedText;
        NSRange expectedSelection;
        NSRange expectedMarked;
        std::vector<std::string> expectedCalls;
    };
    // Some rows worked out: at caret 3, replacing from -2 with length 2 becomes (1,2), so "bc"
    // gives way to "x". At caret 1, -3 would start at -2 and is raised to 0 with its length kept,
    // giving (0,2). During composition the marked "ka" is removed first, which puts the caret back
    // at 3, and -1 with length 1 then becomes (2,1). A plain commit needs no such removal, because
    // inserting already replaces the marked text.
    const Case cases[] = {
        {"a preedit is marked, its cursor the selection within it",
         u"abcdef", 3, {{u"", 0, 0, u"ka", 2}}, u"abckadef", {5, 0}, {3, 2}, {"mark \"ka\" (2,0) none"}},
        {"without a cursor the selection ends the marked text",
         u"abcdef", 3, {{u"", 0, 0, u"kan", std::nullopt}}, u"abckandef", {6, 0}, {3, 3}, {"mark \"kan\" (3,0) none"}},
        {"each preedit replaces the composition",
         u"abcdef", 3, {{u"", 0, 0, u"k", 1}, {u"", 0, 0, u"ka", 2}}, u"abckadef", {5, 0}, {3, 2},
         {"mark \"k\" (1,0) none", "mark \"\" (0,0) none", "mark \"ka\" (2,0) none"}},
        {"a commit replaces the marked text",
         u"abcdef", 3, {{u"", 0, 0, u"ka", 2}, {u"\u304b", 0, 0, u"", std::nullopt}}, u"abc\u304bdef", {4, 0}, none,
         {"mark \"ka\" (2,0) none", "insert \"\u304b\" none"}},
        {"an event with neither commit nor preedit ends the marked text",
         u"abcdef", 3, {{u"", 0, 0, u"ka", 2}, {}}, u"abcdef", {3, 0}, none,
         {"mark \"ka\" (2,0) none", "mark \"\" (0,0) none"}},
        {"an empty event without marked text sends nothing",
         u"abcdef", 3, {InputMethodStep{}}, u"abcdef", {3, 0}, none, {}},
        {"a commit that replaces text before the caret",
         u"abcdef", 3, {{u"x", -2, 2, u"", std::nullopt}}, u"axdef", {2, 0}, none, {"insert \"x\" (1,2)"}},
        {"a replacement without text deletes around the caret",
         u"abcdef", 3, {{u"", -1, 2, u"", std::nullopt}}, u"abef", {2, 0}, none, {"insert \"\" (2,2)"}},
        {"a replacement reaching before the start begins at it",
         u"abcdef", 1, {{u"y", -3, 2, u"", std::nullopt}}, u"ycdef", {1, 0}, none, {"insert \"y\" (0,2)"}},
        {"a replacement during composition counts from where the composition began",
         u"abcdef", 3, {{u"", 0, 0, u"ka", 2}, {u"z", -1, 1, u"", std::nullopt}}, u"abzdef", {3, 0}, none,
         {"mark \"ka\" (2,0) none", "mark \"\" (0,0) none", "insert \"z\" (2,1)"}},
        {"a commit and a new preedit in one event",
         u"ab", 2, {{u"", 0, 0, u"ni", 2}, {u"\u306b", 0, 0, u"ho", 1}}, u"ab\u306bho", {4, 0}, {3, 2},
         {"mark \"ni\" (2,0) none", "insert \"\u306b\" none", "mark \"ho\" (1,0) none"}},
    };
    for (const Case& c : cases) {
        LineEditorView view(c.text, c.caret);
        // The steps of a case go to the same view, so a composition begun by one step is still
        // marked when the next arrives.
        for (const InputMethodStep& step : c.steps) send(view, step);
        EXPECT_EQ(view.text, c.expectedText) << c.name;
        EXPECT_EQ(view.selection, c.expectedSelection) << c.name;
        EXPECT_EQ(view.marked, c.expectedMarked) << c.name;
        EXPECT_EQ(view.calls, c.expectedCalls) << c.name;
    }
}

// Covers the questions an input method asks: where the caret is, what text surrounds it and what
// is selected. Rectangles pass from the client to the screen and back into the widget, so the view
// stands at an offset inside a window that is itself away from the origin; a missed conversion
// would show in the numbers.
TEST(NSTextInputContext, QueriesAreAnsweredFromTheClientsSelectionAndGeometry)
{
    NSWindow window(CGRect(120, 90, 300, 80), NSWindow::StyleMask::titled);
    auto* view = new LineEditorView(u"hello world", 5);
    view->setFrame(CGRect(30, 20, 240, 24));
    window.contentView()->addSubview(view);
    window.makeKeyAndOrderFront();
    // The conversions depend on where the window really is, so the test waits until it is on the
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));

    // The caret's rectangle comes back through the screen into the widget, y down.
    EXPECT_EQ(query(*view, Qt::ImCursorRectangle).toRectF(), QRectF(4 + 8 * 5, 4, 0, 16));
    EXPECT_EQ(query(*view, Qt::ImSurroundingText).toString(), "hello world");
    EXPECT_EQ(query(*view, Qt::ImCursorPosition).toInt(), 5);
    EXPECT_EQ(query(*view, Qt::ImCurrentSelection).toString(), "");

    // Selects "world", units 6 to 11. The cursor is reported at the end, x 4 + 8 * 11 = 92, and
    // the anchor at the start, x 4 + 8 * 6 = 52.
    view->selection = NSRange(6, 5);
    EXPECT_EQ(query(*view, Qt::ImCursorRectangle).toRectF(), QRectF(4 + 8 * 11, 4, 0, 16));
    EXPECT_EQ(query(*view, Qt::ImAnchorRectangle).toRectF(), QRectF(4 + 8 * 6, 4, 0, 16));
    EXPECT_EQ(query(*view, Qt::ImCursorPosition).toInt(), 11);
    EXPECT_EQ(query(*view, Qt::ImAnchorPosition).toInt(), 6);
    EXPECT_EQ(query(*view, Qt::ImCurrentSelection).toString(), "world");

    // The client's character at a screen point, through the window's conversion.
    CGPoint overW = window.convertPointToScreen(view->convertPointToView(CGPoint(4 + 8 * 6 + 3, 10), nullptr));
    EXPECT_EQ(view->characterIndexForPoint(overW), 6);

    // Queries the client has no answer for are the widget's own.
    EXPECT_TRUE(query(*view, Qt::ImHints).isValid());
    view->selection = none;
    EXPECT_EQ(query(*view, Qt::ImCursorRectangle).toRectF(), QRectF(120, 0, 1, 24));

    // Composing over the view, for a reviewer to look at.
    view->selection = NSRange(5, 0);
    send(*view, {u"", 0, 0, u"ka", 2});
    testsupport::grabToArtifact(*view, "NSTextInputContext-marked.png");
    window.close();
}

// Both editors invalidate their coordinates, but Qt has one input method for the whole
// application. A client without the focus must stay silent, or the candidate window would follow
// the wrong caret.
TEST(NSTextInputContext, InvalidatedCoordinatesReachQtsInputMethodOnlyFromTheFocusedClient)
{
    TwoEditorsWindow editors(u"abc", 1);
    auto& [window, view, other] = editors;
    window.makeKeyAndOrderFront();
    QApplication::setActiveWindow(window.qtWidget());
    // Qt sets a focus object only while a window is active, so the check on focusObject below
    // would fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.qtWidget()));
    // Becoming the first responder gives a client the keyboard focus.
    window.makeFirstResponder(view);
    ASSERT_EQ(QGuiApplication::focusObject(), view);

    // Created after the focus has settled, so signals sent while the focus moved are not counted.
    QSignalSpy moved(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged);
    view->inputContext()->invalidateCharacterCoordinates();
    EXPECT_EQ(moved.count(), 1);
    other->inputContext()->invalidateCharacterCoordinates();
    // The count stays at 1, so the unfocused editor added no signal.
    EXPECT_EQ(moved.count(), 1);
}
