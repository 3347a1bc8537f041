#pragma once
// An input event, made from a Qt event. Qt's Control key is the platform's Command key.

#include "CoreGraphics/CGGeometry.h"

#include <cstdint>
#include <string>

class QEvent;
class QWidget;

class NSEvent {
public:
    enum class EventType {
        leftMouseDown = 1,
        leftMouseUp = 2,
        rightMouseDown = 3,
        rightMouseUp = 4,
        mouseMoved = 5,
        leftMouseDragged = 6,
        rightMouseDragged = 7,
        mouseEntered = 8,
        mouseExited = 9,
        keyDown = 10,
        keyUp = 11,
        flagsChanged = 12,
        appKitDefined = 13,
        systemDefined = 14,
        applicationDefined = 15,
        periodic = 16,
        cursorUpdate = 17,
        rotate = 18,
        beginGesture = 19,
        endGesture = 20,
        scrollWheel = 22,
        tabletPoint = 23,
        tabletProximity = 24,
        otherMouseDown = 25,
        otherMouseUp = 26,
        otherMouseDragged = 27,
        gesture = 29,
        magnify = 30,
        swipe = 31,
        smartMagnify = 32,
        quickLook = 33,
        pressure = 34,
        directTouch = 37,
        changeMode = 38,
    };
    // Mouse events carry 0.
    enum class EventSubtype {
        windowExposed = 0,
        applicationActivated = 1,
        applicationDeactivated = 2,
        touch = 3,
        windowMoved = 4,
        screenChanged = 8,
    };
    struct ModifierFlags {
        static constexpr std::uint64_t capsLock = 1 << 16;
        static constexpr std::uint64_t shift = 1 << 17;
        static constexpr std::uint64_t control = 1 << 18;
        static constexpr std::uint64_t option = 1 << 19;
        static constexpr std::uint64_t command = 1 << 20;
        static constexpr std::uint64_t numericPad = 1 << 21;
        static constexpr std::uint64_t help = 1 << 22;
        static constexpr std::uint64_t function = 1 << 23;
        static constexpr std::uint64_t deviceIndependentFlagsMask = 0xffff0000;
    };

    NSEvent(EventType type, CGPoint locationInWindow, std::uint64_t modifierFlags = 0, int clickCount = 0)
        : type_(type), location_(locationInWindow), modifiers_(modifierFlags), clickCount_(clickCount)
    {
    }
    // A key event.
    static NSEvent keyEvent(EventType type, std::uint64_t modifierFlags, std::string characters,
                            std::string charactersIgnoringModifiers, unsigned short keyCode = 0);

    // The event of a Qt mouse, key, wheel, context-menu or enter/leave event on `widget`; the type follows
    // the Qt event's (a context menu is a right mouse down, a modifier key alone changes the flags).
    static NSEvent fromQt(const QEvent& event, const QWidget& widget);
    static std::uint64_t modifierFlagsFromQt(int qtModifiers);

    EventType type() const { return type_; }
    CGPoint locationInWindow() const { return location_; }
    std::uint64_t modifierFlags() const { return modifiers_; }
    int clickCount() const { return clickCount_; }
    EventSubtype subtype() const { return subtype_; }
    const std::string& characters() const { return characters_; }
    // The key's characters with no modifier applied but Shift; what key equivalents are matched against.
    const std::string& charactersIgnoringModifiers() const { return charactersIgnoringModifiers_; }
    // The platform's virtual key code of Tab (48, also with Shift), Return (36), Enter (76), Escape (53),
    // Delete (51), Space (49) and the arrows (123 to 126); 0 for other keys and for other events.
    unsigned short keyCode() const { return keyCode_; }
    // For a key event made from Qt's: the Qt key and modifiers (`QKeyEvent::keyCombination`), which key
    // bindings are matched against; 0 for other events.
    int qtKeyCombination() const { return qtKeyCombination_; }
    // How far the mouse moved since the previous mouse event, in points, y down; for a scroll, the scroll.
    CGFloat deltaX() const { return delta_.x; }
    CGFloat deltaY() const { return delta_.y; }
    CGFloat scrollingDeltaX() const { return delta_.x; }
    CGFloat scrollingDeltaY() const { return delta_.y; }

    // Where a scroll event stands in its gesture; a plain wheel's events have no phase.
    enum class Phase : unsigned { none = 0, began = 1, stationary = 2, changed = 4, ended = 8, cancelled = 16, mayBegin = 32 };
    Phase phase() const { return phase_; }
    // The phase of the scrolling that goes on after the fingers left.
    Phase momentumPhase() const { return momentumPhase_; }
    // True for pixel deltas (a trackpad), false for wheel steps.
    bool hasPreciseScrollingDeltas() const { return precise_; }

private:
    EventType type_;
    CGPoint location_;
    std::uint64_t modifiers_;
    int clickCount_;
    EventSubtype subtype_ = EventSubtype::windowExposed;
    std::string characters_;
    std::string charactersIgnoringModifiers_;
    unsigned short keyCode_ = 0;
    int qtKeyCombination_ = 0;
    CGPoint delta_;
    Phase phase_ = Phase::none;
    Phase momentumPhase_ = Phase::none;
    bool precise_ = false;

};
