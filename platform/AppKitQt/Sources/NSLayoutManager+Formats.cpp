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

namespace ns_layout_manager_detail {

QTextCharFormat layoutCharFormat(const NSFont& font)
{
    QTextCharFormat format;
    format.setFont(layoutFont(toQFont(font)));
    format.setForeground(QColor(Qt::transparent));
    return format;
}

bool documentHasCharFormat(const QTextDocument& document, int from, int to, const QTextCharFormat& format)
{
    // Equal formats are one format of the document, under one index: each index met is compared once. Positions
    // are counted on from the first block's, since a fragment's or block's own is a search of the document.
    int known = -1;
    auto has = [&](int index, auto formatOf) {
        if (index == known) return true;
        if (formatOf() != format) return false;
        known = index;
        return true;
    };
    QTextBlock block = document.findBlock(from);
    for (int position = block.isValid() ? block.position() : 0; block.isValid() && position < to;) {
        int start = position;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const int end = start + piece.length();
            if (start >= to) break;
            if (end > from && !has(piece.charFormatIndex(), [&] { return piece.charFormat(); })) return false;
            start = end;
        }
        // A block's own format is that of the separator before it.
        const int separator = position + block.length() - 1;
        const QTextBlock next = block.next();
        if (separator >= from && separator < to && next.isValid() && !has(next.charFormatIndex(), [&] { return next.charFormat(); }))
            return false;
        position += block.length();
        block = next;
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

bool sameLineSpacing(const QTextBlockFormat& a, const QTextBlockFormat& b)
{
    return a.lineHeightType() == b.lineHeightType() && a.lineHeight() == b.lineHeight();
}

bool documentHasLineSpacing(const QTextDocument& document, int from, int to, const QTextBlockFormat& wanted)
{
    int known = -1;
    QTextBlock block = document.findBlock(from);
    for (int position = block.isValid() ? block.position() : 0; block.isValid() && position <= to; block = block.next()) {
        position += block.length();
        if (block.blockFormatIndex() == known) continue;
        if (!sameLineSpacing(block.blockFormat(), wanted)) return false;
        known = block.blockFormatIndex();
    }
    return true;
}

}  // namespace ns_layout_manager_detail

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
                formats.push_back(layoutCharFormat(runFont));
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

NSLayoutManager::DocumentPreparation::Formats NSLayoutManager::documentFormats(const Attributes& attributes) const
{
    auto style = paragraphStyleAttribute(attributes);
    return {toQFont(defaultFont_), layoutCharFormat(fontAttribute(attributes, defaultFont_)),
            lineSpacingFormat(style ? style->lineSpacing() : 0)};
}

NSLayoutManager::DocumentPreparation NSLayoutManager::documentPreparation(const Attributes& attributes) const
{
    return DocumentPreparation({}, std::make_shared<const DocumentPreparation::Formats>(documentFormats(attributes)));
}

bool NSLayoutManager::DocumentPreparation::Formats::operator==(const Formats& other) const
{
    return defaultFont == other.defaultFont && charFormat == other.charFormat && sameLineSpacing(spacing, other.spacing);
}
