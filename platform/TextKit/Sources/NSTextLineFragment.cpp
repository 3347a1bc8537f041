/*
 * Answers caret and hit-test questions for one laid-out line and draws it, by asking Qt's text
 * layout for the line at the stored index. Qt answers in the layout's coordinates, so each method
 * subtracts or adds the line's own x to work from the line's top left.
 */
#include "TextKit/NSTextLineFragment.h"

#include "AppKitGui/QtCGContext.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

NSTextLineFragment::NSTextLineFragment(std::shared_ptr<const QTextLayout> layout, int line,
                                       const NSAttributedString& attributedString, NSRange characterRange,
                                       CGRect typographicBounds, CGFloat ascent)
    : layout_(std::move(layout)), line_(line), attributedString_(attributedString), characterRange_(characterRange),
      typographicBounds_(typographicBounds), ascent_(ascent)
{
}

CGPoint NSTextLineFragment::locationForCharacterAtIndex(NSInteger index) const
{
    if (line_ < 0) return glyphOrigin();
    QTextLine line = layout_->lineAt(line_);
    // The text end itself is allowed, as the caret after the last character.
    int position = int(std::clamp<NSInteger>(index, line.textStart(), line.textStart() + line.textLength()));
    return {line.cursorToX(position) - line.x(), glyphOrigin().y};
}

NSInteger NSTextLineFragment::characterIndexForPoint(CGPoint point) const
{
    if (line_ < 0) return characterRange_.location;
    QTextLine line = layout_->lineAt(line_);
    return line.xToCursor(point.x + line.x());
}

void NSTextLineFragment::drawAtPoint(CGPoint point, CGContext& context) const
{
    // Drawing needs Qt's painter, so other contexts get nothing, and the extra line has no glyphs.
    auto* qt = dynamic_cast<QtCGContext*>(&context);
    if (!qt || line_ < 0) return;
    QTextLine line = layout_->lineAt(line_);
    // The line sits in its layout at its own position; this moves its top left to the point.
    line.draw(&qt->painter(), QPointF(point.x - line.x(), point.y - line.y()));
}
