/*
 * Turns key downs and Qt's input-method events into calls on one text client, and answers Qt's
 * questions about that client's text. A key down is looked up in the binding table first; failing
 * that, its characters are inserted if they are printable. Input-method events take a second path,
 * which ends, replaces or starts marked text. The two paths share the client and hold no copy of
 * its text, so selection and marked range are asked for afresh. A flag set during an input-method
 * event keeps the client's own discards from resetting the composition being delivered.
 */
#include "AppKitQt/NSTextInputContext.h"

#include "AppKitQt/NSScreen.h"
#include "Foundation/NSString.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>
#include <variant>

namespace {

// A key binding: a key Qt names for the platform (`QKeyEvent::matches`), or a key with exact modifiers.
struct KeyBinding {
    // The variant's type picks the comparison in `matches`: a standard key follows the platform's
    // shortcuts, a combination must agree in key and modifiers.
    std::variant<QKeySequence::StandardKey, QKeyCombination> key;
    const char* command;
};

using SK = QKeySequence::StandardKey;

// Searched from the top, and the first match wins, so where a platform gives two standard keys the
// same shortcut the earlier row decides. The Tab rows are exact combinations: Control-Tab matches
// none of them.
const KeyBinding keyBindings[] = {
    // Qt names Backspace for some keyboard schemes only.
    {QKeyCombination(Qt::Key_Backspace), "deleteBackward:"},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_Backspace), "deleteBackward:"},
    {SK::Backspace, "deleteBackward:"},
    {SK::Delete, "deleteForward:"},
    {SK::DeleteStartOfWord, "deleteWordBackward:"},
    {SK::DeleteEndOfWord, "deleteWordForward:"},
    {SK::DeleteEndOfLine, "deleteToEndOfLine:"},
    {SK::MoveToPreviousChar, "moveLeft:"},
    {SK::MoveToNextChar, "moveRight:"},
    {SK::MoveToPreviousLine, "moveUp:"},
    {SK::MoveToNextLine, "moveDown:"},
    {SK::MoveToPreviousWord, "moveWordLeft:"},
    {SK::MoveToNextWord, "moveWordRight:"},
    {SK::MoveToStartOfLine, "moveToBeginningOfLine:"},
    {SK::MoveToEndOfLine, "moveToEndOfLine:"},
    {SK::MoveToStartOfBlock, "moveToBeginningOfParagraph:"},
    {SK::MoveToEndOfBlock, "moveToEndOfParagraph:"},
    {SK::MoveToStartOfDocument, "moveToBeginningOfDocument:"},
    {SK::MoveToEndOfDocument, "moveToEndOfDocument:"},
    {SK::MoveToPreviousPage, "pageUp:"},
    {SK::MoveToNextPage, "pageDown:"},
    {SK::SelectPreviousChar, "moveLeftAndModifySelection:"},
    {SK::SelectNextChar, "moveRightAndModifySelection:"},
    {SK::SelectPreviousLine, "moveUpAndModifySelection:"},
    {SK::SelectNextLine, "moveDownAndModifySelection:"},
    {SK::SelectPreviousWord, "moveWordLeftAndModifySelection:"},
    {SK::SelectNextWord, "moveWordRightAndModifySelection:"},
    {SK::SelectStartOfLine, "moveToBeginningOfLineAndModifySelection:"},
    {SK::SelectEndOfLine, "moveToEndOfLineAndModifySelection:"},
    {SK::SelectStartOfBlock, "moveToBeginningOfParagraphAndModifySelection:"},
    {SK::SelectEndOfBlock, "moveToEndOfParagraphAndModifySelection:"},
    {SK::SelectStartOfDocument, "moveToBeginningOfDocumentAndModifySelection:"},
    {SK::SelectEndOfDocument, "moveToEndOfDocumentAndModifySelection:"},
    {SK::SelectPreviousPage, "pageUpAndModifySelection:"},
    {SK::SelectNextPage, "pageDownAndModifySelection:"},
    {SK::SelectAll, "selectAll:"},
    {SK::Cut, "cut:"},
    {SK::Copy, "copy:"},
    {SK::Paste, "paste:"},
    {SK::InsertParagraphSeparator, "insertNewline:"},
    {SK::InsertLineSeparator, "insertLineBreak:"},
    {SK::Cancel, "cancelOperation:"},
    {QKeyCombination(Qt::Key_Tab), "insertTab:"},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab), "insertBacktab:"},
    {QKeyCombination(Qt::Key_Backtab), "insertBacktab:"},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab), "insertBacktab:"},
};

bool matches(const KeyBinding& binding, QKeyCombination pressed)
{
    if (const auto* combination = std::get_if<QKeyCombination>(&binding.key)) {
        // Qt flags keypad keys with a modifier of their own, which would make the exact comparison
        // fail.
        auto modifiers = pressed.keyboardModifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
        return QKeyCombination(modifiers, pressed.key()) == *combination;
    }
    // Qt's platform shortcut lookup is a member of `QKeyEvent`, so a throwaway event carries the
    // key and modifiers to it.
    QKeyEvent key(QEvent::KeyPress, pressed.key(), pressed.keyboardModifiers());
    return key.matches(std::get<QKeySequence::StandardKey>(binding.key));
}

// Text a key types: none with Command or Control held, nor with control or function-key characters.
bool isInsertable(const NSEvent& event)
{
    using Flags = NSEvent::ModifierFlags;
    if (event.characters().empty() || (event.modifierFlags() & (Flags::command | Flags::control))) return false;
    const NSString characters(event.characters());
    // One refused unit rejects the whole string: Escape's 0x1b fails the first test. Surrogates
    // (0xd800 to 0xdfff) lie outside the refused ranges, so characters beyond 16 bits pass.
    for (char16_t unit : characters.utf16())
        if (unit < 0x20 || unit == 0x7f || (unit >= 0xf700 && unit <= 0xf8ff)) return false;
    return true;
}

// Passed as the replacement range, this leaves the client to choose the target: its marked text,
// else its selection.
constexpr NSRange noRange{NSNotFound, 0};

// How far around the caret the surrounding text reaches, in UTF-16 units each way.
constexpr NSInteger surroundingReach = 512;

} // namespace

NSTextInputContext::KeyMeaning NSTextInputContext::interpretKeyEvent(const NSEvent& event)
{
    KeyMeaning meaning;
    if (event.type() != NSEvent::EventType::keyDown) return meaning;
    // Zero means the event has no Qt key to look up; its characters alone decide then.
    if (int combined = event.qtKeyCombination()) {
        QKeyCombination pressed = QKeyCombination::fromCombined(combined);
        for (const KeyBinding& binding : keyBindings) {
            if (!matches(binding, pressed)) continue;
            meaning.command = binding.command;
            return meaning;
        }
    }
    // Reached only when no binding matched, so a result never holds both a command and text.
    if (isInsertable(event)) meaning.text = event.characters();
    return meaning;
}

NSTextInputContext::NSTextInputContext(NSTextInputClient& client)
    : client_(client), widget_(dynamic_cast<QWidget*>(&client))
{
    if (!widget_) return;
    widget_->setAttribute(Qt::WA_InputMethodEnabled);
    // Only a widget that refuses focus is changed; a policy chosen by the view stays.
    if (widget_->focusPolicy() == Qt::NoFocus) widget_->setFocusPolicy(Qt::StrongFocus);
}

bool NSTextInputContext::handleEvent(const NSEvent& event)
{
    KeyMeaning meaning = interpretKeyEvent(event);
    if (meaning.command) {
        client_.doCommandBySelector(*meaning.command);
        // The command counts as handled whatever the client does with it, since the call reports
        // nothing back.
        return true;
    }
    if (meaning.text.empty()) return false;
    client_.insertText(Any(NSString(meaning.text)), noRange);
    return true;
}

bool NSTextInputContext::hasInputFocus() const
{
    // The cast yields null without an application or with one that has no GUI, so the focus object
    // is not asked for then. Qt's input method is shared by the whole application: without this
    // check, an unfocused client could reset another's composition.
    return widget_ && qobject_cast<QGuiApplication*>(QCoreApplication::instance())
           && QGuiApplication::focusObject() == widget_;
}

void NSTextInputContext::discardMarkedText()
{
    // During an input-method event, a reset would cancel the composition that the event is just
    // updating.
    if (!handlingInputMethodEvent_ && hasInputFocus()) QGuiApplication::inputMethod()->reset();
}

void NSTextInputContext::invalidateCharacterCoordinates()
{
    if (hasInputFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
}

void NSTextInputContext::handleInputMethodEvent(const QInputMethodEvent& event)
{
    const QString& commit = event.commitString();
    const QString& preedit = event.preeditString();
    // A nonzero start with no length still counts: it inserts away from the caret.
    bool replaces = event.replacementLength() > 0 || event.replacementStart() != 0;
    bool plainCommit = !commit.isEmpty() && !replaces;
    // Restores the old value on leaving by any path, including the early return below.
    QScopedValueRollback<bool> handling(handlingInputMethodEvent_, true);
    // A plain commit replaces the marked text itself; anything else ends it first, so that replacements
    // count from where the composition began.
    if (client_.hasMarkedText() && !plainCommit) client_.setMarkedText(Any(NSString()), NSRange(0, 0), noRange);
    // A replacement with an empty commit string still goes through, as a deletion.
    if (!commit.isEmpty() || replaces) {
        NSRange replacement = noRange;
        // Read after the marked text has ended, because ending it can move the caret. With the
        // caret at 10, a start of -3 and a length of 3 give the range {7, 3}.
        NSRange caret = client_.selectedRange();
        if (replaces && caret.location != NSNotFound)
            replacement = NSRange(std::max<NSInteger>(0, caret.location + event.replacementStart()),
                                  std::max(0, event.replacementLength()));
        client_.insertText(Any(NSString(commit.toStdU16String())), replacement);
    }
    // Nothing is being composed any more, and the steps above have already ended any marked text.
    if (preedit.isEmpty()) return;
    // Without a cursor attribute the caret stands after the preedit; with several, the last one
    // counts.
    NSInteger cursor = preedit.size();
    for (const QInputMethodEvent::Attribute& attribute : event.attributes())
        if (attribute.type == QInputMethodEvent::Cursor) cursor = std::clamp<NSInteger>(attribute.start, 0, preedit.size());
    client_.setMarkedText(Any(NSString(preedit.toStdU16String())), NSRange(cursor, 0), noRange);
}

QVariant NSTextInputContext::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: {
        NSRange selection = client_.selectedRange();
        if (selection.location == NSNotFound || !widget_) return {};
        // The selection has no direction, so its end serves as the cursor and its start as the
        // anchor: {5, 3} gives 8 and 5.
        NSRange caret(query == Qt::ImCursorRectangle ? NSMaxRange(selection) : selection.location, 0);
        CGRect onScreen = client_.firstRectForCharacterRange(caret, nullptr);
        if (onScreen == CGRect()) return {};
        // The client answers in screen coordinates with y up; Qt's global ones run downwards, and
        // must be converted before mapping into the widget.
        CGRect global = NSScreen::toQtRect(onScreen);
        QPointF topLeft = widget_->mapFromGlobal(QPointF(global.origin.x, global.origin.y));
        return QRectF(topLeft, QSizeF(global.size.width, global.size.height));
    }
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
    // These three answers share one window of text, so that the positions index into the string Qt
    // is given.
    case Qt::ImSurroundingText: {
        NSRange selection = client_.selectedRange();
        if (selection.location == NSNotFound) return {};
        NSInteger start = std::max<NSInteger>(0, selection.location - surroundingReach);
        // A selection of {1000, 10} asks for {488, 1034}, up to 1522; one of {100, 0} starts at 0
        // and asks for 612. The end may pass the end of the text, as the client may answer with a
        // part.
        NSRange actual(start, NSMaxRange(selection) + surroundingReach - start);
        auto text = client_.attributedSubstringForProposedRange(actual, &actual);
        // Text starting after the selection would make the anchor position negative.
        if (!text || actual.location > selection.location) return {};
        if (query == Qt::ImSurroundingText) return QString::fromStdU16String(text->string().utf16());
        NSInteger position = query == Qt::ImCursorPosition ? NSMaxRange(selection) : selection.location;
        // For {1000, 10} and a window from 488, the anchor is 512 and the cursor 522, capped at
        // the length of the text returned.
        return int(std::min(position - actual.location, text->string().length()));
    }
    case Qt::ImCurrentSelection: {
        NSRange selection = client_.selectedRange();
        if (selection.location == NSNotFound) return {};
        // An empty selection gives a valid empty string, unlike the invalid answer for no
        // selection.
        if (selection.length == 0) return QString();
        auto text = client_.attributedSubstringForProposedRange(selection, nullptr);
        return text ? QString::fromStdU16String(text->string().utf16()) : QVariant();
    }
    default: return {};
    }
}
