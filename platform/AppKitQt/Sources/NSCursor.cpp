/*
 * Keeps one current cursor for the process and remembers the widget that `set` last changed, so
 * that the change can be undone. `set` records the cursor, takes back the earlier change, then
 * overrides the cursor of the widget under the pointer. `restoreSetCursor` puts back what that
 * widget had and forgets it.
 */
#include "AppKitQt/NSCursor.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace {

std::shared_ptr<NSCursor>& current()
{
    static std::shared_ptr<NSCursor> cursor;
    return cursor;
}

// The widget `set` gave a cursor to, and the cursor it had set before, if any.
struct SetCursor {
    QPointer<QWidget> widget;
    std::optional<QCursor> previous;
};

SetCursor& lastSet()
{
    static SetCursor set;
    return set;
}

}  // namespace

const std::shared_ptr<NSCursor>& NSCursor::arrowCursor()
{
    static const auto cursor = std::make_shared<NSCursor>(Qt::ArrowCursor);
    return cursor;
}

const std::shared_ptr<NSCursor>& NSCursor::IBeamCursor()
{
    static const auto cursor = std::make_shared<NSCursor>(Qt::IBeamCursor);
    return cursor;
}

std::shared_ptr<NSCursor> NSCursor::currentCursor()
{
    return current() ? current() : arrowCursor();
}

void NSCursor::noteCurrent(std::shared_ptr<NSCursor> cursor) { current() = std::move(cursor); }

void NSCursor::set()
{
    noteCurrent(weak_from_this().lock());
    // Must come before the widget is examined: on a second call over the same widget, `previous`
    // would otherwise save the first call's cursor as the widget's own.
    restoreSetCursor();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QWidget* widget = QApplication::widgetAt(QCursor::pos());
    if (!widget) return;
    SetCursor& set = lastSet();
    set.widget = widget;
    // Without WA_SetCursor the widget inherits its cursor; nullopt makes the restore unset it, so
    // that it inherits again.
    set.previous = widget->testAttribute(Qt::WA_SetCursor) ? std::optional<QCursor>(widget->cursor()) : std::nullopt;
    widget->setCursor(cursor_);
}

void NSCursor::restoreSetCursor()
{
    SetCursor& set = lastSet();
    if (QWidget* widget = set.widget) {
        if (set.previous) widget->setCursor(*set.previous);
        else widget->unsetCursor();
    }
    set = SetCursor();
}
