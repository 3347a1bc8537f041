// The stored formats of NSLayoutManager: the text storage's attributes, with the temporary ones over them, as
// character and block formats of the document, and the fonts they lay out in.

#include "AppKitQt/NSLayoutManager_p.h"

#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtTextFormats.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Whether two fonts give every character the same advance and every line the same height: faces of fixed pitch,
// whose glyphs all take one advance, of the same advance and line metrics.
bool laysOutAlike(const QFont& a, const QFont& b)
{
    if (!QFontInfo(a).fixedPitch() || !QFontInfo(b).fixedPitch()) return false;
    const QFontMetricsF ma(a), mb(b);
    const qreal advance = ma.horizontalAdvance(QLatin1Char('M'));
    for (QLatin1Char sample : {QLatin1Char('M'), QLatin1Char('i'), QLatin1Char('0'), QLatin1Char(' ')})
        if (ma.horizontalAdvance(sample) != advance || mb.horizontalAdvance(sample) != advance) return false;
    return ma.maxWidth() == mb.maxWidth() && ma.ascent() == mb.ascent() && ma.descent() == mb.descent() &&
           ma.leading() == mb.leading() && ma.height() == mb.height() && ma.lineSpacing() == mb.lineSpacing();
}

}  // namespace

// A weight of a monospaced face that lays out as its regular weight is laid out in the regular one, and drawn in
// its own at the same places: a text coloured in steps, whose names take a heavier weight, is then laid out once.
QFont layoutFont(const QFont& font)
{
    if (font.weight() == QFont::Normal) return font;
    static std::map<std::tuple<QString, int, int>, bool> alike;
    QFont regular = font;
    regular.setWeight(QFont::Normal);
    const auto key = std::make_tuple(font.family(), font.pixelSize(), int(font.weight()));
    auto known = alike.find(key);
    if (known == alike.end()) known = alike.emplace(key, laysOutAlike(font, regular)).first;
    return known->second ? regular : font;
}

namespace {

// Whether every character of the document positions, their paragraph separators too, has the format.
bool documentHasCharFormat(const QTextDocument& document, int from, int to, const QTextCharFormat& format)
{
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (piece.position() + piece.length() <= from) continue;
            if (piece.position() >= to) break;
            if (piece.charFormat() != format) return false;
        }
        // A block's own format is that of the separator before it.
        const int separator = block.position() + block.length() - 1;
        const QTextBlock next = block.next();
        if (separator >= from && separator < to && next.isValid() && next.charFormat() != format) return false;
    }
    return true;
}

// The line height of a paragraph's lines: the spacing below each of them, or none.
QTextBlockFormat lineSpacingFormat(CGFloat spacing)
{
    QTextBlockFormat format;
    if (spacing > 0) format.setLineHeight(spacing, QTextBlockFormat::LineDistanceHeight);
    else format.setLineHeight(0, QTextBlockFormat::SingleHeight);
    return format;
}

bool documentHasLineSpacing(const QTextDocument& document, int from, int to, const QTextBlockFormat& wanted)
{
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (format.lineHeightType() != wanted.lineHeightType() || format.lineHeight() != wanted.lineHeight()) return false;
    }
    return true;
}

}  // namespace

bool NSLayoutManager::applyStoredFormats(NSRange range, QTextCursor* editing)
{
    if (!storage_ || range.length == 0) return false;
    mirroring_ = true;
    QTextCursor own(document_.get());
    QTextCursor& cursor = editing ? *editing : own;
    // The edit opens with the first difference: an edit of the document, even an empty one, is a new revision.
    bool changed = false;
    auto change = [&] {
        if (!changed && !editing) cursor.beginEditBlock();
        changed = true;
    };
    // The document's text is drawn invisible, its colours by the text views: a run's format holds its font.
    std::vector<NSFont> fonts;
    std::vector<QTextCharFormat> formats;
    std::optional<std::size_t> font;
    NSInteger fontStart = range.location;
    auto setFont = [&](NSInteger end) {
        if (!font || end <= fontStart) return;
        const int from = documentPosition(fontStart), to = documentPosition(end);
        if (documentHasCharFormat(*document_, from, to, formats[*font])) return;
        change();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(formats[*font]);
    };
    std::optional<CGFloat> spacing;
    NSInteger spanStart = range.location;
    auto setSpacing = [&](NSInteger end) {
        if (!spacing) return;
        const int from = documentPosition(spanStart), to = documentPosition(end);
        const QTextBlockFormat format = lineSpacingFormat(*spacing);
        if (documentHasLineSpacing(*document_, from, to, format)) return;
        change();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.mergeBlockFormat(format);
    };
    storage_->enumerateAttributesInRange(range, [&](const Attributes& attributes, NSRange run, bool&) {
        const NSFont runFont = fontAttribute(attributes, defaultFont_);
        if (!font || !(fonts[*font] == runFont)) {
            setFont(run.location);
            auto known = std::find(fonts.begin(), fonts.end(), runFont);
            font = std::size_t(known - fonts.begin());
            if (known == fonts.end()) {
                fonts.push_back(runFont);
                QTextCharFormat format;
                format.setFont(layoutFont(toQFont(runFont)));
                format.setForeground(QColor(Qt::transparent));
                formats.push_back(format);
            }
            fontStart = run.location;
        }

        auto style = paragraphStyleAttribute(attributes);
        CGFloat lineSpacing = style ? style->lineSpacing() : 0;
        if (spacing && *spacing == lineSpacing) return;
        setSpacing(run.location);
        spacing = lineSpacing;
        spanStart = run.location;
    });
    setFont(NSMaxRange(range));
    setSpacing(NSMaxRange(range));
    if (changed && !editing) cursor.endEditBlock();
    mirroring_ = editing != nullptr;
    return changed;
}
