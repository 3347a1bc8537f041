#include "AppKitQt/QtTextMeasurer.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSColor.h"
#include "AppKit/NSFont.h"
#include "AppKitQt/QtConversions.h"

#include <QFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Points are pixels here, as elsewhere in the layer. Qt takes whole pixel sizes, so text is laid out
// this many times larger and the result scaled back, keeping fractional sizes apart.
constexpr qreal measuringScale = 10;

NSFont fontIn(const NSAttributedString::Attributes& attributes)
{
    const auto* value = attributes.find(NSFontAttributeName);
    std::optional<NSFont> font = value ? value->as<NSFont>() : std::nullopt;
    return font ? *font : NSFont::systemFontOfSize(12);
}

QFont qtFont(const NSFont& font, qreal scale)
{
    QFont result(QString::fromStdString(font.familyName()));
    result.setPixelSize(std::max(1, int(std::lround(font.pointSize() * scale))));
    // Weights run from -1 (ultra light) to 1 (black); Qt's from 100 to 900.
    int weight = std::clamp(int(std::lround(400 + font.weight() * 500)), 100, 900);
    result.setWeight(QFont::Weight(weight));
    return result;
}

}  // namespace

std::unique_ptr<QTextLayout> layOutText(const NSAttributedString& string, CGFloat width, double scale)
{
    const auto& units = string.string().utf16();
    QString text = QString::fromUtf16(units.data(), qsizetype(units.size()));
    text.replace(QChar('\n'), QChar::LineSeparator);

    QList<QTextLayout::FormatRange> formats;
    for (NSInteger location = 0; location < string.length();) {
        NSRange range{location, 1};
        const auto& attributes = string.attributesAtIndex(location, &range);
        QTextLayout::FormatRange format;
        format.start = int(range.location);
        format.length = int(range.length);
        format.format.setFont(qtFont(fontIn(attributes), scale));
        if (const Any* value = attributes.find(NSForegroundColorAttributeName))
            if (auto color = value->as<std::shared_ptr<NSColor>>(); color && *color)
                if (auto cgColor = (*color)->cgColor()) format.format.setForeground(toQColor(*cgColor));
        formats.append(format);
        location = std::max(range.location + range.length, location + 1);
    }

    NSFont first = string.length() > 0 ? fontIn(string.attributesAtIndex(0)) : NSFont::systemFontOfSize(12);
    auto layout = std::make_unique<QTextLayout>(text, qtFont(first, scale));
    layout->setFormats(formats);
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal height = 0;
    while (true) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width > 0 ? width * scale : 1e7);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();
    return layout;
}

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
    return CGRect(0, 0, std::ceil(widest) / measuringScale, std::ceil(height) / measuringScale);
}
