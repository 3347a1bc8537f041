/*
 * Drives an editable text view through key presses, input method events, selector commands and
 * direct calls, and checks the resulting text, carets, logs, beeps and cursor layers. Tests built
 * on the fixture call show() first, which places a view in a window and empties the log; they then
 * set selections on the layout manager, act on the view, and read results back from the shared
 * text stack. The plain tests use a view with no window or check the caret arithmetic alone.
 * Offsets refer to the text as it stands at that moment, so expected carets after an edit include
 * the shifts from edits earlier in the text.
 */
#include "vynTextUI/TextKit2/TextView/CClientInputTextView.h"

#include "TextStackViewsFixture.h"

#include "AppKit/NSColor.h"
#include "AppKitGui/NSGeneralPasteboard.h"
#include "AppKitQt/NSMenuItem.h"
#include "AppKitQt/NSSound.h"
#include "AppKitQt/NSTextInputContext.h"
#include "Foundation/Timer.h"
#include "vynUI/Extensions/CALayerExtensions.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace qo;
using namespace qo::testing;

namespace {

// Plays two parts: as a replacement range it means that the current selections are to be used, and
// as an expected result it means that there is no marked or selected range.
constexpr NSRange none{NSNotFound, 0};
using Offsets = std::vector<NSInteger>;

std::string textOf(const CTextStack& stack) { return stack.textStorage->string().utf8(); }

// Takes two end offsets, whereas NSRange takes a location and a length: selectionOf(5, 8)
// corresponds to NSRange(5, 3).
NSTextSelection selectionOf(NSInteger from, NSInteger to)
{
    return NSTextSelection({NSTextRange(NSTextLocation(from), NSTextLocation(to))}, NSTextSelectionAffinity::downstream,
                           NSTextSelectionGranularity::character);
}

// Gives each offset a selection of its own with zero length, and replaces whatever selections were
// there. It goes straight to the layout manager, not through the view.
void setCarets(CTextStack& stack, const Offsets& offsets)
{
    std::vector<NSTextSelection> selections;
    for (NSInteger offset : offsets) selections.emplace_back(NSTextLocation(offset), NSTextSelectionAffinity::downstream);
    stack.textLayoutManager->setTextSelections(std::move(selections));
}

// Carets by offset; a selection that is not empty shows as -1.
Offsets caretOffsets(const CTextStack& stack)
{
    // Offsets come out in the order the layout manager holds them, so comparing the result checks
    // the order of the carets as well as their places.
    Offsets offsets;
    for (const auto& selection : stack.textLayoutManager->textSelections())
        for (const auto& range : selection.textRanges()) offsets.push_back(range.isEmpty() ? range.location().offset() : -1);
    return offsets;
}

// The index must lie inside the text. A character without a foreground colour counts as unmarked,
// and so does one whose attribute holds no colour; otherwise the colours are compared by value.
bool isMarkedYellow(const CTextStack& stack, NSInteger index)
{
    const auto& attributes = stack.textStorage->attributesAtIndex(index);
    const Any* colour = attributes.find(NSForegroundColorAttributeName);
    if (!colour) return false;
    auto value = colour->as<NSColor::Ptr>();
    return value && *value == NSColor::systemYellowColor();
}

// The event is delivered before the function returns, so the caller can check the text on the next
// line. With both strings empty it still sends an event, which is how a composition is cancelled.
void sendInputMethodEvent(QWidget* widget, const QString& preedit, const QString& commit = {})
{
    QList<QInputMethodEvent::Attribute> attributes;
    // Puts the input method's cursor behind the last preedit character; the length of 1 makes it
    // visible. For "ka" that is position 2.
    if (!preedit.isEmpty()) attributes.append({QInputMethodEvent::Cursor, int(preedit.size()), 1});
    QInputMethodEvent event(preedit, attributes);
    if (!commit.isEmpty()) event.setCommitString(commit);
    QCoreApplication::sendEvent(widget, &event);
}

// An input context that counts what the view tells it.
class CountingContext : public NSTextInputContext {
public:
    using NSTextInputContext::NSTextInputContext;
    // Counts and then passes the call on, so the view still gets the ordinary behaviour of the
    // context.
    void discardMarkedText() override
    {
        ++discards;
        NSTextInputContext::discardMarkedText();
    }
    int discards = 0;
};

class CountingView : public CClientInputTextView {
public:
    using CClientInputTextView::CClientInputTextView;
    // The context is made on the first request and kept, so its count runs on for the life of the
    // view. Until something asks for it, the context member is null and must not be dereferenced.
    NSTextInputContext* inputContext() override
    {
        if (!context) context = std::make_unique<CountingContext>(*this);
        return context.get();
    }
    std::unique_ptr<CountingContext> context;
};

class InputClientView : public ::testing::Test {
protected:
    // May be called repeatedly within one test; each call builds a new stack, view and window, so
    // pointers taken from the earlier view must not be used afterwards.
    void show(const NSString& text, CGSize size = {300, 200})
    {
        stack = makeStack(text);
        host = new NSView(CGRect(CGPoint(), size));
        view = new CountingView(stack, CGRect(CGPoint(), size));
        // The superview takes over the view here, which is why the fixture can keep a plain
        // pointer to it.
        host->addSubview(view);
        window = windowOn("Built-in", host, size);
        view->t_performViewPortLayout();
        // Comes last so that messages from building and laying out the view are dropped, and a
        // test can count just what its own actions log.
        RecordingLogger::clear();
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body at once, possibly between a mouse press and its
        // release. This release keeps the button from staying down for the next test; view is null
        // when show() has not run.
        if (view) QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    }

    std::shared_ptr<CTextStack> stack;
    NSView* host = nullptr;
    CountingView* view = nullptr;
    std::unique_ptr<NSWindow> window;
};

// Returns a copy of the list, so it has to be fetched again after the cursors are updated.
std::vector<std::shared_ptr<CALayer>> cursorLayers(CClientInputTextView& view) { return view.__cursorsHostLayer()->sublayers(); }

} // namespace

TEST(SCursorAdjustmentItem, EachCursorShiftsByEveryEarlierChangeInLength)
{
    using Mode = ECursorAdjustmentMode;
    struct Case {
        const char* label;
        // Pairs the start and end offsets before the edit with a length: the units inserted in
        // replacement mode, or the units removed in the deletion modes.
        std::vector<SCursorAdjustmentItem> items;
        Mode mode;
        Offsets cursors;
    };
    // One range serves all the cases, though some items reach beyond 6, such as {6, 8}. The
    // expected offsets therefore must not depend on items lying within it.
    const SUTF16Range document(0, 6);
    // A replacement caret lands at start plus inserted length: 2 + 2 = 4, then 5 + 2 = 7 moved by
    // the 2 units already added, giving 9. A backward deletion lands at end minus length: 3 - 1 =
    // 2, then 6 - 1 - 1 = 4. A forward deletion stays at the start: 1, then 4 - 1 = 3.
    const Case cases[] = {
        {"typing at two carets", {{{2, 2}, 2}, {{5, 5}, 2}}, Mode::replacement, {4, 9}},
        {"replacing two ranges by shorter text", {{{1, 4}, 1}, {{6, 8}, 1}}, Mode::replacement, {2, 5}},
        {"backspace at two carets", {{{3, 3}, 1}, {{6, 6}, 1}}, Mode::backwardDeletion, {2, 4}},
        {"delete at two carets", {{{1, 1}, 1}, {{4, 4}, 1}}, Mode::forwardDeletion, {1, 3}},
        // Text deleted from the very start still moves what follows.
        {"backward from a range at the start", {{{0, 3}, 3}, {{5, 5}, 1}}, Mode::backwardDeletion, {0, 1}},
        // A range reaching past where the shortened text ends still moves what follows.
        {"forward over two ranges", {{{2, 5}, 3}, {{6, 8}, 2}}, Mode::forwardDeletion, {2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(SCursorAdjustmentItem::cursorOffsets(c.items, c.mode, document), c.cursors) << c.label;
}

TEST_F(InputClientView, KeysEditAtEveryCaret)
{
    struct Case {
        const char* label;
        const char* text;
        std::vector<NSTextSelection> selections;
        // Takes the view as an argument because show() makes a new one for each case, after this
        // table has been built.
        std::function<void(CountingView&)> act;
        const char* result;
        Offsets carets;
    };
    const auto carets = [](std::initializer_list<NSInteger> offsets) {
        std::vector<NSTextSelection> selections;
        for (NSInteger offset : offsets) selections.emplace_back(NSTextLocation(offset), NSTextSelectionAffinity::downstream);
        return selections;
    };
    const auto key = [](Qt::Key key) { return [key](CountingView& view) { QTest::keyClick(&view, key); }; };
    // Captures only the pointer, so the selector has to be a string that outlives the table, as
    // the literals below do.
    const auto command = [](const char* selector) { return [selector](CountingView& view) { view.doCommandBySelector(selector); }; };
    // Typing takes one key at a time: X moves the carets 2 and 5 to 3 and 7, and Y moves them on
    // to 4 and 9. In the backspace over {0, 3} with a caret at 5, the range goes as a whole while
    // the caret takes "e" before it, so the second caret ends at 5 - 3 - 1 = 1.
    const Case cases[] = {
        {"typing", "abcdefgh", carets({2, 5}), [](CountingView& view) { QTest::keyClicks(&view, "XY"); }, "abXYcdeXYfgh", {4, 9}},
        {"backspace", "abcdefgh", carets({3, 6}), key(Qt::Key_Backspace), "abdegh", {2, 4}},
        {"delete", "abcdefgh", carets({1, 4}), key(Qt::Key_Delete), "acdfgh", {1, 3}},
        {"return", "abcd", carets({1, 3}), key(Qt::Key_Return), "a\nbc\nd", {2, 5}},
        {"tab", "abcd", carets({0, 4}), key(Qt::Key_Tab), "\tabcd\t", {1, 6}},
        {"carets that meet become one", "abcdefgh", carets({3, 4}), key(Qt::Key_Backspace), "abefgh", {2}},
        // Word deletions of two carets inside one word overlap: the word goes once, one caret stays.
        {"overlapping word deletions", "hello world", carets({3, 5}), command("deleteWordBackward:"), " world", {0}},
        // A caret with nothing before it keeps its place.
        {"backspace at the start", "abcdefgh", carets({0, 5}), key(Qt::Key_Backspace), "abcdfgh", {0, 4}},
        {"backspace over a range at the start", "abcdefgh", {selectionOf(0, 3), carets({5})[0]}, key(Qt::Key_Backspace),
         "dfgh", {0, 1}},
        {"delete over two ranges", "abcdefgh", {selectionOf(2, 5), selectionOf(6, 8)}, key(Qt::Key_Delete), "abf", {2, 3}},
    };
    for (const Case& c : cases) {
        show(c.text);
        stack->textLayoutManager->setTextSelections(c.selections);
        c.act(*view);
        EXPECT_EQ(textOf(*stack), c.result) << c.label;
        EXPECT_EQ(caretOffsets(*stack), c.carets) << c.label;
    }
    // The last edit was a deletion, logged with what went and where the carets went.
    auto deleted = appKitLines("Did removed text.");
    // Exactly one, because show() emptied the log before the last case and a deletion at two
    // places is logged as a single edit.
    ASSERT_EQ(deleted.size(), 1u);
    // These are locations and lengths in the text before the deletion: 2 to 5 and 6 to 8. The
    // carets checked next belong to the text after it, where 6 has become 6 - 3 = 3.
    EXPECT_TRUE(contains(deleted[0].text, "[{2, 3}, {6, 2}]")) << deleted[0].text;
    EXPECT_TRUE(contains(deleted[0].text, "[2, 3]")) << deleted[0].text;
    EXPECT_TRUE(contains(deleted[0].text, "TIC")) << deleted[0].text;
}

TEST_F(InputClientView, AReplacementRangeIsTakenAtTheSameDistanceFromEveryCaret)
{
    struct Case {
        const char* label;
        const char* text;
        Offsets carets;
        // Given for the first caret. Its distance from that caret is then applied to the later
        // ones.
        NSRange replacement;
        const char* result;
        Offsets after;
    };
    // In the first case {8, 2} starts 2 before caret 10, so caret 20 gets {18, 2}; the carets end
    // at 8 + 1 = 9 and 18 - 1 + 1 = 18. With carets 2 and 8, {3, 3} becomes {9, 3}, cut to {9, 1}
    // in ten characters. With 2 and 9, {4, 3} would start at 11 and is dropped, and its caret goes
    // with it.
    const Case cases[] = {
        {"two carets", "abcdefghijklmnopqrstuvwx", {10, 20}, {8, 2}, "abcdefghxklmnopqrxuvwx", {9, 18}},
        {"absent", "abcdef", {1, 3}, none, "axbcxdef", {2, 5}},
        // Shifted to a later caret, the range may reach past the text's end: it is cut there ...
        {"cut at the end", "abcdefghij", {2, 8}, {3, 3}, "abcxghix", {4, 8}},
        // ... or left out when it starts past it ...
        {"past the end", "abcdefghij", {2, 9}, {4, 3}, "abcdxhij", {5}},
        // ... or overlaps the one before.
        {"overlapping", "abcdefghij", {2, 3}, {0, 3}, "xdefghij", {1}},
    };
    for (const Case& c : cases) {
        show(c.text);
        setCarets(*stack, c.carets);
        view->insertText(Any(NSString("x")), c.replacement);
        EXPECT_EQ(textOf(*stack), c.result) << c.label;
        EXPECT_EQ(caretOffsets(*stack), c.after) << c.label;
    }
    auto inserted = appKitLines("Will insert text.");
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_TRUE(contains(inserted[0].text, "{0, 3}")) << inserted[0].text;

    // An input method's commit replaces relative to the first caret.
    show("abcdefghijklmnopqrstuvwx");
    setCarets(*stack, {10, 20});
    QInputMethodEvent commit;
    // The start is relative to the caret, not to the text: 10 - 2 = 8 with length 2 gives the same
    // {8, 2} as the first case above, hence the same text and carets.
    commit.setCommitString("x", -2, 2);
    QCoreApplication::sendEvent(view, &commit);
    EXPECT_EQ(textOf(*stack), "abcdefghxklmnopqrxuvwx");
    EXPECT_EQ(caretOffsets(*stack), (Offsets{9, 18}));
}

TEST_F(InputClientView, SelectAllThenTypingLeavesOnlyTheTypedText)
{
    show("first line\nsecond line");
    setCarets(*stack, {3, 14});
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    // A single -1 shows that the two carets were replaced by one selection that is not empty,
    // rather than each growing into its own.
    EXPECT_EQ(caretOffsets(*stack), Offsets{-1});
    EXPECT_TRUE(cursorLayers(*view).empty());
    EXPECT_FALSE(view->_selectionLayer()->sublayers().empty());
    QTest::keyClicks(view, "z");
    EXPECT_EQ(textOf(*stack), "z");
    EXPECT_EQ(caretOffsets(*stack), Offsets{1});
}

TEST_F(InputClientView, MovesGoFromEveryCaretAndCaretsThatMeetMerge)
{
    show("one two three");
    // Carets 0 and 1 both lie in "one", so a move to the word's end takes both to 3 and leaves one
    // caret there; 5 lies in "two" and goes to 7.
    setCarets(*stack, {0, 1, 5});
    QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(caretOffsets(*stack), (Offsets{3, 7}));
    EXPECT_EQ(cursorLayers(*view).size(), 2u);
    auto moved = appKitLines("Will move selection.");
    // One command gives one message however many carets it moves. It lists the three carets from
    // before the move and the two that remain.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(contains(moved[0].text, "[{0, 0}, {1, 0}, {5, 0}]")) << moved[0].text;
    EXPECT_TRUE(contains(moved[0].text, "[{3, 0}, {7, 0}]")) << moved[0].text;

    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_EQ(caretOffsets(*stack), (Offsets{2, 6}));
    // A command the view does not implement goes along the responder chain, which beeps.
    const NSInteger beeps = NSSound::beepCount();
    view->doCommandBySelector("noSuchCommand:");
    EXPECT_EQ(NSSound::beepCount(), beeps + 1);
    auto commands = appKitLines("doCommand");
    ASSERT_FALSE(commands.empty());
    // The log may hold earlier commands from the key presses, so the newest message is the one to
    // look at.
    EXPECT_TRUE(contains(commands.back().text, "noSuchCommand:")) << commands.back().text;
}

TEST_F(InputClientView, InputMethodPreeditIsMarkedTextAndTheCommitReplacesIt)
{
    show("abcdef");
    setCarets(*stack, {3});
    // Each preedit takes the place of the one before.
    sendInputMethodEvent(view, "k");
    EXPECT_EQ(textOf(*stack), "abckdef");
    sendInputMethodEvent(view, "ka");
    EXPECT_EQ(textOf(*stack), "abckadef");
    EXPECT_TRUE(view->hasMarkedText());
    // Location 3 and length 2: only the latest preedit is marked, and the single "k" before it has
    // been replaced, not added to.
    EXPECT_EQ(view->markedRange(), NSRange(3, 2));
    EXPECT_EQ(caretOffsets(*stack), Offsets{5});
    EXPECT_TRUE(isMarkedYellow(*stack, 3));
    EXPECT_TRUE(isMarkedYellow(*stack, 4));
    // Index 5 is the "d" that followed the caret, so the styling must stop where the marked text
    // does.
    EXPECT_FALSE(isMarkedYellow(*stack, 5));
    saveGrab(view->grab().toImage(), "input-client-marked-text.png");

    // An empty preedit together with a commit ends the composition in one event. The committed
    // character is one UTF-16 unit, so the caret lands at 3 + 1 = 4, and it must not keep the
    // marked colour.
    sendInputMethodEvent(view, "", QString::fromUtf8("か"));
    EXPECT_EQ(textOf(*stack), "abcかdef");
    EXPECT_FALSE(view->hasMarkedText());
    EXPECT_EQ(view->markedRange(), none);
    EXPECT_FALSE(isMarkedYellow(*stack, 3));
    EXPECT_EQ(caretOffsets(*stack), Offsets{4});

    // A preedit that empties deletes what it had marked.
    sendInputMethodEvent(view, "ka");
    EXPECT_EQ(textOf(*stack), "abcかkadef");
    sendInputMethodEvent(view, "");
    EXPECT_EQ(textOf(*stack), "abcかdef");
    EXPECT_FALSE(view->hasMarkedText());
    EXPECT_EQ(caretOffsets(*stack), Offsets{4});
}

TEST_F(InputClientView, MarkedTextAtSeveralCaretsAndItsEnds)
{
    show("abcdef");
    setCarets(*stack, {1, 4});
    // The selected range counts from the start of the marked text, so 2 places each caret behind
    // its "ka". The first copy is at 1; the second moves from 4 to 4 + 2 = 6, giving carets 3 and
    // 8.
    view->setMarkedText(Any(NSString("ka")), NSRange(2, 0), none);
    EXPECT_EQ(textOf(*stack), "akabcdkaef");
    EXPECT_EQ(view->__markedRanges(), (std::vector<NSRange>{{1, 2}, {6, 2}}));
    EXPECT_EQ(caretOffsets(*stack), (Offsets{3, 8}));

    // New marked text over marked text changes nothing.
    view->setMarkedText(Any(NSString("xyz")), NSRange(3, 0), none);
    EXPECT_EQ(textOf(*stack), "akabcdkaef");

    // Unmarking keeps the styled characters and tells the input context once.
    const int discards = view->context->discards;
    view->unmarkText();
    EXPECT_FALSE(view->hasMarkedText());
    EXPECT_TRUE(isMarkedYellow(*stack, 1));
    EXPECT_EQ(view->context->discards, discards + 1);
    // With nothing marked any more, a second call must not reach the input context again.
    view->unmarkText();
    EXPECT_EQ(view->context->discards, discards + 1);

    // Without marked text, emptying it has nothing to act on: a beep, and no change.
    const NSInteger beeps = NSSound::beepCount();
    view->setMarkedText(Any(NSString()), NSRange(0, 0), none);
    EXPECT_EQ(NSSound::beepCount(), beeps + 1);
    EXPECT_EQ(textOf(*stack), "akabcdkaef");

    // Input of another type is logged and ignored.
    view->insertText(Any(42), none);
    EXPECT_EQ(textOf(*stack), "akabcdkaef");
}

TEST(CClientInputTextView, ANewViewHasNoMarkedTextAndAnswersItsFirstSelectedRange)
{
    auto stack = makeStack("0123456789ab");
    CClientInputTextView view(stack, CGRect(0, 0, 200, 100));
    EXPECT_FALSE(view.hasMarkedText());
    EXPECT_EQ(view.markedRange(), none);
    EXPECT_EQ(view.selectedRange(), none);
    // The offsets are given out of order on purpose: the first selected range is the one earliest
    // in the text, not the first in the list.
    setCarets(*stack, {9, 3});
    EXPECT_EQ(view.selectedRange(), NSRange(3, 0));
    stack->textLayoutManager->setTextSelections({selectionOf(5, 8), selectionOf(2, 4)});
    EXPECT_EQ(view.selectedRange(), NSRange(2, 2));
    EXPECT_EQ(view.validAttributesForMarkedText(),
              (std::vector<NSAttributedString::Key>{NSMarkedClauseSegmentAttributeName, NSGlyphInfoAttributeName}));
    // Outside a window nothing can be located.
    EXPECT_EQ(view.firstRectForCharacterRange(NSRange(1, 1), nullptr), CGRect::zero());
    EXPECT_EQ(view.characterIndexForPoint(CGPoint(10, 10)), NSNotFound);
}

TEST(CClientInputTextView, ItemsForSelectedTextNeedASelectionThatIsNotEmpty)
{
    auto stack = makeStack("abcdefgh");
    CClientInputTextView view(stack, CGRect(0, 0, 200, 100));
    NSMenuItem selectedTextItem("Cut", "cut:"), other("Font", "orderFrontFontPanel:");
    selectedTextItem.setTag(300);
    other.setTag(12);
    setCarets(*stack, {1, 4});
    EXPECT_FALSE(view.validateMenuItem(selectedTextItem));
    // Tags 300 and 301 both depend on selected text, while the item with tag 12 is enabled with or
    // without it.
    selectedTextItem.setTag(301);
    EXPECT_FALSE(view.validateMenuItem(selectedTextItem));
    EXPECT_TRUE(view.validateMenuItem(other));
    // One selection with text in it is enough, even when a plain caret stands beside it.
    stack->textLayoutManager->setTextSelections({NSTextSelection(NSTextLocation(1), NSTextSelectionAffinity::downstream), selectionOf(3, 4)});
    EXPECT_TRUE(view.validateMenuItem(selectedTextItem));
    EXPECT_TRUE(view.validateMenuItem(other));
    EXPECT_TRUE(view.validateUserInterfaceItem(selectedTextItem));
}

TEST_F(InputClientView, SubstringsAreClampedToTheText)
{
    show("0123456789");
    struct Case {
        NSRange proposed;
        std::optional<std::string> text;
        NSRange actual;
    };
    // A length of NSNotFound added to 7 would overflow, so the length has to be limited by what is
    // left: 10 - 7 = 3. A start exactly at the end, 10, gives an empty string, but a start beyond
    // it gives no string at all.
    const Case cases[] = {
        {{2, 3}, "234", {2, 3}},
        {{0, 500}, "0123456789", {0, 10}},
        {{7, NSNotFound}, "789", {7, 3}},
        {{10, 5}, "", {10, 0}},
        {{20, 5}, std::nullopt, {-1, -1}},
        {{NSNotFound, 0}, std::nullopt, {-1, -1}},
    };
    for (const Case& c : cases) {
        // Starts with a value that no answer uses, so a result of {-1, -1} shows that the view
        // left the actual range untouched when it had no string.
        NSRange actual(-1, -1);
        auto text = view->attributedSubstringForProposedRange(c.proposed, &actual);
        // Has to stop the test on a mismatch, because the expected text is dereferenced below
        // whenever the view returned one.
        ASSERT_EQ(text.has_value(), c.text.has_value()) << c.proposed.location;
        if (text) {
            EXPECT_EQ(text->string().utf8(), *c.text) << c.proposed.location;
        }
        EXPECT_EQ(actual, c.actual) << c.proposed.location;
    }
}

TEST_F(InputClientView, GeometryQueriesAnswerInScreenCoordinates)
{
    show("first paragraph\nsecond paragraph\nthird");
    // Offset 20 is in the second paragraph, which begins at 16. The frame is in view coordinates,
    // so it goes through the window's and then the screen's before it can be compared.
    const CGRect caret = caretFrame(*stack, 20);
    const CGRect onScreen = view->firstRectForCharacterRange(NSRange(20, 1), nullptr);
    EXPECT_GT(onScreen.size.width, 0);
    EXPECT_EQ(onScreen.minX(), window->convertRectToScreen(view->convertRectToView(caret, nullptr)).minX());
    EXPECT_EQ(onScreen.size.height, caret.size.height);
    // An end beyond the integers cannot be located, nor can a range outside the text.
    EXPECT_EQ(view->firstRectForCharacterRange(NSRange(NSNotFound - 2, 5), nullptr), CGRect::zero());
    EXPECT_EQ(view->firstRectForCharacterRange(NSRange(50, 1), nullptr), CGRect::zero());
    auto answered = appKitLines("Will return first charecter range rect.");
    // Three calls give three messages: the two that return a zero rectangle are logged as well.
    ASSERT_EQ(answered.size(), 3u);
    EXPECT_TRUE(contains(answered[0].text, "TIC")) << answered[0].text;

    // The paragraph under a point, by the offset of its first character.
    const CGRect middle = caretFrame(*stack, 24);
    const CGPoint screenPoint =
        window->convertPointToScreen(view->convertPointToView(CGPoint(middle.minX(), middle.midY()), nullptr));
    // The point lies at offset 24, yet the answer is 16, just after "first paragraph" and its line
    // break. The point near the foot of the view, at y 190, hits no paragraph.
    EXPECT_EQ(view->characterIndexForPoint(screenPoint), 16);
    EXPECT_EQ(view->characterIndexForPoint(window->convertPointToScreen(view->convertPointToView(CGPoint(5, 190), nullptr))),
              NSNotFound);
}

TEST_F(InputClientView, EveryInsertionPointHasABlinkingCursor)
{
    show("alpha beta\ngamma delta\nepsilon");
    setCarets(*stack, {2, 14});
    // The carets were set on the layout manager directly, so the view is told to rebuild its
    // cursors by hand here and after each later change of selection.
    view->_updateCursors();
    auto cursors = cursorLayers(*view);
    ASSERT_EQ(cursors.size(), 2u);
    for (const auto& cursor : cursors) {
        EXPECT_NE(std::dynamic_pointer_cast<TextViewCursorLayer>(cursor), nullptr);
        EXPECT_EQ(cursor->frame().size.width, 1);
        EXPECT_EQ(cursor->frame().minY(), std::round(cursor->frame().minY()));
    }
    EXPECT_EQ(cursors[0]->frame().minX(), std::round(caretFrame(*stack, 2).minX()));
    EXPECT_TRUE(isVisible(*view->__cursorsHostLayer()));
    ASSERT_TRUE(view->__cursorTimer());
    EXPECT_EQ(view->__cursorTimer()->timeInterval(), 0.75);
    EXPECT_TRUE(view->__cursorTimer()->repeats());
    QImage shown = saveGrab(view->grab().toImage(), "input-client-two-cursors.png");

    // Each tick flips them.
    view->__cursorTimer()->fire();
    EXPECT_TRUE(view->__cursorsHostLayer()->isHidden());
    QImage hidden = view->grab().toImage();
    // Comparing QImages also takes the pixel format into account, so the grab is converted to make
    // the difference one of pixels.
    EXPECT_NE(shown, hidden.convertToFormat(QImage::Format_ARGB32));
    view->__cursorTimer()->fire();
    EXPECT_FALSE(view->__cursorsHostLayer()->isHidden());

    // A selection that is not empty gets no cursor.
    stack->textLayoutManager->setTextSelections({NSTextSelection(NSTextLocation(2), NSTextSelectionAffinity::downstream), selectionOf(12, 17)});
    view->_updateCursors();
    EXPECT_EQ(cursorLayers(*view).size(), 1u);
    stack->textLayoutManager->setTextSelections({selectionOf(12, 17)});
    view->_updateCursors();
    EXPECT_TRUE(cursorLayers(*view).empty());
    EXPECT_FALSE(isVisible(*view->__cursorsHostLayer()));
    // Without a caret there is nothing to blink, so the timer goes too instead of ticking over an
    // empty layer.
    EXPECT_FALSE(view->__cursorTimer());
}

TEST_F(InputClientView, TheCursorsHideWhileTheMouseIsDownAndStopOutsideAWindow)
{
    show("alpha beta\ngamma delta\nepsilon");
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, pointAt(*stack, 14));
    EXPECT_FALSE(isVisible(*view->__cursorsHostLayer()));
    EXPECT_FALSE(view->__cursorTimer());
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, pointAt(*stack, 14));
    EXPECT_EQ(caretOffsets(*stack), Offsets{14});
    ASSERT_EQ(cursorLayers(*view).size(), 1u);
    EXPECT_TRUE(isVisible(*view->__cursorsHostLayer()));
    // Held weakly so that the test does not itself keep the timer alive and can see whether the
    // view lets go of it.
    std::weak_ptr<Timer> timer = view->__cursorTimer();
    ASSERT_FALSE(timer.expired());

    // Out of its window, the view stops blinking.
    std::unique_ptr<NSView> removed = view->removeFromSuperview();
    EXPECT_FALSE(view->__cursorTimer());
    // Either outcome will do: the timer may be destroyed, or still exist elsewhere as long as it
    // is no longer valid.
    EXPECT_TRUE(timer.expired() || !timer.lock()->isValid());
    host->addSubview(removed.release());
    EXPECT_TRUE(view->__cursorTimer());
}

TEST_F(InputClientView, CopyCutAndPasteGoThroughTheGeneralPasteboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    show("abcdefghij");

    // Only selected text is copied, every selection's in document order.
    stack->textLayoutManager->setTextSelections({NSTextSelection(NSTextLocation(1), NSTextSelectionAffinity::downstream), selectionOf(4, 7)});
    // The caret at 1 adds nothing, not even an empty line, so the result is "efg" with no line
    // break before it.
    view->doCommandBySelector("copy:");
    EXPECT_EQ(clipboard->text().toStdString(), "efg");
    // Given last one first, yet the clipboard has "b" before "fgh": the pieces are sorted by place
    // and joined by line breaks.
    stack->textLayoutManager->setTextSelections({selectionOf(5, 8), selectionOf(1, 2)});
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text().toStdString(), "b\nfgh");
    auto copied = appKitLines("::copy");
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_TRUE(contains(copied[0].text, "[{1, 0}, {4, 3}]")) << copied[0].text;

    // With carets only there is nothing to take: a beep each, and the clipboard stays.
    setCarets(*stack, {2, 6});
    const NSInteger beeps = NSSound::beepCount();
    view->copy(nullptr);
    view->cut(nullptr);
    EXPECT_EQ(NSSound::beepCount(), beeps + 2);
    EXPECT_EQ(clipboard->text().toStdString(), "b\nfgh");
    EXPECT_EQ(textOf(*stack), "abcdefghij");

    // Cutting takes the text away and leaves a caret where each selection was.
    stack->textLayoutManager->setTextSelections({selectionOf(1, 3), selectionOf(6, 8)});
    view->cut(nullptr);
    EXPECT_EQ(clipboard->text().toStdString(), "bc\ngh");
    EXPECT_EQ(textOf(*stack), "adefij");
    // The second caret is at 6 less the 2 characters cut before it. These two carets are where the
    // paste below goes.
    EXPECT_EQ(caretOffsets(*stack), (Offsets{1, 4}));

    // Pasting inserts at every caret; with no string on the pasteboard it does nothing.
    view->paste(nullptr);
    // The whole clipboard text, line break included, goes in at both carets; its two lines are not
    // shared out between them.
    EXPECT_EQ(textOf(*stack), "abc\nghdefbc\nghij");
    clipboard->clear();
    view->paste(nullptr);
    EXPECT_EQ(textOf(*stack), "abc\nghdefbc\nghij");
}
