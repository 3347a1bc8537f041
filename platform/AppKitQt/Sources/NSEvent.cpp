/*
 * Converts Qt input events into NSEvent values. The conversion switches on the Qt event's type,
 * casts to the matching Qt class and has the helpers work out the event type, the modifier flags
 * and, for pointer events, a location in the window with y running up. Key events are built
 * without a location and get their characters and key code from lookups on the Qt key. The mouse
 * branch remembers the last global pointer position between calls, for all widgets together, so
 * movement comes out right when mouse events are converted once each and in the order they arrive.
 */
#include "AppKitQt/NSEvent.h"

#include "AppKitQt/NSView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <optional>

// Control and Meta trade places here: Qt's Control becomes command and Qt's Meta becomes control.
// Control with Shift thus gives 1 << 20 | 1 << 17, or 0x120000. Flags without a test below, such
// as capsLock, are not set.
std::uint64_t NSEvent::modifierFlagsFromQt(int qtModifiers)
{
    std::uint64_t flags = 0;
    if (qtModifiers & Qt::ShiftModifier) flags |= ModifierFlags::shift;
    if (qtModifiers & Qt::ControlModifier) flags |= ModifierFlags::command;
    if (qtModifiers & Qt::MetaModifier) flags |= ModifierFlags::control;
    if (qtModifiers & Qt::AltModifier) flags |= ModifierFlags::option;
    if (qtModifiers & Qt::KeypadModifier) flags |= ModifierFlags::numericPad;
    return flags;
}

// The location is the zero point and the click count 0, since a key press has neither. The Qt key
// combination stays 0 unless the caller fills it in afterwards, as fromQt does.
NSEvent NSEvent::keyEvent(EventType type, std::uint64_t modifierFlags, std::string characters,
                          std::string charactersIgnoringModifiers, unsigned short keyCode)
{
    NSEvent event(type, CGPoint(), modifierFlags);
    event.characters_ = std::move(characters);
    event.charactersIgnoringModifiers_ = std::move(charactersIgnoringModifiers);
    event.keyCode_ = keyCode;
    return event;
}

namespace {

bool isModifierKey(int code)
{
    switch (code) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_AltGr: return true;
    default: return false;
    }
}

unsigned short virtualKeyCode(int code)
{
    switch (code) {
    // Qt reports Shift-Tab as a key of its own, so both map to one code; the shift flag tells them
    // apart.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 48;
    case Qt::Key_Return: return 36;
    case Qt::Key_Enter: return 76;
    case Qt::Key_Escape: return 53;
    case Qt::Key_Backspace: return 51;
    case Qt::Key_Space: return 49;
    case Qt::Key_Left: return 123;
    case Qt::Key_Right: return 124;
    case Qt::Key_Down: return 125;
    case Qt::Key_Up: return 126;
    default: return 0;
    }
}

// The platform's private-use characters of the arrow keys.
std::string functionKeyCharacters(int code)
{
    // The empty result for other keys doubles as the answer "not an arrow key", which
    // unmodifiedCharacters tests for.
    switch (code) {
    case Qt::Key_Up: return "\xEF\x9C\x80";
    case Qt::Key_Down: return "\xEF\x9C\x81";
    case Qt::Key_Left: return "\xEF\x9C\x82";
    case Qt::Key_Right: return "\xEF\x9C\x83";
    default: return {};
    }
}

// The key's character as if no modifier but Shift were held.
std::string unmodifiedCharacters(const QKeyEvent& key)
{
    int code = key.key();
    bool shift = key.modifiers() & Qt::ShiftModifier;
    // Letters are computed from the key code because the event's text may be a control character
    // while Control is held. Key_C gives 'a' + 2, 'c', or 'C' with Shift.
    if (code >= Qt::Key_A && code <= Qt::Key_Z) return std::string(1, char((shift ? 'A' : 'a') + (code - Qt::Key_A)));
    switch (code) {
    case Qt::Key_Escape: return "\x1b";
    case Qt::Key_Return:
    case Qt::Key_Enter: return "\r";
    case Qt::Key_Tab: return "\t";
    // Shift-Tab, as Qt reports it on most platforms: the back-tab character.
    case Qt::Key_Backtab: return "\x19";
    case Qt::Key_Backspace: return "\x7f";
    default: break;
    }
    if (std::string function = functionKeyCharacters(code); !function.empty()) return function;
    // Qt's codes for the other printable keys are their characters, already shifted.
    if (code >= 0x20 && code < 0x7f) return std::string(1, char(code));
    // From 0x01000000 up, Qt's codes stand for keys without a character of their own; those fall
    // through to the event's text, which may be empty.
    if (code > 0x7f && code < 0x01000000) return QString(QChar(char32_t(code))).toStdString();
    return key.text().toStdString();
}

// Gives a point in window coordinates with y up, from a position in the widget's own coordinates
// with y down. Views in a turned subtree use their own conversion, the rest plain Qt mapping and a
// flip.
CGPoint windowLocation(const QWidget& widget, QPointF position)
{
    // Qt's geometry knows nothing of a turned view: the nearest view converts the point itself.
    for (const QWidget* above = &widget; above; above = above->parentWidget()) {
        auto* view = dynamic_cast<const NSView*>(above);
        if (!view) continue;
        // The nearest view decides for the whole chain: if it is not turned, the search ends and
        // Qt's mapping is used.
        if (!view->isInTurnedSubtree()) break;
        QPointF inView = above == &widget ? position : widget.mapTo(view, position);
        return view->convertPointToView(view->pointFromWidget(inView), nullptr);
    }
    const QWidget* top = widget.window();
    // Mapping the widget's origin and adding the position keeps the position's fraction, which a
    // rounded point would lose.
    QPointF inTop = position + QPointF(widget.mapTo(top, QPoint(0, 0)));
    // Flips y: in a window 600 high, a point 100 below the top comes out at 500.
    return {inTop.x(), top->height() - inTop.y()};
}

// Presses and releases go by the button that changed. Moves have no such button, so they go by the
// buttons held, the left one winning over the right and the right over the others.
NSEvent::EventType mouseType(const QMouseEvent& event)
{
    using T = NSEvent::EventType;
    bool down = event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (event.button() == Qt::LeftButton) return down ? T::leftMouseDown : T::leftMouseUp;
        if (event.button() == Qt::RightButton) return down ? T::rightMouseDown : T::rightMouseUp;
        return down ? T::otherMouseDown : T::otherMouseUp;
    default:
        if (event.buttons() & Qt::LeftButton) return T::leftMouseDragged;
        if (event.buttons() & Qt::RightButton) return T::rightMouseDragged;
        if (event.buttons() != Qt::NoButton) return T::otherMouseDragged;
        return T::mouseMoved;
    }
}

} // namespace

NSEvent NSEvent::fromQt(const QEvent& event, const QWidget& widget)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        // A double-click press counts 2, a single press or a release 1, and a move 0.
        int clicks = event.type() == QEvent::MouseButtonDblClick ? 2 : event.type() == QEvent::MouseMove ? 0 : 1;
        NSEvent result(mouseType(mouse), windowLocation(widget, mouse.position()),
                       modifierFlagsFromQt(int(mouse.modifiers())), clicks);
        // Qt's events carry no movement of their own: it is measured from the previous mouse event's place.
        static std::optional<QPointF> previous;
        // Global coordinates stay comparable when consecutive events go to different widgets.
        const QPointF global = mouse.globalPosition();
        // The first mouse event has nothing to measure from, and presses and releases keep a zero
        // delta though they still update the position. From (100, 100) to (103, 98) a move yields
        // (3, -2), y down.
        if (event.type() == QEvent::MouseMove && previous) result.delta_ = {global.x() - previous->x(), global.y() - previous->y()};
        previous = global;
        return result;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        // Press and release of a modifier both become flagsChanged, so the flags are what tells
        // them apart. The key code stays 0.
        if (isModifierKey(key.key()))
            return keyEvent(EventType::flagsChanged, modifierFlagsFromQt(int(key.modifiers())), "", "");
        // Arrow keys come without text from Qt, so their characters are filled in from the
        // function-key table.
        NSEvent result = keyEvent(event.type() == QEvent::KeyPress ? EventType::keyDown : EventType::keyUp,
                                  modifierFlagsFromQt(int(key.modifiers())),
                                  key.text().isEmpty() ? functionKeyCharacters(key.key()) : key.text().toStdString(),
                                  unmodifiedCharacters(key), virtualKeyCode(key.key()));
        result.qtKeyCombination_ = key.keyCombination().toCombined();
        return result;
    }
    case QEvent::Wheel: {
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        NSEvent result(EventType::scrollWheel, windowLocation(widget, wheel.position()),
                       modifierFlagsFromQt(int(wheel.modifiers())));
        QPoint pixels = wheel.pixelDelta();
        // Qt counts wheel angles in eighths of a degree, so a common wheel step of 120 becomes 15.
        // Pixel deltas, where there are any, are taken as they are.
        QPointF delta = pixels.isNull() ? QPointF(wheel.angleDelta()) / 8.0 : QPointF(pixels);
        result.delta_ = {delta.x(), delta.y()};
        result.precise_ = !pixels.isNull();
        switch (wheel.phase()) {
        case Qt::ScrollBegin: result.phase_ = Phase::began; break;
        case Qt::ScrollUpdate: result.phase_ = Phase::changed; break;
        case Qt::ScrollEnd: result.phase_ = Phase::ended; break;
        // Momentum is reported through its own field, and phase_ stays none meanwhile.
        case Qt::ScrollMomentum: result.momentumPhase_ = Phase::changed; break;
        case Qt::NoScrollPhase: break;
        }
        return result;
    }
    case QEvent::ContextMenu: {
        const auto& menu = static_cast<const QContextMenuEvent&>(event);
        return NSEvent(EventType::rightMouseDown, windowLocation(widget, menu.pos()),
                       modifierFlagsFromQt(int(menu.modifiers())), 1);
    }
    case QEvent::Enter: {
        const auto& enter = static_cast<const QEnterEvent&>(event);
        return NSEvent(EventType::mouseEntered, windowLocation(widget, enter.position()));
    }
    default:
        // Leave events carry no position, so the exit is reported at the zero point. Any event
        // type not handled above ends up here too.
        return NSEvent(EventType::mouseExited, CGPoint());
    }
}
