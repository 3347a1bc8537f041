#include "AppKitQt/NSLayoutManager.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSTextView.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtTextFormats.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QFontInfo>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace {

// The text as the document holds it: each line break one paragraph separator.
QString documentText(const NSString& text)
{
    QString result = toQString(text);
    result.replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator));
    result.replace(QChar('\r'), QChar::ParagraphSeparator);
    result.replace(QChar('\n'), QChar::ParagraphSeparator);
    return result;
}

bool isLineBreak(char16_t unit) { return unit == u'\n' || unit == u'\r' || unit == 0x2029; }

// Whether every paragraph of the text reads left to right for want of a character that could turn it: the text lies
// wholly before the first script that reads right to left (Hebrew, at U+0590), and before the marks of direction.
bool readsLeftToRight(const std::u16string& units)
{
    return std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit < 0x0590; });
}

// Qt lays a long document out in the background, from a timer of its own, in steps that double up to 200,000
// characters: 30 to 70 ms each, in which the window cannot answer. This filter takes that timer's turns and lays
// out as much as fits in a few milliseconds instead, by asking for the rectangles of paragraphs further on, so that
// each turn stays short; the layout it leaves is the one Qt's own steps make. Qt's other timer on the layout, the
// one that reports its size as it grows, fires at once and passes through.
class BackgroundLayoutPacer : public QObject {
public:
    explicit BackgroundLayoutPacer(QAbstractTextDocumentLayout* layout) : QObject(layout), layout_(layout)
    {
        layout->installEventFilter(this);
        // An edit lays the document out again from where it begins.
        connect(layout->document(), &QTextDocument::contentsChange, this,
                [this](int position, int, int) { next_ = std::min(next_, position); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != layout_ || event->type() != QEvent::Timer || !isLayoutTimer(*static_cast<QTimerEvent*>(event)))
            return false;
        // A turn that reaches the end lets Qt see that nothing is left.
        return layOutSlice();
    }

private:
    static constexpr auto sliceBudget = std::chrono::milliseconds(6);
    static constexpr int stride = 1024;  // characters laid out between two looks at the clock

    // The layout's timer repeats at an interval while parts are left to lay out; the size's fires at once.
    bool isLayoutTimer(const QTimerEvent& event) const
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        if (!dispatcher) return false;
        for (const auto& timer : dispatcher->registeredTimers(layout_))
            if (timer.timerId == event.timerId()) return timer.interval > 0;
        return false;
    }

    // Whether paragraphs are left to lay out after this turn's.
    bool layOutSlice()
    {
        QTextDocument& document = *layout_->document();
        // Qt starts anew from the top when the whole document changes (a new text, width, font or option),
        // which clears every paragraph's lines: a slice never reaches past what Qt has to lay out first.
        if (next_ > 0) {
            QTextBlock before = document.findBlock(next_ - 1);
            if (!before.isValid() || !before.layout() || before.layout()->lineCount() == 0) next_ = 0;
        }
        const auto start = std::chrono::steady_clock::now();
        QTextBlock block = document.findBlock(next_);
        while (block.isValid()) {
            const int target = block.position() + stride;
            QTextBlock last = block;
            while (block.isValid() && block.position() < target) last = block, block = block.next();
            layout_->blockBoundingRect(last);
            next_ = last.position() + last.length();
            if (block.isValid() && std::chrono::steady_clock::now() - start >= sliceBudget) return true;
        }
        return false;
    }

    QAbstractTextDocumentLayout* layout_;
    int next_ = 0;  // the position before which this filter has laid the document out
};

}  // namespace

// Where "\r\n" pairs sit: the only places where UTF-16 offsets and document positions differ.
class NSLayoutManager::LineIndex {
public:
    void rebuild(const std::u16string& units)
    {
        pairs_.clear();
        separators_.clear();
        for (std::size_t i = 0; i + 1 < units.size(); ++i) {
            if (units[i] != u'\r' || units[i + 1] != u'\n') continue;
            separators_.push_back(int(NSInteger(i) - NSInteger(pairs_.size())));
            pairs_.push_back(NSInteger(i));
        }
    }
    // Each pair before the offset takes one unit less; an offset between "\r" and "\n" is the separator's.
    int position(NSInteger offset) const
    {
        return int(offset - (std::lower_bound(pairs_.begin(), pairs_.end(), offset) - pairs_.begin()));
    }
    NSInteger offset(int position) const
    {
        return position + (std::lower_bound(separators_.begin(), separators_.end(), position) - separators_.begin());
    }

private:
    std::vector<NSInteger> pairs_;  // offsets of the "\r"
    std::vector<int> separators_;   // document positions of their separators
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

std::optional<NSAttributedString::Attributes> NSLayoutManagerDelegate::layoutManagerShouldUseTemporaryAttributes(
    NSLayoutManager&, const Attributes& attributes, bool, NSInteger, NSRange*)
{
    return attributes;
}

NSLayoutManager::NSLayoutManager() : document_(std::make_unique<QTextDocument>()), index_(std::make_unique<LineIndex>())
{
    document_->setUndoRedoEnabled(false);
    document_->setDocumentMargin(0);
    document_->setDefaultFont(toQFont(defaultFont_));
    QObject::connect(document_.get(), &QTextDocument::contentsChange, document_.get(),
                     [this](int position, int removed, int added) {
                         noteChangeForWidestLine(position, removed, added);
                         if (!mirroring_) documentContentsChanged(position, removed, added);
                     });
    new BackgroundLayoutPacer(document_->documentLayout());
    // The views follow the size of a document that Qt lays out bit by bit.
    QObject::connect(document_->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, document_.get(),
                     [this](const QSizeF& size) {
                         laidOutHeight_ = size.height();
                         for (const auto& container : containers_)
                             if (NSTextView* view = container->textView()) view->sizeToFit();
                     });
    updateDocumentGeometry();
}

NSLayoutManager::~NSLayoutManager()
{
    for (const auto& container : containers_) {
        container->setLayoutManager(nullptr);
        container->setGeometryObserver(nullptr);
        if (NSTextView* view = container->textView()) view->layoutManagerWillBeDestroyed();
    }
}

void NSLayoutManager::setTextStorage(NSTextStorage* storage)
{
    storage_ = storage;
    temporary_ = NSMutableAttributedString(storage ? storage->string() : NSString());
    rebuildDocument();
}

void NSLayoutManager::rebuildDocument()
{
    mirroring_ = true;
    document_->clear();
    document_->setDefaultFont(toQFont(defaultFont_));
    updateDocumentGeometry();
    setTextDirectionFixed(false);
    index_->rebuild(storage_ ? storage_->string().utf16() : std::u16string());
    if (storage_ && storage_->length() > 0) {
        QTextCursor cursor(document_.get());
        cursor.insertText(documentText(storage_->string()));
    }
    mirroring_ = false;
    if (storage_) applyStoredFormats({0, storage_->length()});
    tellTextViewsEdited({0, storage_ ? storage_->length() : 0}, false);
}

void NSLayoutManager::processEditingForTextStorage(NSTextStorage& storage, NSTextStorageEditActions editMask,
                                                   NSRange newCharRange, NSInteger changeInLength)
{
    if (&storage != storage_) return;
    NSRange changed = newCharRange;
    if (editMask & NSTextStorageEditActions::editedCharacters) {
        NSRange oldRange{newCharRange.location, newCharRange.length - changeInLength};
        if (!applyingUserEdit_) {
            // One unit more on each side, and whole "\r\n" pairs, so that pairs the edit splits or joins are
            // rebuilt as separators.
            const std::u16string& old = temporary_.string().utf16();
            NSInteger oldLength = NSInteger(old.size());
            NSInteger start = std::max<NSInteger>(0, oldRange.location - 1);
            if (start > 0 && old[std::size_t(start - 1)] == u'\r' && old[std::size_t(start)] == u'\n') --start;
            NSInteger oldEnd = std::min(oldLength, NSMaxRange(oldRange) + 1);
            if (oldEnd < oldLength && oldEnd > 0 && old[std::size_t(oldEnd - 1)] == u'\r' && old[std::size_t(oldEnd)] == u'\n')
                ++oldEnd;
            NSInteger newEnd = oldEnd + changeInLength;
            if (start == 0 && oldEnd == oldLength) {
                // A new text: the document is made again in one edit, text and formats together, which Qt lays
                // out as a new document, from the top and on as it is shown, instead of all at once.
                temporary_ = NSMutableAttributedString(storage.string());
                index_->rebuild(storage.string().utf16());
                mirroring_ = true;
                // Cleared within the edit, or Qt takes the new text for a change of the old one.
                QTextCursor cursor(document_.get());
                cursor.beginEditBlock();
                document_->clear();
                document_->setDefaultFont(toQFont(defaultFont_));
                updateDocumentGeometry();
                // Said of the empty document, as a change of direction lays the whole text out again.
                const bool leftToRight = readsLeftToRight(storage.string().utf16());
                setTextDirectionFixed(leftToRight);
                cursor.insertText(documentText(storage.string()));
                applyStoredFormats({0, storage.length()}, &cursor);
                cursor.endEditBlock();
                if (!leftToRight) fixTextDirection();
                mirroring_ = false;
                changed = {0, storage.length()};
                tellTextViewsEdited(changed, false);
                return;
            }
            int from = index_->position(start), to = index_->position(oldEnd);
            mirroring_ = true;
            setTextDirectionFixed(false);
            QTextCursor cursor(document_.get());
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            cursor.insertText(documentText(storage.string().substringWithRange({start, newEnd - start})));
            mirroring_ = false;
            changed = {start, newEnd - start};
        }
        temporary_.replaceCharactersInRange(oldRange, NSAttributedString(storage.string().substringWithRange(newCharRange)));
        index_->rebuild(storage.string().utf16());
    }
    // An edit of colours alone leaves the document as it is: what shows of the range is drawn again.
    const bool laidOut = applyingUserEdit_ || applyStoredFormats(changed);
    if (!(editMask & NSTextStorageEditActions::editedCharacters) && !laidOut) return tellTextViews(changed);
    tellTextViewsEdited(changed, applyingUserEdit_);
}

void NSLayoutManager::reapplyStoredFormats() { tellTextViews({0, temporary_.length()}); }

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

void NSLayoutManager::fixTextDirection()
{
    // Qt finds the direction of every paragraph again, from its text, for each paragraph it goes over in every
    // layout after an edit, laid out anew or not: over a long text that search is most of the time an edit
    // costs. When every paragraph reads left to right, saying so once gives the same layout.
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next())
        if (block.textDirection() == Qt::RightToLeft) return;
    setTextDirectionFixed(true);
}

void NSLayoutManager::setTextDirectionFixed(bool fixed)
{
    if (textDirectionFixed_ == fixed) return;
    textDirectionFixed_ = fixed;
    QTextOption option = document_->defaultTextOption();
    option.setTextDirection(fixed ? Qt::LeftToRight : Qt::LayoutDirectionAuto);
    document_->setDefaultTextOption(option);
}

void NSLayoutManager::documentContentsChanged(int position, int removed, int added)
{
    if (!storage_) return;
    // Typing may start a paragraph that reads right to left.
    setTextDirectionFixed(false);
    int oldCount = documentPosition(storage_->length()) + 1;
    int count = document_->characterCount();
    NSInteger from = 0, to = 0;
    QString text;
    if (removed != added && count == oldCount - removed + added) {
        from = utf16Offset(position);
        to = std::min(utf16Offset(position + removed), storage_->length());
        QTextCursor cursor(document_.get());
        cursor.setPosition(position);
        cursor.setPosition(std::min(position + added, count - 1), QTextCursor::KeepAnchor);
        text = cursor.selectedText();
    } else {
        // Qt also reports format changes, and whole documents it did not change, as changes of the text: what
        // changed is what lies between the parts both texts share.
        QString before = documentText(storage_->string());
        QString after = document_->toRawText().left(count - 1);
        int prefix = 0, beforeLength = int(before.size()), afterLength = int(after.size());
        while (prefix < beforeLength && prefix < afterLength && before[prefix] == after[prefix]) ++prefix;
        int suffix = 0;
        while (suffix < beforeLength - prefix && suffix < afterLength - prefix &&
               before[beforeLength - 1 - suffix] == after[afterLength - 1 - suffix])
            ++suffix;
        if (prefix == beforeLength && prefix == afterLength) return;
        from = utf16Offset(prefix);
        to = utf16Offset(beforeLength - suffix);
        text = after.mid(prefix, afterLength - suffix - prefix);
    }
    if (from > to) return;
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    NSString replacement(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
    if (replacement == storage_->string().substringWithRange({from, to - from})) return;
    applyingUserEdit_ = true;
    storage_->replaceCharactersInRange({from, to - from}, replacement);
    applyingUserEdit_ = false;
}

void NSLayoutManager::addTextContainer(std::shared_ptr<NSTextContainer> container)
{
    if (!container) return;
    container->setLayoutManager(this);
    container->setGeometryObserver([this](NSTextContainer& changed) { textContainerChangedGeometry(changed); });
    containers_.push_back(std::move(container));
    updateDocumentGeometry();
}

void NSLayoutManager::textContainerChangedGeometry(NSTextContainer& container)
{
    if (&container != firstContainer()) return;
    updateDocumentGeometry();
    tellTextViewsEdited({0, storage_ ? storage_->length() : 0}, false);
}

void NSLayoutManager::setDelegate(NSLayoutManagerDelegate* delegate)
{
    delegate_ = delegate;
    tellTextViews({0, temporary_.length()});
}

CGFloat NSLayoutManager::containerWidth() const
{
    const NSTextContainer* container = firstContainer();
    return container ? std::min(container->size().width, NSTextContainerLargestSize) : NSTextContainerLargestSize;
}

bool NSLayoutManager::wraps() const { return containerWidth() < NSTextContainerLargestSize; }

CGPoint NSLayoutManager::textContainerOrigin() const
{
    const NSTextContainer* container = firstContainer();
    return container && container->textView() ? container->textView()->textContainerOrigin() : CGPoint();
}

void NSLayoutManager::updateDocumentGeometry()
{
    const NSTextContainer* container = firstContainer();
    CGFloat padding = container ? container->lineFragmentPadding() : 0;
    CGPoint origin = textContainerOrigin();
    QTextFrame* root = document_->rootFrame();
    QTextFrameFormat frame = root->frameFormat();
    if (frame.leftMargin() != origin.x + padding || frame.topMargin() != origin.y) {
        frame.setLeftMargin(origin.x + padding);
        frame.setRightMargin(origin.x + padding);
        frame.setTopMargin(origin.y);
        frame.setBottomMargin(origin.y);
        bool mirroring = mirroring_;
        mirroring_ = true;
        root->setFrameFormat(frame);
        mirroring_ = mirroring;
    }
    QTextOption option = document_->defaultTextOption();
    auto wrap = wraps() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap;
    if (option.wrapMode() != wrap) {
        option.setWrapMode(wrap);
        document_->setDefaultTextOption(option);
    }
    qreal width = containerWidth() + 2 * origin.x;
    if (document_->textWidth() != width) document_->setTextWidth(width);
}

void NSLayoutManager::tellTextViews(NSRange changed)
{
    for (const auto& container : containers_)
        if (NSTextView* view = container->textView()) view->layoutManagerDidChangeDrawing(changed);
}

void NSLayoutManager::tellTextViewsEdited(NSRange changed, bool byUser)
{
    for (const auto& container : containers_)
        if (NSTextView* view = container->textView()) view->layoutManagerDidEdit(changed, byUser);
}

void NSLayoutManager::setTemporaryAttributes(const Attributes& attributes, NSRange charRange)
{
    temporary_.setAttributes(attributes, charRange);
    tellTextViews(charRange);
}

void NSLayoutManager::addTemporaryAttribute(const NSAttributedString::Key& name, const Any& value, NSRange charRange)
{
    temporary_.addAttribute(name, value, charRange);
    tellTextViews(charRange);
}

void NSLayoutManager::addTemporaryAttributes(const Attributes& attributes, NSRange charRange)
{
    temporary_.addAttributes(attributes, charRange);
    tellTextViews(charRange);
}

void NSLayoutManager::removeTemporaryAttribute(const NSAttributedString::Key& name, NSRange charRange)
{
    temporary_.removeAttribute(name, charRange);
    tellTextViews(charRange);
}

NSAttributedString::Attributes NSLayoutManager::temporaryAttributesAtCharacterIndex(NSInteger charIndex,
                                                                                    NSRange* effectiveCharRange) const
{
    if (charIndex < 0 || charIndex >= temporary_.length()) {
        if (effectiveCharRange) *effectiveCharRange = {NSNotFound, 0};
        return {};
    }
    return temporary_.attributesAtIndex(charIndex, effectiveCharRange);
}

int NSLayoutManager::documentPosition(NSInteger offset) const { return index_->position(offset); }

NSInteger NSLayoutManager::utf16Offset(int position) const { return index_->offset(position); }

NSInteger NSLayoutManager::numberOfGlyphs() const { return storage_ ? storage_->length() : 0; }

NSRange NSLayoutManager::glyphRangeForCharacterRange(NSRange charRange, NSRange* actualCharRange) const
{
    if (actualCharRange) *actualCharRange = charRange;
    return charRange;
}

NSRange NSLayoutManager::characterRangeForGlyphRange(NSRange glyphRange, NSRange* actualGlyphRange) const
{
    if (actualGlyphRange) *actualGlyphRange = glyphRange;
    return glyphRange;
}

NSTextContainer* NSLayoutManager::textContainerForGlyphAtIndex(NSInteger glyphIndex, NSRange* effectiveGlyphRange) const
{
    if (effectiveGlyphRange) *effectiveGlyphRange = {0, numberOfGlyphs()};
    if (glyphIndex < 0 || glyphIndex >= numberOfGlyphs()) return nullptr;
    return firstContainer();
}

namespace {

// The block laid out, with its layout's lines.
QTextLayout* laidOut(const QTextDocument& document, const QTextBlock& block)
{
    document.documentLayout()->blockBoundingRect(block);
    return block.layout();
}

// The line spacing that the document's layout leaves below each line of the block; its bounding rectangle leaves
// out the one below the last line.
qreal lineDistance(const QTextBlock& block)
{
    QTextBlockFormat format = block.blockFormat();
    return format.lineHeightType() == QTextBlockFormat::LineDistanceHeight ? format.lineHeight() : 0;
}

}  // namespace

std::vector<NSLayoutManager::Line> NSLayoutManager::linesInDocumentRange(int from, int to) const
{
    std::vector<Line> lines;
    for (QTextBlock block = document_->findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        QTextLayout* layout = laidOut(*document_, block);
        QRectF blockRect = document_->documentLayout()->blockBoundingRect(block);
        bool lastBlock = !block.next().isValid();
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            Line entry{block, line};
            entry.from = block.position() + line.textStart();
            entry.textEnd = entry.from + line.textLength();
            entry.to = (i + 1 == layout->lineCount() && !lastBlock) ? block.position() + block.length() : entry.textEnd;
            if (entry.to <= from && entry.from < from) continue;
            if (entry.from > to) break;
            qreal top = layout->position().y() + line.y();
            qreal bottom = i + 1 < layout->lineCount() ? layout->position().y() + layout->lineAt(i + 1).y()
                                                       : blockRect.bottom() + lineDistance(block);
            entry.rect = QRectF(layout->position().x() + line.x(), top, line.width(), bottom - top);
            entry.naturalWidth = line.naturalTextWidth();
            lines.push_back(entry);
        }
    }
    return lines;
}

std::optional<std::pair<int, int>> NSLayoutManager::laidOutBlocksInBand(qreal top, qreal bottom) const
{
    // A search by the blocks' places: Qt's hit test walks every block after a point that lies in no block's
    // lines, as between two paragraphs or past the part laid out so far, and a paint asks for two points.
    // The blocks laid out lie before the first one without lines, from the top down.
    const int count = document_->blockCount();
    struct Band {
        bool laidOut;
        qreal top, bottom;
    };
    auto band = [&](int number) {
        QTextBlock block = document_->findBlockByNumber(number);
        QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0) return Band{false, 0, 0};
        const QRectF rect = layout->boundingRect().translated(layout->position());
        return Band{true, rect.top(), rect.bottom() + lineDistance(block)};
    };
    auto firstWhere = [&](auto&& condition) {
        int low = 0, high = count;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (condition(band(middle))) high = middle;
            else low = middle + 1;
        }
        return low;
    };
    if (count == 0 || bottom < top) return std::nullopt;
    const int first = firstWhere([&](const Band& b) { return !b.laidOut || b.bottom > top; });
    const int after = firstWhere([&](const Band& b) { return !b.laidOut || b.top >= bottom; });
    if (first >= count || !band(first).laidOut || after <= first || (after < count && !band(after).laidOut)) return std::nullopt;
    // The places found must follow each other, as they do once the part shown is laid out.
    if (first > 0 && band(first - 1).bottom > top) return std::nullopt;
    const QTextBlock last = document_->findBlockByNumber(after - 1);
    return std::make_pair(document_->findBlockByNumber(first).position(), last.position() + last.length() - 1);
}

std::optional<NSLayoutManager::Line> NSLayoutManager::lineForGlyph(NSInteger glyphIndex) const
{
    NSInteger count = numberOfGlyphs();
    if (count == 0) return std::nullopt;
    int position = documentPosition(std::clamp<NSInteger>(glyphIndex, 0, count - 1));
    for (const Line& line : linesInDocumentRange(position, position))
        if (position >= line.from && (position < line.to || line.to == line.from)) return line;
    return std::nullopt;
}

CGRect NSLayoutManager::lineFragmentRectForGlyphAtIndex(NSInteger glyphIndex, NSRange* effectiveGlyphRange) const
{
    auto line = lineForGlyph(glyphIndex);
    if (!line) {
        if (effectiveGlyphRange) *effectiveGlyphRange = {0, 0};
        return CGRect::zero();
    }
    if (effectiveGlyphRange) *effectiveGlyphRange = {utf16Offset(line->from), utf16Offset(line->to) - utf16Offset(line->from)};
    CGPoint origin = textContainerOrigin();
    return CGRect(0, line->rect.top() - origin.y, containerWidth(), line->rect.height());
}

CGRect NSLayoutManager::lineFragmentUsedRectForGlyphAtIndex(NSInteger glyphIndex, NSRange* effectiveGlyphRange) const
{
    CGRect rect = lineFragmentRectForGlyphAtIndex(glyphIndex, effectiveGlyphRange);
    auto line = lineForGlyph(glyphIndex);
    if (!line) return rect;
    CGFloat padding = firstContainer() ? firstContainer()->lineFragmentPadding() : 0;
    rect.size.width = line->naturalWidth + 2 * padding;
    return rect;
}

CGRect NSLayoutManager::extraLineFragmentRect() const
{
    QTextBlock last = document_->lastBlock();
    NSInteger count = numberOfGlyphs();
    bool extra = count == 0 || isLineBreak(storage_->string().utf16()[std::size_t(count - 1)]);
    if (!extra || !last.isValid()) return CGRect::zero();
    auto lines = linesInDocumentRange(last.position(), last.position());
    if (lines.empty()) return CGRect::zero();
    CGPoint origin = textContainerOrigin();
    return CGRect(0, lines.back().rect.top() - origin.y, containerWidth(), lines.back().rect.height());
}

void NSLayoutManager::enumerateLineFragmentsForGlyphRange(NSRange glyphRange, const LineFragmentBlock& block) const
{
    NSTextContainer* container = firstContainer();
    if (!container || numberOfGlyphs() == 0) return;
    NSRange range{std::clamp<NSInteger>(glyphRange.location, 0, numberOfGlyphs()), 0};
    range.length = std::clamp<NSInteger>(NSMaxRange(glyphRange), range.location, numberOfGlyphs()) - range.location;
    int from = documentPosition(range.location), to = documentPosition(NSMaxRange(range));
    CGPoint origin = textContainerOrigin();
    CGFloat padding = container->lineFragmentPadding();
    bool stop = false;
    for (const Line& line : linesInDocumentRange(from, to)) {
        if (line.from == line.to) continue;  // the extra line
        if (line.to <= from || (line.from >= to && range.length > 0)) continue;
        CGRect rect(0, line.rect.top() - origin.y, containerWidth(), line.rect.height());
        CGRect used(0, rect.origin.y, line.naturalWidth + 2 * padding, rect.size.height);
        NSRange glyphs{utf16Offset(line.from), utf16Offset(line.to) - utf16Offset(line.from)};
        block(rect, used, *container, glyphs, stop);
        if (stop) return;
    }
}

CGRect NSLayoutManager::boundingRectForGlyphRange(NSRange glyphRange, const NSTextContainer& container) const
{
    if (&container != firstContainer() || numberOfGlyphs() == 0) return CGRect::zero();
    NSInteger start = std::clamp<NSInteger>(glyphRange.location, 0, numberOfGlyphs());
    NSInteger end = std::clamp<NSInteger>(NSMaxRange(glyphRange), start, numberOfGlyphs());
    int from = documentPosition(start), to = documentPosition(end);
    CGPoint origin = textContainerOrigin();
    std::optional<QRectF> bounds;
    for (const Line& line : linesInDocumentRange(from, to)) {
        if (end > start && (line.to <= from || line.from >= to)) continue;
        int left = std::clamp(from, line.from, line.textEnd) - line.block.position();
        int right = std::clamp(to, line.from, line.textEnd) - line.block.position();
        qreal x = line.block.layout()->position().x();
        qreal x1 = x + line.line.cursorToX(left), x2 = x + line.line.cursorToX(right);
        QRectF box(std::min(x1, x2), line.rect.top(), std::abs(x2 - x1), line.rect.height());
        bounds = bounds ? bounds->united(box) : box;
        if (end == start) break;
    }
    if (!bounds) return CGRect::zero();
    return CGRect(bounds->x() - origin.x, bounds->y() - origin.y, bounds->width(), bounds->height());
}

NSRange NSLayoutManager::glyphRangeForBoundingRect(const CGRect& rect, const NSTextContainer& container) const
{
    if (&container != firstContainer() || numberOfGlyphs() == 0) return {0, 0};
    CGPoint origin = textContainerOrigin();
    auto* layout = document_->documentLayout();
    int from = 0, to = 0;
    if (auto blocks = laidOutBlocksInBand(rect.minY() + origin.y, rect.maxY() + origin.y)) {
        std::tie(from, to) = *blocks;
    } else {
        from = layout->hitTest(QPointF(0, rect.minY() + origin.y), Qt::FuzzyHit);
        to = layout->hitTest(QPointF(NSTextContainerLargestSize, rect.maxY() + origin.y), Qt::FuzzyHit);
    }
    if (from < 0 || to < 0) return {0, 0};
    auto lines = linesInDocumentRange(from, to);
    std::erase_if(lines, [&](const Line& line) {
        return line.from == line.to || line.rect.bottom() <= rect.minY() + origin.y || line.rect.top() >= rect.maxY() + origin.y;
    });
    if (lines.empty()) return {utf16Offset(from), 0};
    NSInteger start = utf16Offset(lines.front().from);
    return {start, utf16Offset(lines.back().to) - start};
}

NSInteger NSLayoutManager::glyphIndexForPoint(CGPoint point, const NSTextContainer& container, CGFloat* fraction) const
{
    if (fraction) *fraction = 0;
    if (&container != firstContainer() || numberOfGlyphs() == 0) return 0;
    CGPoint origin = textContainerOrigin();
    QPointF at(point.x + origin.x, point.y + origin.y);
    int position = std::max(0, document_->documentLayout()->hitTest(at, Qt::FuzzyHit));
    // The hit is the nearer edge; the glyph is the one whose box holds the point.
    for (const Line& line : linesInDocumentRange(position, position)) {
        if (position < line.from || position > line.textEnd) continue;
        qreal x = line.block.layout()->position().x();
        auto edge = [&](int p) { return x + line.line.cursorToX(p - line.block.position()); };
        int glyph = position;
        if (glyph > line.from && (glyph == line.textEnd || edge(glyph) > at.x())) --glyph;
        qreal left = edge(glyph), right = edge(std::min(glyph + 1, line.textEnd));
        if (fraction && right > left) *fraction = std::clamp((at.x() - left) / (right - left), 0.0, 1.0);
        return std::min(utf16Offset(glyph), numberOfGlyphs() - 1);
    }
    return std::min(utf16Offset(position), numberOfGlyphs() - 1);
}

CGRect NSLayoutManager::usedRectForTextContainer(const NSTextContainer& container) const
{
    if (&container != firstContainer()) return CGRect::zero();
    // What Qt has laid out so far: a long text is laid out from the top on as it is shown, and Qt tells of the
    // size as it grows.
    CGPoint origin = textContainerOrigin();
    // The widest line is looked for from the start again only once the text has changed, or the width it wraps at.
    const auto key = std::make_tuple(double(document_->textWidth()), int(document_->defaultTextOption().wrapMode()),
                                     document_->blockCount());
    if (widestLine_ && widestLine_->key == key && !widestLine_->textChanged) {
        // The blocks whose formats changed are laid out again as they changed.
        std::vector<std::pair<int, int>> changed;
        changed.swap(widestLine_->changed);
        for (const auto& [from, to] : changed) {
            for (QTextBlock block = document_->findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
                if (block.blockNumber() >= widestLine_->nextBlock) break;
                QTextLayout* layout = block.layout();
                if (block.blockNumber() == widestLine_->widestBlock || layout->lineCount() == 0) {
                    widestLine_.reset();
                    break;
                }
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const double width = layout->lineAt(i).naturalTextWidth();
                    if (width <= widestLine_->width) continue;
                    widestLine_->width = width;
                    widestLine_->widestBlock = block.blockNumber();
                }
            }
            if (!widestLine_) break;
        }
    } else {
        widestLine_.reset();
    }
    if (!widestLine_) widestLine_ = WidestLine{key};
    for (QTextBlock block = document_->findBlockByNumber(widestLine_->nextBlock); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        if (layout->lineCount() == 0) break;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const double width = layout->lineAt(i).naturalTextWidth();
            if (width <= widestLine_->width && widestLine_->widestBlock >= 0) continue;
            widestLine_->width = width;
            widestLine_->widestBlock = block.blockNumber();
        }
        ++widestLine_->nextBlock;
    }
    const qreal widest = widestLine_->width;
    QTextBlock lastBlock = document_->lastBlock();
    qreal bottom = laidOutHeight_ - origin.y;
    if (lastBlock.layout()->lineCount() > 0 || bottom <= 0) {
        QRectF last = document_->documentLayout()->blockBoundingRect(lastBlock);
        bottom = last.bottom() + lineDistance(lastBlock);
    }
    return CGRect(0, 0, widest + 2 * container.lineFragmentPadding(), bottom - origin.y);
}

void NSLayoutManager::noteChangeForWidestLine(int position, int removed, int added)
{
    if (!widestLine_) return;
    if (removed != added) widestLine_->textChanged = true;
    else widestLine_->changed.emplace_back(position, position + added);
}

CGFloat NSLayoutManager::defaultLineHeightForFont(const NSFont& font) const
{
    return QFontMetricsF(toQFont(font)).lineSpacing();
}

NSAttributedString::Attributes NSLayoutManager::drawingAttributesAtCharacterIndex(NSInteger charIndex,
                                                                                 bool drawingToScreen) const
{
    if (!storage_ || charIndex < 0 || charIndex >= storage_->length()) return {};
    Attributes attributes = storage_->attributesAtIndex(charIndex);
    NSRange run;
    Attributes temporary = temporaryAttributesAtCharacterIndex(charIndex, &run);
    if (temporary.empty()) return attributes;
    NSLayoutManagerDelegate* delegate = delegate_.get();
    auto translated = delegate ? delegate->layoutManagerShouldUseTemporaryAttributes(
                                     const_cast<NSLayoutManager&>(*this), temporary, drawingToScreen, charIndex, &run)
                               : std::optional<Attributes>(temporary);
    if (translated)
        for (const auto& [key, value] : *translated) attributes.updateValue(value, key);
    return attributes;
}

std::pair<int, int> NSLayoutManager::blocksInDocumentRect(const QRectF& rect) const
{
    if (auto blocks = laidOutBlocksInBand(rect.top(), rect.bottom())) return *blocks;
    auto* layout = document_->documentLayout();
    int from = std::max(0, layout->hitTest(rect.topLeft(), Qt::FuzzyHit));
    return {from, std::max(from, layout->hitTest(rect.bottomRight(), Qt::FuzzyHit))};
}

std::vector<NSLayoutManager::Line> NSLayoutManager::linesInDocumentRect(const QRectF& rect) const
{
    if (!storage_ || numberOfGlyphs() == 0) return {};
    const auto [from, to] = blocksInDocumentRect(rect);
    auto lines = linesInDocumentRange(from, to);
    std::erase_if(lines, [&](const Line& line) { return line.rect.bottom() < rect.top() || line.rect.top() > rect.bottom(); });
    return lines;
}

void NSLayoutManager::enumerateDrawingRuns(NSRange range, bool drawingToScreen,
                                           const std::function<void(NSRange run, const Attributes& attributes)>& block) const
{
    const NSInteger end = std::min(NSMaxRange(range), storage_ ? storage_->length() : 0);
    for (NSInteger index = range.location; index < end;) {
        NSRange stored, temporary;
        storage_->attributesAtIndex(index, &stored);
        temporaryAttributesAtCharacterIndex(index, &temporary);
        const NSInteger next = std::max(std::min({NSMaxRange(stored), NSMaxRange(temporary), end}), index + 1);
        block({index, next - index}, drawingAttributesAtCharacterIndex(index, drawingToScreen));
        index = next;
    }
}

namespace {

// The parts of the run outside the excluded range.
template <class Part>
void outside(NSRange run, NSRange excluded, Part part)
{
    if (excluded.length == 0 || NSMaxRange(excluded) <= run.location || excluded.location >= NSMaxRange(run)) return part(run);
    if (excluded.location > run.location) part({run.location, excluded.location - run.location});
    if (NSMaxRange(excluded) < NSMaxRange(run)) part({NSMaxRange(excluded), NSMaxRange(run) - NSMaxRange(excluded)});
}

}  // namespace

void NSLayoutManager::drawTextInDocumentRect(const QRectF& rect, bool drawingToScreen, NSRange selection,
                                             const QColor* selectionTextColour)
{
    if (!NSGraphicsContext::currentContext()) return;
    QPainter& painter = currentPainter();
    const auto lines = linesInDocumentRect(rect);
    const int selectionFrom = documentPosition(selection.location), selectionTo = documentPosition(NSMaxRange(selection));
    // Qt draws the selection's background, and keeps the drawing of the text around it out of it: the selected
    // parts of a block's lines, as aligned rectangles where the selection starts or ends within a line. Its text,
    // in a colour of its own, is drawn here, as Qt would: inside them.
    auto selectedParts = [&](const QTextBlock& block) {
        QTextLayout* layout = block.layout();
        const QPointF origin = layout->position();
        QPainterPath selected;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int from = block.position() + line.textStart();
            const int end = from + line.textLength() + (i + 1 == layout->lineCount() ? 1 : 0);
            if (selectionFrom >= end || selectionTo <= from) continue;
            const qreal top = origin.y() + line.y();
            if (selectionFrom <= from && selectionTo >= end) {
                selected.addRect(QRectF(origin.x() + line.naturalTextRect().x(), top, line.naturalTextWidth(), line.height()));
                continue;
            }
            const qreal left = line.cursorToX(std::max(selectionFrom, from) - block.position());
            const qreal right = line.cursorToX(std::min(selectionTo, from + line.textLength()) - block.position());
            if (right > left) selected.addRect(QRectF(origin.x() + left, top, right - left, line.height()).toAlignedRect());
        }
        QRectF bounds = layout->boundingRect().translated(origin);
        bounds.setRight(std::numeric_limits<int>::max() / 256.0);
        QPainterPath outside;
        outside.addRect(bounds);
        return std::make_pair(outside.subtracted(selected), selected);
    };
    QTextBlock clipped;
    std::optional<std::pair<QPainterPath, QPainterPath>> parts;
    // Draws in the part outside the selection, or inside it, when the block has some of it.
    auto drawClipped = [&](bool inside, auto draw) {
        painter.save();
        painter.setClipPath(inside ? parts->second : parts->first, Qt::IntersectClip);
        draw();
        painter.restore();
    };
    auto drawOutside = [&](bool clips, auto draw) {
        if (!clips || !parts) return draw();
        drawClipped(false, draw);
    };
    painter.save();
    for (const Line& line : lines) {
        const NSInteger start = utf16Offset(line.from), end = utf16Offset(line.textEnd);
        if (end <= start) continue;
        if (line.block != clipped) {
            clipped = line.block;
            const int blockEnd = line.block.position() + line.block.length();
            parts.reset();
            if (selection.length > 0 && selectionFrom < blockEnd && selectionTo > line.block.position())
                parts = selectedParts(line.block);
        }
        const QPointF origin = line.block.layout()->position();
        const qreal top = origin.y() + line.line.y(), height = line.line.height();
        // As Qt draws a line: each run of one foreground and background, its background then its glyphs.
        NSRange same{start, 0};
        QColor foreground;
        std::optional<QColor> background;
        // The font to draw in when Qt laid the run out in another.
        std::optional<QFont> font;
        auto draw = [&] {
            const int from = documentPosition(same.location), to = documentPosition(NSMaxRange(same));
            if (background)
                drawOutside(true, [&] {
                    const qreal left = line.line.cursorToX(from - line.block.position());
                    const qreal right = line.line.cursorToX(to - line.block.position());
                    painter.fillRect(QRectF(origin.x() + left, top, right - left, height).toAlignedRect(), *background);
                });
            auto glyphs = [&] {
                const QList<QGlyphRun> laidOut = line.line.glyphRuns(from - line.block.position(), to - from);
                if (!font) {
                    for (const QGlyphRun& glyphs : laidOut) painter.drawGlyphRun(origin, glyphs);
                    return;
                }
                // A weight laid out as the regular one: its own glyphs at the regular ones' places, or its own
                // layout of the run from the run's start on the line's baseline.
                const NSString& string = storage_->string();
                const NSString part = string.substringWithRange(same);
                const QString text = toQString(part);
                const QRawFont raw = QRawFont::fromFont(*font);
                const QList<quint32> indexes = raw.glyphIndexesForString(text);
                if (laidOut.size() == 1 && laidOut.front().glyphIndexes().size() == indexes.size() &&
                    std::find(indexes.begin(), indexes.end(), 0u) == indexes.end()) {
                    QGlyphRun glyphs = laidOut.front();
                    glyphs.setRawFont(raw);
                    glyphs.setGlyphIndexes(indexes);
                    painter.drawGlyphRun(origin, glyphs);
                    return;
                }
                QTextLayout own(text, *font);
                own.beginLayout();
                QTextLine ownLine = own.createLine();
                own.endLayout();
                const QPointF at(origin.x() + line.line.cursorToX(from - line.block.position()),
                                 top + line.line.ascent() - ownLine.ascent());
                for (const QGlyphRun& glyphs : own.glyphRuns()) painter.drawGlyphRun(at, glyphs);
            };
            // The selected glyphs of a selection without a colour of its own keep the run's.
            painter.setPen(foreground);
            if (!parts || !selectionTextColour) return glyphs();
            drawClipped(false, glyphs);
            painter.setPen(*selectionTextColour);
            drawClipped(true, glyphs);
        };
        enumerateDrawingRuns({start, end - start}, drawingToScreen, [&](NSRange run, const Attributes& attributes) {
            const QColor runForeground = colorAttribute(attributes, NSForegroundColorAttributeName).value_or(QColor(Qt::black));
            const auto runBackground = colorAttribute(attributes, NSBackgroundColorAttributeName);
            const QFont drawn = toQFont(fontAttribute(attributes, defaultFont_));
            const QFont laidOutIn = layoutFont(drawn);
            const std::optional<QFont> runFont = drawn == laidOutIn ? std::nullopt : std::optional<QFont>(drawn);
            if (same.length > 0 && runForeground == foreground && runBackground == background && runFont == font) {
                same.length = NSMaxRange(run) - same.location;
                return;
            }
            if (same.length > 0) draw();
            same = run;
            foreground = runForeground;
            background = runBackground;
            font = runFont;
        });
        if (same.length > 0) draw();
    }
    painter.restore();
}

void NSLayoutManager::drawUnderlinesInDocumentRect(const QRectF& rect, bool drawingToScreen)
{
    CGPoint origin = textContainerOrigin();
    for (const Line& line : linesInDocumentRect(rect)) {
        NSInteger start = utf16Offset(line.from), end = utf16Offset(line.textEnd);
        if (end <= start) continue;
        CGRect fragment(0, line.rect.top() - origin.y, containerWidth(), line.rect.height());
        NSRange fragmentGlyphs{start, utf16Offset(line.to) - start};
        CGFloat baselineOffset = line.rect.height() - line.line.ascent();
        // Runs of one underline style and colour.
        long style = 0;
        Any color;
        NSInteger runStart = start;
        auto flush = [&](NSInteger at) {
            if (style != 0 && at > runStart)
                drawUnderlineForGlyphRange({runStart, at - runStart}, style, baselineOffset, fragment, fragmentGlyphs, origin);
        };
        enumerateDrawingRuns({start, end - start}, drawingToScreen, [&](NSRange run, const Attributes& drawing) {
            long here = underlineStyleAttribute(drawing);
            const Any* hereColor = drawing.find(NSUnderlineColorAttributeName);
            Any colorHere = here != 0 && hereColor ? *hereColor : Any();
            if (here != style || !(colorHere == color)) {
                flush(run.location);
                style = here;
                color = colorHere;
                runStart = run.location;
            }
        });
        flush(end);
    }
}

void NSLayoutManager::drawUnderlineForGlyphRange(NSRange glyphRange, long underlineType, CGFloat baselineOffset,
                                                 CGRect lineFragmentRect, NSRange, CGPoint containerOrigin)
{
    NSTextContainer* container = textContainerForGlyphAtIndex(glyphRange.location);
    if (!container || !NSGraphicsContext::currentContext()) return;
    QPainter& painter = currentPainter();
    CGRect box = boundingRectForGlyphRange(glyphRange, *container).offsetBy(containerOrigin.x, containerOrigin.y);
    Attributes attributes = drawingAttributesAtCharacterIndex(glyphRange.location,
                                                              NSGraphicsContext::currentContext()->isDrawingToScreen());
    QFontMetricsF metrics(toQFont(fontAttribute(attributes, defaultFont_)));
    QColor color = colorAttribute(attributes, NSUnderlineColorAttributeName)
                       .value_or(colorAttribute(attributes, NSForegroundColorAttributeName).value_or(QColor(Qt::black)));
    qreal width = metrics.lineWidth() * ((underlineType & 0xff) == NSUnderlineStyleThick ? 2 : 1);
    qreal baseline = lineFragmentRect.origin.y + containerOrigin.y + lineFragmentRect.size.height - baselineOffset;
    qreal y = baseline + metrics.underlinePos();
    QPen pen(color, width);
    switch (underlineType & 0xff00) {
    case NSUnderlineStylePatternDot: pen.setStyle(Qt::DotLine); break;
    case NSUnderlineStylePatternDash: pen.setStyle(Qt::DashLine); break;
    case NSUnderlineStylePatternDashDot: pen.setStyle(Qt::DashDotLine); break;
    case NSUnderlineStylePatternDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    painter.save();
    painter.setPen(pen);
    painter.drawLine(QPointF(box.minX(), y), QPointF(box.maxX(), y));
    if ((underlineType & 0xff) == NSUnderlineStyleDouble)
        painter.drawLine(QPointF(box.minX(), y + 2 * width), QPointF(box.maxX(), y + 2 * width));
    painter.restore();
}
