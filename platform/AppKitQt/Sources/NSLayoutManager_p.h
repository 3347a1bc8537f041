#pragma once
// What the pieces of NSLayoutManager (NSLayoutManager.cpp and its NSLayoutManager+Topic.cpp files) share: a
// laid-out line of the document and the layout of a block. Private to AppKitQt.

#include "AppKitQt/NSLayoutManager.h"

#include <QFont>
#include <QRectF>
#include <QTextBlock>
#include <QTextFormat>
#include <QTextLayout>

namespace ns_layout_manager_detail {

// The block laid out, with its layout's lines.
QTextLayout* laidOut(const QTextDocument& document, const QTextBlock& block);

// The document's format of a run in the font: the font Qt lays it out in, its text invisible.
QTextCharFormat layoutCharFormat(const NSFont& font);
// The block format of a paragraph with the line spacing.
QTextBlockFormat lineSpacingFormat(CGFloat spacing);
// Whether every character of the document positions, their paragraph separators too, has the format.
bool documentHasCharFormat(const QTextDocument& document, int from, int to, const QTextCharFormat& format);
// Whether two block formats give their paragraphs' lines the same spacing.
bool sameLineSpacing(const QTextBlockFormat& a, const QTextBlockFormat& b);
// Whether every paragraph from the one at `from` to the one at `to` has the line spacing of the format.
bool documentHasLineSpacing(const QTextDocument& document, int from, int to, const QTextBlockFormat& wanted);

} // namespace ns_layout_manager_detail

using ns_layout_manager_detail::documentHasCharFormat;
using ns_layout_manager_detail::documentHasLineSpacing;
using ns_layout_manager_detail::laidOut;
using ns_layout_manager_detail::layoutCharFormat;
using ns_layout_manager_detail::lineSpacingFormat;
using ns_layout_manager_detail::sameLineSpacing;

// What a text's document is made with: the layout manager's font for text without one, and the formats of a text
// with the same attributes throughout.
struct NSLayoutManager::DocumentPreparation::Formats {
    QFont defaultFont;
    QTextCharFormat charFormat;
    QTextBlockFormat spacing;

    // Whether they make the same document.
    bool operator==(const Formats& other) const;
};

// The part of a long line that a rectangle shows, laid out alone and placed where the line has it: Qt answers a
// question about one place of a line (its x, the glyphs of a run) in a time that grows with the whole line.
struct NSLayoutManager::LinePart {
    QTextBlock block;
    // The line's number in its block.
    int lineNumber = 0;
    // Document positions of the part's text.
    int from = 0, to = 0;
    std::shared_ptr<QTextLayout> layout;
    QTextLine line;
    // Where the part's layout is drawn, in document coordinates.
    QPointF origin;

    // The document x of a document position of its line: within the part as it has it; before or after the part, a
    // place left or right of all it draws.
    qreal xOf(int position) const;
    // Whether the document positions lie within the part, which has text.
    bool holds(int from, int to) const { return this->from < this->to && from >= this->from && to <= this->to; }
};

struct NSLayoutManager::Line {
    QTextBlock block;
    QTextLine line;
    // Document positions of the line's text, and its end with the line's end of line.
    int from = 0, textEnd = 0, to = 0;
    // In document coordinates.
    QRectF rect;
    qreal naturalWidth = 0;
};
