#pragma once
// A text input client's link to the keyboard and to Qt's input methods. Key downs become text or
// commands through the key bindings; Qt's input-method events become committed and marked text; Qt's
// input-method queries are answered from the client's selection and geometry. A view that is a text
// input client makes its context on first use (`NSView::inputContext`).

#include "AppKitQt/NSEvent.h"
#include "AppKitQt/NSTextInputClient.h"

#include <QVariant>

#include <optional>
#include <string>

class QInputMethodEvent;
class QWidget;

class NSTextInputContext {
public:
    // What the key bindings make of one key down: a command, or text to insert, or nothing.
    struct KeyMeaning {
        std::optional<Selector> command;
        std::string text;
    };
    // Keys that a binding names give its command. Other keys give their characters, unless the
    // platform's Command or Control key is held or a character is a control or function-key one.
    static KeyMeaning interpretKeyEvent(const NSEvent& event);

    // Made for a client that is a view: the view's widget takes input-method events and keyboard focus.
    explicit NSTextInputContext(NSTextInputClient& client);
    virtual ~NSTextInputContext() = default;
    NSTextInputContext(const NSTextInputContext&) = delete;
    NSTextInputContext& operator=(const NSTextInputContext&) = delete;

    NSTextInputClient& client() const { return client_; }

    // A key down goes to the client as `doCommandBySelector` or `insertText` (with no replacement range);
    // false for other events and for keys that mean nothing.
    virtual bool handleEvent(const NSEvent& event);
    // The client dropped its marked text: Qt's input method drops its composition too.
    virtual void discardMarkedText();
    // The client's characters moved: Qt's input method asks again where they are.
    virtual void invalidateCharacterCoordinates();

    // The Qt side, which the client's view hands on. A commit goes to `insertText`; a replacement Qt gives
    // relative to the caret (the start of the marked text while there is one) becomes the replacement
    // range. A preedit goes to `setMarkedText`. Each event replaces the whole composition, so marked text
    // is ended first unless a plain commit takes its place. What the client discards meanwhile is not
    // handed back to Qt's input method, which made the change.
    void handleInputMethodEvent(const QInputMethodEvent& event);
    // The answer to one query, in the widget's coordinates; invalid when the client gives none.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;

private:
    // Whether Qt's input method is talking to this client now.
    bool hasInputFocus() const;

    NSTextInputClient& client_;
    QWidget* widget_;
    bool handlingInputMethodEvent_ = false;
};
