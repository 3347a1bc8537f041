// NSLayoutManager: the document it keeps of the text storage, edits of the storage, the text containers and
// the document's geometry, temporary attributes and the mapping of glyphs to characters. The other members sit
// in NSLayoutManager+Topic.cpp by topic (formats, lines, drawing).

#include "AppKitQt/NSLayoutManager_p.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSTextView.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtTextFormats.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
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
#include <QThread>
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

// Whether every paragraph of the text reads left to right for want of a character that could turn it: the text lies
// wholly before the first script that reads right to left (Hebrew, at U+0590), and before the marks of direction.
bool readsLeftToRight(const std::u16string& units)
{
    return std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit < 0x0590; });
}

// The settings of every document a layout manager keeps, made before its text.
void setUpDocument(QTextDocument& document, const QFont& defaultFont)
{
    document.setUndoRedoEnabled(false);
    document.setDocumentMargin(0);
    document.setDefaultFont(defaultFont);
}

void setTextDirection(QTextDocument& document, bool leftToRight)
{
    QTextOption option = document.defaultTextOption();
    option.setTextDirection(leftToRight ? Qt::LeftToRight : Qt::LayoutDirectionAuto);
    document.setDefaultTextOption(option);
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

std::optional<NSAttributedString::Attributes> NSLayoutManagerDelegate::layoutManagerShouldUseTemporaryAttributes(
    NSLayoutManager&, const Attributes& attributes, bool, NSInteger, NSRange*)
{
    return attributes;
}

// A document made for a text ahead of the edit that brings it. Made on one thread and taken on the main one; one
// never taken is deleted on the thread it lives in.
class NSLayoutManager::PreparedDocument {
public:
    ~PreparedDocument()
    {
        if (document && document->thread() != QThread::currentThread()) document.release()->deleteLater();
    }

    NSString text;
    std::shared_ptr<const DocumentPreparation::Formats> formats;
    std::unique_ptr<QTextDocument> document;
    LineIndex index;
    bool leftToRight = true;
};

std::shared_ptr<NSLayoutManager::PreparedDocument> NSLayoutManager::DocumentPreparation::prepare(const NSString& text) const
{
    // What a new text's edit does to the document, in the same steps: the text, then the formats it lacks.
    auto prepared = std::make_shared<PreparedDocument>();
    prepared->text = text;
    prepared->formats = formats_;
    prepared->document = std::make_unique<QTextDocument>();
    QTextDocument& document = *prepared->document;
    setUpDocument(document, formats_->defaultFont);
    prepared->leftToRight = readsLeftToRight(text.utf16());
    setTextDirection(document, prepared->leftToRight);
    prepared->index.rebuild(text.utf16());
    QTextCursor cursor(&document);
    cursor.insertText(documentText(text));
    const int end = prepared->index.position(text.length());
    cursor.setPosition(0);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    if (!documentHasCharFormat(document, 0, end, formats_->charFormat)) cursor.setCharFormat(formats_->charFormat);
    if (!documentHasLineSpacing(document, 0, end, formats_->spacing)) cursor.mergeBlockFormat(formats_->spacing);
    if (QCoreApplication* application = QCoreApplication::instance()) document.moveToThread(application->thread());
    return prepared;
}

NSLayoutManager::NSLayoutManager() : document_(std::make_unique<QTextDocument>()), index_(std::make_unique<LineIndex>())
{
    setUpDocument(*document_, toQFont(defaultFont_));
    observeDocument();
    updateDocumentGeometry();
}

void NSLayoutManager::observeDocument()
{
    QObject::connect(document_.get(), &QTextDocument::contentsChange, document_.get(),
                     [this](int position, int removed, int added) {
                         noteChangeForWidestLine(position, removed, added);
                         if (!mirroring_) documentContentsChanged(position, removed, added);
                     });
    // Qt makes the layout here, and it lays the top of the text out and tells of its size as it is made: it is
    // followed from then on.
    QObject::connect(document_.get(), &QTextDocument::documentLayoutChanged, document_.get(), [this] {
        QAbstractTextDocumentLayout* layout = document_->documentLayout();
        new BackgroundLayoutPacer(layout);
        // The views follow the size of a document that Qt lays out bit by bit.
        QObject::connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, document_.get(), [this](const QSizeF& size) {
            laidOutHeight_ = size.height();
            for (const auto& container : containers_)
                if (NSTextView* view = container->textView()) view->sizeToFit();
        });
    });
    document_->documentLayout();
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
    prepared_.reset();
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
    const std::shared_ptr<PreparedDocument> prepared = std::move(prepared_);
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
                if (prepared && prepared->text == storage.string()) return adoptDocument(*prepared, storage);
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

void NSLayoutManager::adoptDocument(PreparedDocument& prepared, const NSTextStorage& storage)
{
    temporary_ = NSMutableAttributedString(storage.string());
    *index_ = std::move(prepared.index);
    std::unique_ptr<QTextDocument> old = std::exchange(document_, std::move(prepared.document));
    mirroring_ = true;
    textDirectionFixed_ = prepared.leftToRight;
    // Its geometry is set before it has a layout, which would lay it out again for each setting.
    updateDocumentGeometry();
    observeDocument();
    widestLine_.reset();
    for (const auto& container : containers_)
        if (NSTextView* view = container->textView()) view->layoutManagerDidReplaceDocument({});
    // The editors set their own width and wrapping on the document they take.
    updateDocumentGeometry();
    // Nothing to set when the storage has throughout the attributes the document was prepared for.
    NSRange run{0, 0};
    const bool asPrepared = storage.length() == 0 ||
                            (documentFormats(storage.attributesAtIndex(0, &run)) == *prepared.formats && run.length == storage.length());
    if (!asPrepared) applyStoredFormats({0, storage.length()});
    mirroring_ = false;
    if (!prepared.leftToRight) fixTextDirection();
    // The old document goes in a turn of its own: a long one laid out takes a while to free.
    old.release()->deleteLater();
    tellTextViewsEdited({0, storage.length()}, false);
}

void NSLayoutManager::reapplyStoredFormats() { tellTextViews({0, temporary_.length()}); }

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
    setTextDirection(*document_, fixed);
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
