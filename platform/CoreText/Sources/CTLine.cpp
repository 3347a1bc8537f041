/*
 * Lays the string out once, in the constructor, as a single Qt text line; measuring and drawing
 * then read that finished layout. Fonts and colours become Qt formats per attribute range, with
 * fallbacks filled in there. Drawing needs a context backed by a QPainter.
 */
#include "CoreText/CTLine.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSFont.h"
#include "AppKitGui/QtCGContext.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtTextFormats.h"

#include <QPainter>
#include <QTextLayout>

CTLine::CTLine(const NSAttributedString& string)
{
    const NSFont fallback = NSFont::systemFontOfSize(12);
    auto layout = std::make_shared<QTextLayout>(toQString(string.string()));
    // An empty string has no attributes at index 0 to ask for, so it takes the fallback font.
    layout->setFont(toQFont(string.length() > 0 ? fontAttribute(string.attributesAtIndex(0), fallback) : fallback));
    layout->setFormats(formatRanges(string, [&](const NSAttributedString::Attributes& attributes, NSRange) {
        QTextCharFormat format;
        format.setFont(toQFont(fontAttribute(attributes, fallback)));
        format.setForeground(colorAttribute(attributes, NSForegroundColorAttributeName).value_or(QColor(Qt::black)));
        return format;
    }));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    // Qt allows lines to be created only between beginLayout and endLayout.
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) line.setPosition(QPointF(0, 0));
    layout->endLayout();
    layout_ = std::move(layout);
}

CGFloat CTLine::typographicBounds(CGFloat* ascent, CGFloat* descent, CGFloat* leading) const
{
    QTextLine line = layout_->lineAt(0);
    if (ascent) *ascent = line.ascent();
    if (descent) *descent = line.descent();
    if (leading) *leading = line.leading();
    return line.naturalTextWidth();
}

void CTLine::draw(CGContext& context) const
{
    auto* qt = dynamic_cast<QtCGContext*>(&context);
    // Any other kind of context is left without drawing.
    if (!qt) return;
    QTextLine line = layout_->lineAt(0);
    QPainter& painter = qt->painter();
    painter.save();
    const CGAffineTransform m = context.textMatrix();
    // Qt sets glyphs y down: flip them into glyph space, then map that through the text matrix.
    painter.setTransform(QTransform(1, 0, 0, -1, 0, 0) * QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty) * painter.transform());
    painter.setPen(Qt::black);
    // Qt places a line by its top, so moving up by the ascent puts the baseline at y 0, which the
    // matrix carries to the text position. With a y scale of -1 and position y 50, a point 10
    // above the baseline goes from -10 to 10 by the flip, then to -10 + 50 = 40.
    line.draw(&painter, QPointF(0, -line.ascent()));
    painter.restore();
}
