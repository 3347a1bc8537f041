#pragma once
// What the pieces of NSView (NSView.cpp and its NSView+Topic.cpp files) share. Private to AppKitQt.
#include "AppKitQt/NSView.h"

#include "AppKitQt/NSGraphicsContext.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <memory>

namespace ns_view_detail {

// A rectangle in widget coordinates, rounded to whole points and kept within Qt's largest widget size.
QRect roundedRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height);

} // namespace ns_view_detail

// The image, painter and context that drawing goes to between lockFocus and unlockFocus.
struct NSView::FocusDrawing {
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<NSGraphicsContext> context;
    NSGraphicsContext* previous = nullptr;
};
