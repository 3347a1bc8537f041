#include "AppKitQt/NSEvent.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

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

namespace {

CGPoint windowLocation(const QWidget& widget, QPointF position)
{
    const QWidget* top = widget.window();
    QPointF inTop = position + QPointF(widget.mapTo(top, QPoint(0, 0)));
    return {inTop.x(), top->height() - inTop.y()};
}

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
        int clicks = event.type() == QEvent::MouseButtonDblClick ? 2 : event.type() == QEvent::MouseMove ? 0 : 1;
        return NSEvent(mouseType(mouse), windowLocation(widget, mouse.position()),
                       modifierFlagsFromQt(int(mouse.modifiers())), clicks);
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        NSEvent result(event.type() == QEvent::KeyPress ? EventType::keyDown : EventType::keyUp, CGPoint(),
                       modifierFlagsFromQt(int(key.modifiers())));
        result.characters_ = key.text().toStdString();
        return result;
    }
    case QEvent::Wheel: {
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        NSEvent result(EventType::scrollWheel, windowLocation(widget, wheel.position()),
                       modifierFlagsFromQt(int(wheel.modifiers())));
        QPoint pixels = wheel.pixelDelta();
        QPointF delta = pixels.isNull() ? QPointF(wheel.angleDelta()) / 8.0 : QPointF(pixels);
        result.delta_ = {delta.x(), delta.y()};
        return result;
    }
    case QEvent::Enter: {
        const auto& enter = static_cast<const QEnterEvent&>(event);
        return NSEvent(EventType::mouseEntered, windowLocation(widget, enter.position()));
    }
    default:
        return NSEvent(EventType::mouseExited, CGPoint());
    }
}
