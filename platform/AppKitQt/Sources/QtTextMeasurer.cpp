#include "AppKitQt/QtTextMeasurer.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSFont.h"

#include <QFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Points are pixels here, as elsewhere in the layer. Qt takes whole pixel sizes, so text is laid out
// this many times larger and the result scaled back, keeping fractional sizes apart.
constexpr qreal scale = 10;

QFont qtFont(const NSFont& font)
{
    QFont result(QString::fromStdString(font.familyName()));
    result.setPixelSize(std::max(1, int(std::lround(font.pointSize() * scale))));
    // Weights run from -1 (ultra light) to 1 (black); Qt's from 100 to 900.
    int weight = std::clamp(int(std::lround(400 + font.weight() * 500)), 100, 900);
    result.setWeight(QFont::Weight(weight));
    return result;
}

NSFont fontAt(const NSAttributedString& string, NSInteger location, NSRange* range)
{
    const auto* value = string.attributesAtIndex(location, range).find(NSFontAttributeName);
    std::optional<NSFont> font = value ? value->as<NSFont>() : std::nullopt;
    return font ? *font : NSFont::systemFontOfSize(12);
}

}  // namespace

CGRect QtTextMeasurer::boundingRect(const NSAttributedString& string, CGSize size, NSStringDrawingOptions) const
{
    if (string.length() == 0) return CGRect(0, 0, 0, 0);
    const auto& units = string.string().utf16();
    QString text = QString::fromUtf16(units.data(), qsizetype(units.size()));
    text.replace(QChar('\n'), QChar::LineSeparator);

    QList<QTextLayout::FormatRange> formats;
    NSFont first = fontAt(string, 0, nullptr);
    for (NSInteger location = 0; location < string.length();) {
        NSRange range{location, 1};
        NSFont font = fontAt(string, location, &range);
        QTextLayout::FormatRange format;
        format.start = int(range.location);
        format.length = int(range.length);
        format.format.setFont(qtFont(font));
        formats.append(format);
        location = std::max(range.location + range.length, location + 1);
    }

    QTextLayout layout(text, qtFont(first));
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(size.width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0, widest = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(size.width > 0 ? size.width * scale : 1e7);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return CGRect(0, 0, std::ceil(widest) / scale, std::ceil(height) / scale);
}
