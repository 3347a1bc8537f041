#pragma once
// Clicks the way the window system delivers them: at a point of a widget's top-level window, to the widget that
// is under the point there (not the one the test names), the press going up to the parents that take it and the
// release to the one that took the press. For tests that link Qt Test; the window must be shown.

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testsupport {

// A point of the widget (y down) in its top-level window's coordinates.
inline QPoint pointInWindow(const QWidget& widget, QPoint at) { return widget.mapTo(widget.window(), at); }

// One click, or a double click when `clicks` is 2, at the point of the widget.
inline void clickInWindow(const QWidget& widget, QPoint at, int clicks = 1,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow* window = widget.window()->windowHandle();
    const QPoint point = pointInWindow(widget, at);
    if (clicks == 2) QTest::mouseDClick(window, Qt::LeftButton, modifiers, point);
    else QTest::mouseClick(window, Qt::LeftButton, modifiers, point);
}

// The widget that a click at the point of the widget lands on first.
inline QWidget* widgetUnder(const QWidget& widget, QPoint at)
{
    QWidget* top = widget.window();
    QWidget* under = top->childAt(pointInWindow(widget, at));
    return under ? under : top;
}

}  // namespace testsupport
