/*
 * Lays out attributed text with QTextLayout and measures the result. layOutText gives each run its
 * font and colour and stacks the lines from y = 0, with everything, the wrapping width included,
 * multiplied by the scale. boundingRect calls it at measuringScale and divides the sums back into
 * points, so callers of layOutText itself must undo their own scale.
 */
#include "AppKitQt/QtTextMeasurer.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSColor.h"
#include "AppKit/NSFont.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtTextFormats.h"

#include <QFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Points are pixels here, as elsewhere in the layer. Qt takes whole pixel sizes, so text is laid out
// this many times larger and the result scaled back, keeping fractional sizes apart.
constexpr qreal measuringScale = 10;

}  // namespace

std::unique_ptr<QTextLayout> layOutText(const NSAttributedString& string, CGFloat width, double scale)
{
    QString text = toQString(string.string());
    // QTextLayout breaks a line at the separator character, not at '\n'. Swapping one character
    // for one keeps the format ranges in place.
    text.replace(QChar('\n'), QChar::LineSeparator);

    const NSFont fallback = NSFont::systemFontOfSize(12);
    auto formats = formatRanges(string, [&](const NSAttributedString::Attributes& attributes, NSRange) {
        QTextCharFormat format;
        format.setFont(toQFont(fontAttribute(attributes, fallback), scale));
        if (auto color = colorAttribute(attributes, NSForegroundColorAttributeName)) format.setForeground(*color);
        return format;
    });

    // Attributes can be read at index 0 only when there is text; an empty string takes the
    // fallback font.
    NSFont first = string.length() > 0 ? fontAttribute(string.attributesAtIndex(0), fallback) : fallback;
    auto layout = std::make_unique<QTextLayout>(text, toQFont(first, scale));
    layout->setFormats(formats);
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal height = 0;
    while (true) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) break;
        // Without a wrapping width, the line gets one too large for ordinary text to reach.
        line.setLineWidth(width > 0 ? width * scale : 1e7);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();
    return layout;
}

// Only the width constrains the result: the height of `size` and the options are not consulted, so
// text taller than `size` is reported at its full height.
CGRect QtTextMeasurer::boundingRect(const NSAttributedString& string, CGSize size, NSStringDrawingOptions) const
{
    if (string.length() == 0) return CGRect(0, 0, 0, 0);
    auto layout = layOutText(string, size.width, measuringScale);
    qreal height = 0, widest = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        QTextLine line = layout->lineAt(i);
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    // Rounding up before dividing gives tenths of a point, never less than the measured extent:
    // 123.4 becomes 124, then 12.4.
    return CGRect(0, 0, std::ceil(widest) / measuringScale, std::ceil(height) / measuringScale);
}
