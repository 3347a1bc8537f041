#pragma once
// Mouse cursors over Qt's cursor shapes. A view shows the cursor of the cursor rectangle under the pointer
// (NSView::addCursorRect); `set` shows a cursor at once, until the pointer moves again.

#include "Foundation/Badge.h"

#include <QCursor>

#include <memory>
#include <utility>

class NSView;

class NSCursor : public std::enable_shared_from_this<NSCursor> {
public:
    explicit NSCursor(Qt::CursorShape shape) : cursor_(shape) {}

    static const std::shared_ptr<NSCursor>& arrowCursor();
    static const std::shared_ptr<NSCursor>& IBeamCursor();
    // The cursor last shown by `set` or by a cursor rectangle; the arrow before any.
    static std::shared_ptr<NSCursor> currentCursor();

    // Shows the cursor over the widget under the pointer; the next move of the pointer gives that widget
    // its own cursor back.
    void set();

    const QCursor& qtCursor() const { return cursor_; }

    // For a view's cursor rectangles: the cursor they show is the current one, and the pointer leaving them
    // takes back what `set` gave.
    static void noteCurrent(Badge<NSView>, std::shared_ptr<NSCursor> cursor) { noteCurrent(std::move(cursor)); }
    static void restoreSetCursor(Badge<NSView>) { restoreSetCursor(); }

private:
    // Takes back what `set` gave the widget under the pointer.
    static void restoreSetCursor();
    static void noteCurrent(std::shared_ptr<NSCursor> cursor);

    QCursor cursor_;
};
