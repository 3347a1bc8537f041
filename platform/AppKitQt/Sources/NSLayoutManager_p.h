#pragma once
// What the pieces of NSLayoutManager (NSLayoutManager.cpp and its NSLayoutManager+Topic.cpp files) share: a
// laid-out line of the document and the layout of a block. Private to AppKitQt.

#include "AppKitQt/NSLayoutManager.h"

#include <QRectF>
#include <QTextBlock>
#include <QTextLayout>

namespace ns_layout_manager_detail {

// The block laid out, with its layout's lines.
QTextLayout* laidOut(const QTextDocument& document, const QTextBlock& block);

} // namespace ns_layout_manager_detail

using ns_layout_manager_detail::laidOut;

struct NSLayoutManager::Line {
    QTextBlock block;
    QTextLine line;
    // Document positions of the line's text, and its end with the line's end of line.
    int from = 0, textEnd = 0, to = 0;
    // In document coordinates.
    QRectF rect;
    qreal naturalWidth = 0;
};
