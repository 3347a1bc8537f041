#include "AppKitQt/NSTextView.h"

#include "AppKitQt/NSWindow.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSClipView.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtTextFormats.h"
#include "Foundation/NSNotificationCenter.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextDocument>
#include <QDragEnterEvent>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QToolTip>

#include <algorithm>
#include <cmath>

// The Qt editor over the visible part of the view; it paints the view's background under the text and the
// underlines over it.
class NSTextView::Editor : public QTextEdit {
public:
    explicit Editor(NSTextView& view) : QTextEdit(&view), view_(view)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (view_.usesFindBar()) {
            if (event->matches(QKeySequence::Find)) return view_.performFindPanelAction(1);
            if (event->matches(QKeySequence::FindNext)) return view_.performFindPanelAction(2);
            if (event->matches(QKeySequence::FindPrevious)) return view_.performFindPanelAction(3);
        }
        // Tab types a tab; Control-Tab leaves the text view for the next key view, and with Shift for the one
        // before, unless the window is one of several tabs, which it shows in turn.
        const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        if (tab && (event->modifiers() & Qt::ControlModifier)) {
            NSWindow* window = view_.window();
            if (window && window->tabbedWindows().size() < 2) {
                const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
                if (back) window->selectKeyViewPrecedingView(&view_);
                else window->selectKeyViewFollowingView(&view_);
                return;
            }
        }
        QTextEdit::keyPressEvent(event);
        // Qt shows its caret again after a key it took.
        if (event->isAccepted() && hasFocus()) view_.caretOn_ = true;
    }

    void resizeEvent(QResizeEvent* event) override;

    // Qt scrolls to the caret on the editor's first show, which would scroll the clip view to wherever code
    // left it, the end of a replaced text; the view scrolls when asked or as the user moves the caret.
    void showEvent(QShowEvent* event) override { QAbstractScrollArea::showEvent(event); }

    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter painter(viewport());
            view_.paintUnder(painter, event->rect());
        }
        {
            // Qt draws a line whole at every paint, however little of it shows: the blocks with a line too long
            // for that are hidden from it while it paints, and the view draws what it would have drawn on them.
            HiddenBlocks hidden(view_.blocksDrawnByView(event->rect()));
            QTextEdit::paintEvent(event);
        }
        QPainter painter(viewport());
        view_.paintOver(painter, event->rect());
    }

    // The view's responders, up to the enclosing scroll view, scroll.
    void wheelEvent(QWheelEvent* event) override { view_.wheelEvent(event); }

    // Only text that can be edited takes drops; over any other, a drag passes on without moving the caret or
    // the selection.
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (!view_.isEditable()) return event->ignore();
        QTextEdit::dragEnterEvent(event);
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (!view_.isEditable()) return event->ignore();
        QTextEdit::dragMoveEvent(event);
    }
    void dropEvent(QDropEvent* event) override
    {
        if (!view_.isEditable()) return event->ignore();
        QTextEdit::dropEvent(event);
    }

    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) return view_.showToolTip(static_cast<QHelpEvent&>(*event));
        if (auto* mouse = dynamic_cast<QMouseEvent*>(event)) {
            // A click in the text makes the view first responder, so that the menu's actions start from it.
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
                const NSEvent click = NSEvent::fromQt(*mouse, *viewport());
                NSWindow* window = view_.window();
                if (window && view_.acceptsFirstResponder() && view_.validateProposedFirstResponder(&view_, &click))
                    window->makeFirstResponder(&view_);
            }
            view_.offerWidgetMouseEvent(*viewport(), *mouse);
        }
        return QTextEdit::viewportEvent(event);
    }

    // The keyboard in the text, however it came (the window turning active again, a tab chosen), makes the
    // view first responder too.
    void focusInEvent(QFocusEvent* event) override
    {
        QTextEdit::focusInEvent(event);
        view_.caretOn_ = textInteractionFlags() & (Qt::TextEditable | Qt::TextSelectableByKeyboard);
        NSWindow* window = view_.window();
        if (window && window->firstResponder() != &view_ && view_.acceptsFirstResponder()) window->makeFirstResponder(&view_);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QTextEdit::focusOutEvent(event);
        view_.caretOn_ = false;
    }

private:
    // Blocks kept invisible while they are in scope; they were laid out, so Qt does not lay them out again as
    // empty ones.
    class HiddenBlocks {
    public:
        explicit HiddenBlocks(std::vector<QTextBlock> blocks) : blocks_(std::move(blocks))
        {
            for (QTextBlock& block : blocks_) block.setVisible(false);
        }
        ~HiddenBlocks()
        {
            for (QTextBlock& block : blocks_) block.setVisible(true);
        }
        HiddenBlocks(const HiddenBlocks&) = delete;
        HiddenBlocks& operator=(const HiddenBlocks&) = delete;

    private:
        std::vector<QTextBlock> blocks_;
    };

    NSTextView& view_;
};

// The search field over the top of the editor.
class NSTextView::FindBar : public QLineEdit {
public:
    FindBar(NSTextView& view, QWidget* parent) : QLineEdit(parent), view_(view)
    {
        // Not the editor's see-through palette.
        QPalette own = QApplication::palette();
        for (auto role : {QPalette::Base, QPalette::Text, QPalette::Window, QPalette::Highlight, QPalette::HighlightedText})
            own.setBrush(role, own.brush(role));
        setPalette(own);
        setAutoFillBackground(true);
        setPlaceholderText(QStringLiteral("Find"));
        setClearButtonEnabled(true);
        QObject::connect(this, &QLineEdit::textEdited, this, [this] { view_.findMatch(false, false); });
        hide();
    }

    // Places the bar along the top of its parent.
    void place()
    {
        QWidget* parent = parentWidget();
        setGeometry(0, 0, parent->width(), sizeHint().height());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) return view_.performFindPanelAction(11);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            return view_.findMatch(event->modifiers() & Qt::ShiftModifier, true);
        QLineEdit::keyPressEvent(event);
    }

private:
    NSTextView& view_;
};

void NSTextView::Editor::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    if (view_.findBar_) view_.findBar_->place();
}

NSTextViewAnimator::NSTextViewAnimator(NSTextView& view) : NSViewAnimator(view), textView_(view) {}

void NSTextViewAnimator::scrollRangeToVisible(NSRange range) { textView_.scrollRangeToVisible(range, true); }

namespace {

// The tag of a menu item, a toolbar item or a control that sent an action; 0 for any other sender.
long senderTag(NSObject* sender)
{
    if (auto* item = dynamic_cast<NSValidatedUserInterfaceItem*>(sender)) return item->tag();
    if (auto* view = dynamic_cast<NSView*>(sender)) return view->tag();
    return 0;
}

}  // namespace

NSTextView::NSTextView(const CGRect& frame) : NSView(frame)
{
    ownedStorage_ = std::make_shared<NSTextStorage>();
    auto layoutManager = std::make_shared<NSLayoutManager>();
    ownedStorage_->addLayoutManager(layoutManager);
    container_ = std::make_shared<NSTextContainer>(CGSize(frame.size.width, NSTextContainerLargestSize));
    container_->setWidthTracksTextView(true);
    layoutManager->addTextContainer(container_);
    setUp();
}

NSTextView::NSTextView(const CGRect& frame, std::shared_ptr<NSTextContainer> container)
    : NSView(frame), container_(container ? std::move(container) : std::make_shared<NSTextContainer>())
{
    if (!container_->layoutManager()) {
        ownedStorage_ = std::make_shared<NSTextStorage>();
        auto layoutManager = std::make_shared<NSLayoutManager>();
        ownedStorage_->addLayoutManager(layoutManager);
        layoutManager->addTextContainer(container_);
    }
    setUp();
}

NSTextView::~NSTextView()
{
    if (watchedParent_) watchedParent_->removeEventFilter(this);
    // The editor goes before the document it shows, which the storage's layout manager holds.
    delete editor_;
    editor_ = nullptr;
    textControl_ = nullptr;
    container_->setTextView(nullptr);
}

void NSTextView::layoutManagerWillBeDestroyed()
{
    if (editor_) editor_->setDocument(nullptr);
}

void NSTextView::layoutManagerDidReplaceDocument(Badge<NSLayoutManager>)
{
    NSLayoutManager* layoutManager = this->layoutManager();
    if (!editor_ || !layoutManager) return;
    // Qt's editor puts the caret at the top of a document it takes and scrolls to it, as it does when a document
    // takes a new text. The caret's width and the typing font are kept with the old document, and are set again.
    editor_->setDocument(&layoutManager->qtDocument());
    applyEditability();
    if (font_) editor_->setCurrentFont(toQFont(*font_));
    placeEditor();
}

void NSTextView::setUp()
{
    editor_ = new Editor(*this);
    // The keyboard given to the view is the editor's.
    setFocusProxy(editor_);
    editor_->setDocument(&layoutManager()->qtDocument());
    QObject::connect(editor_, &QTextEdit::cursorPositionChanged, editor_, [this] {
        // A caret that moves shows at once.
        if (editor_->hasFocus()) caretOn_ = editor_->textInteractionFlags() & (Qt::TextEditable | Qt::TextSelectableByKeyboard);
        selectionChangedInEditor();
    });
    QObject::connect(editor_, &QTextEdit::selectionChanged, editor_, [this] { selectionChangedInEditor(); });
    QObject::connect(editor_, &QTextEdit::textChanged, editor_, [this] { colourTypedText(); });
    for (QScrollBar* bar : {editor_->horizontalScrollBar(), editor_->verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, editor_, [this] { editorScrolled(); });
    routeEditorUpdates();
    implementAction("performFindPanelAction:", [this](NSObject* sender) { performFindPanelAction(int(senderTag(sender))); });
    implementAction("centerSelectionInVisibleArea:", [this](NSObject*) { centerSelectionInVisibleArea(); });
    backgroundColor_ = NSColor::textBackgroundColor();
    applyEditability();
    applyColors();
    container_->setTextView(this);
    trackContainerWidth();
    sizeToFit();
    placeEditor();
}

void NSTextView::routeEditorUpdates()
{
    // Qt's text control asks the editor to repaint through a private slot; its requests come here instead,
    // relayed by a signal of the same shape, since a lambda cannot be connected by signature.
    QObject* control = nullptr;
    for (QObject* child : editor_->children())
        if (qstrcmp(child->metaObject()->className(), "QWidgetTextControl") == 0) control = child;
    if (control) {
        // Its timer turns the caret on and off; the view follows it for the caret it draws itself.
        textControl_ = control;
        control->installEventFilter(this);
    }
    if (!control || !QObject::disconnect(control, SIGNAL(updateRequest(QRectF)), editor_, SLOT(_q_repaintContents(QRectF))))
        return;
    auto* relay = (new QTextDocument(editor_))->documentLayout();
    QObject::connect(control, SIGNAL(updateRequest(QRectF)), relay, SIGNAL(update(QRectF)));
    QObject::connect(relay, &QAbstractTextDocumentLayout::update, editor_, [this](const QRectF& rect) {
        // The document's coordinates are the view's.
        if (!rect.isValid()) return setNeedsDisplayInRect(visibleRect(), true);
        setNeedsDisplayInRect(CGRect(rect.x(), rect.y(), rect.width(), rect.height()), true);
    });
}

QTextEdit* NSTextView::qtTextEdit() const { return editor_; }

NSTextStorage* NSTextView::textStorage() const
{
    NSLayoutManager* layoutManager = this->layoutManager();
    return layoutManager ? layoutManager->textStorage() : nullptr;
}

NSString NSTextView::string() const
{
    NSTextStorage* storage = textStorage();
    return storage ? storage->string() : NSString();
}

void NSTextView::setString(const NSString& string)
{
    if (NSTextStorage* storage = textStorage()) storage->replaceCharactersInRange({0, storage->length()}, string);
}

void NSTextView::setTextContainerInset(CGSize inset)
{
    if (inset == inset_) return;
    inset_ = inset;
    trackContainerWidth();
    if (NSLayoutManager* layoutManager = this->layoutManager()) layoutManager->textContainerChangedGeometry(*container_);
}

void NSTextView::setUsesFindBar(bool uses)
{
    usesFindBar_ = uses;
    if (!uses && findBar_) findBar_->hide();
}

bool NSTextView::isFindBarVisible() const { return findBar_ && findBar_->isVisible(); }

void NSTextView::performFindPanelAction(int tag)
{
    if (!usesFindBar_ || !editor_) return;
    if (!findBar_) findBar_ = new FindBar(*this, editor_);
    switch (tag) {
    case 1:
    case 12:
        findBar_->place();
        findBar_->show();
        findBar_->raise();
        findBar_->setFocus();
        findBar_->selectAll();
        break;
    case 2: findMatch(false, true); break;
    case 3: findMatch(true, true); break;
    case 7: findBar_->setText(editor_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QChar('\n'))); break;
    case 11:
        findBar_->hide();
        editor_->setFocus();
        break;
    default: break;
    }
}

void NSTextView::findMatch(bool backward, bool pastSelection)
{
    NSLayoutManager* layoutManager = this->layoutManager();
    if (!findBar_ || !layoutManager || findBar_->text().isEmpty()) return;
    QTextDocument& document = layoutManager->qtDocument();
    QTextCursor selection = editor_->textCursor();
    // Typing searches again from the start of the selection, so a longer string keeps its match.
    QTextCursor from(&document);
    from.setPosition(backward || !pastSelection ? selection.selectionStart() : selection.selectionEnd());
    QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor match = document.find(findBar_->text(), from, flags);
    if (match.isNull()) {
        QTextCursor wrapped(&document);
        if (backward) wrapped.movePosition(QTextCursor::End);
        match = document.find(findBar_->text(), wrapped, flags);
    }
    if (match.isNull()) return;
    NSRange range{layoutManager->utf16Offset(match.selectionStart()), 0};
    range.length = layoutManager->utf16Offset(match.selectionEnd()) - range.location;
    setSelectedRange(range);
    scrollRangeToVisible(range);
}

void NSTextView::setEditable(bool editable)
{
    editable_ = editable;
    applyEditability();
}

void NSTextView::setSelectable(bool selectable)
{
    selectable_ = selectable;
    applyEditability();
}

void NSTextView::setRichText(bool richText)
{
    richText_ = richText;
    editor_->setAcceptRichText(richText);
}

void NSTextView::applyEditability()
{
    editor_->setReadOnly(!editable_);
    // A drag over text that cannot be edited goes to the view, which passes it to a destination beneath.
    editor_->setAcceptDrops(editable_);
    editor_->viewport()->setAcceptDrops(editable_);
    // Only an editable view shows its insertion point; a selectable one still selects by keyboard.
    editor_->setCursorWidth(editable_ ? 1 : 0);
    if (editable_)
        editor_->setTextInteractionFlags(Qt::TextEditorInteraction);
    else if (selectable_)
        editor_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    else
        editor_->setTextInteractionFlags(Qt::NoTextInteraction);
}

void NSTextView::setMinSize(CGSize size)
{
    minSize_ = size;
    sizeToFit();
}

void NSTextView::setMaxSize(CGSize size)
{
    maxSize_ = size;
    sizeToFit();
}

void NSTextView::setVerticallyResizable(bool resizable)
{
    verticallyResizable_ = resizable;
    sizeToFit();
}

void NSTextView::setHorizontallyResizable(bool resizable)
{
    horizontallyResizable_ = resizable;
    sizeToFit();
}

void NSTextView::sizeToFit()
{
    NSLayoutManager* layoutManager = this->layoutManager();
    if (sizing_ || !layoutManager || (!verticallyResizable_ && !horizontallyResizable_)) return;
    sizing_ = true;
    CGRect used = layoutManager->usedRectForTextContainer(*container_);
    CGSize clip = dynamic_cast<NSClipView*>(superview()) ? superview()->bounds().size : CGSize();
    CGSize size = frame().size;
    if (verticallyResizable_)
        size.height = std::min(std::max({used.size.height + 2 * inset_.height, minSize_.height, clip.height}), maxSize_.height);
    // A container that tracks the view's width wraps at it: its used width would only widen it further.
    if (horizontallyResizable_ && !container_->widthTracksTextView())
        size.width = std::min(std::max({used.size.width + 2 * inset_.width, minSize_.width, clip.width}), maxSize_.width);
    if (!(size == frame().size)) setFrameSize(size);
    sizing_ = false;
}

void NSTextView::setDrawsBackground(bool draws)
{
    drawsBackground_ = draws;
    setNeedsDisplayInRect(visibleRect(), true);
}

void NSTextView::setBackgroundColor(NSColor::Ptr color)
{
    backgroundColor_ = std::move(color);
    setNeedsDisplayInRect(visibleRect(), true);
}

void NSTextView::setInsertionPointColor(NSColor::Ptr color)
{
    insertionPointColor_ = std::move(color);
    applyColors();
}

void NSTextView::setSelectedTextAttributes(NSAttributedString::Attributes attributes)
{
    selectedTextAttributes_ = std::move(attributes);
    applyColors();
}

void NSTextView::applyColors()
{
    if (!editor_) return;
    // Qt draws the caret, and runs without a foreground of their own (typed text), in the palette's text
    // colour: the insertion point's colour, else the appearance's text colour.
    QPalette palette = editor_->palette();
    QColor caret = Qt::black;
    effectiveAppearance()->performAsCurrentDrawingAppearance([&] {
        const NSColor::Ptr& colour = insertionPointColor_ ? insertionPointColor_ : textColor_ ? textColor_ : NSColor::textColor();
        if (auto cg = colour->cgColor()) caret = toQColor(*cg);
    });
    palette.setColor(QPalette::Text, caret);
    palette.setColor(QPalette::Base, Qt::transparent);
    if (auto background = colorAttribute(selectedTextAttributes_, NSBackgroundColorAttributeName))
        palette.setColor(QPalette::Highlight, *background);
    // The text views draw the selected text, in the selection's text colour when it has one.
    palette.setBrush(QPalette::HighlightedText, QBrush(Qt::NoBrush));
    editor_->setPalette(palette);
}

NSFont NSTextView::font() const
{
    NSTextStorage* storage = textStorage();
    NSFont fallback = font_ ? *font_ : layoutManager() ? layoutManager()->defaultFont() : NSFont::systemFontOfSize(12);
    if (!storage || storage->length() == 0) return fallback;
    return fontAttribute(storage->attributesAtIndex(0), fallback);
}

void NSTextView::setFont(const NSFont& font)
{
    font_ = font;
    editor_->setCurrentFont(toQFont(font));
    if (NSTextStorage* storage = textStorage(); storage && storage->length() > 0)
        storage->addAttribute(NSFontAttributeName, font, {0, storage->length()});
}

void NSTextView::setTextColor(NSColor::Ptr color)
{
    textColor_ = std::move(color);
    applyColors();
    NSTextStorage* storage = textStorage();
    if (!storage || storage->length() == 0) return;
    if (textColor_) storage->addAttribute(NSForegroundColorAttributeName, textColor_, {0, storage->length()});
    else storage->removeAttribute(NSForegroundColorAttributeName, {0, storage->length()});
}

void NSTextView::setSelectedRanges(const std::vector<NSRange>& ranges)
{
    if (!ranges.empty()) setSelectedRange(ranges.front());
}

void NSTextView::setSelectedRange(NSRange range)
{
    NSLayoutManager* layoutManager = this->layoutManager();
    NSInteger length = textStorage() ? textStorage()->length() : 0;
    NSInteger start = std::clamp<NSInteger>(range.location, 0, length);
    NSInteger end = std::clamp<NSInteger>(NSMaxRange(range), start, length);
    NSRange clamped{start, end - start};
    if (layoutManager) {
        settingSelection_ = true;
        QTextCursor cursor(&layoutManager->qtDocument());
        cursor.setPosition(layoutManager->documentPosition(start));
        cursor.setPosition(layoutManager->documentPosition(end), QTextCursor::KeepAnchor);
        editor_->setTextCursor(cursor);
        settingSelection_ = false;
    }
    if (clamped == selectedRange_) return;
    selectedRange_ = clamped;
    NSNotification notification(NSTextViewDidChangeSelectionNotification, this);
    if (NSTextViewDelegate* delegate = delegate_.get()) delegate->textViewDidChangeSelection(notification);
    NSNotificationCenter::defaultCenter()->postNotification(notification);
}

void NSTextView::selectionChangedInEditor()
{
    NSLayoutManager* layoutManager = this->layoutManager();
    if (settingSelection_ || !layoutManager || layoutManager->isUpdatingDocument()) return;
    QTextCursor cursor = editor_->textCursor();
    NSInteger start = layoutManager->utf16Offset(cursor.selectionStart());
    NSInteger end = layoutManager->utf16Offset(cursor.selectionEnd());
    NSRange range{start, end - start};
    if (range == selectedRange_) return;
    selectedRange_ = range;
    NSNotification notification(NSTextViewDidChangeSelectionNotification, this);
    if (NSTextViewDelegate* delegate = delegate_.get()) delegate->textViewDidChangeSelection(notification);
    NSNotificationCenter::defaultCenter()->postNotification(notification);
}

void NSTextView::scrollRangeToVisible(NSRange range, bool animated)
{
    auto* clip = dynamic_cast<NSClipView*>(superview());
    NSLayoutManager* layoutManager = this->layoutManager();
    if (!clip || !layoutManager) return;
    CGRect target = layoutManager->boundingRectForGlyphRange(range, *container_).offsetBy(inset_.width, inset_.height);
    CGRect visible = visibleRect();
    CGPoint origin = visible.origin;
    if (target.minX() < visible.minX()) origin.x = target.minX();
    else if (target.maxX() > visible.maxX()) origin.x = std::min(target.minX(), target.maxX() - visible.size.width);
    if (target.minY() < visible.minY()) origin.y = target.minY();
    else if (target.maxY() > visible.maxY()) origin.y = std::min(target.minY(), target.maxY() - visible.size.height);
    CGPoint to = convertPointToView(origin, clip);
    if (!animated) {
        clip->scrollToPoint(to);
        return;
    }
    CGPoint from = clip->bounds().origin;
    NSWeakReference<NSClipView> weakClip(clip);
    animator().animateProgress("scrollRangeToVisible", [weakClip, from, to](CGFloat progress) {
        if (NSClipView* clip = weakClip.get())
            clip->scrollToPoint(CGPoint(from.x + (to.x - from.x) * progress, from.y + (to.y - from.y) * progress));
    });
}

void NSTextView::centerSelectionInVisibleArea()
{
    auto* clip = dynamic_cast<NSClipView*>(superview());
    NSLayoutManager* layoutManager = this->layoutManager();
    if (!clip || !layoutManager) return;
    CGRect target = layoutManager->boundingRectForGlyphRange(selectedRange_, *container_).offsetBy(inset_.width, inset_.height);
    CGRect visible = visibleRect();
    CGSize size = frame().size;
    CGPoint origin = visible.origin;
    origin.y = std::clamp<CGFloat>(target.midY() - visible.size.height / 2, 0, std::max<CGFloat>(0, size.height - visible.size.height));
    if (target.minX() < visible.minX() || target.maxX() > visible.maxX())
        origin.x = std::clamp<CGFloat>(target.midX() - visible.size.width / 2, 0, std::max<CGFloat>(0, size.width - visible.size.width));
    clip->scrollToPoint(convertPointToView(origin, clip));
}

void NSTextView::setNeedsDisplay(bool needsDisplay)
{
    if (!needsDisplay) return NSView::setNeedsDisplay(false);
    setNeedsDisplayInRect(visibleRect(), false);
}

void NSTextView::drawViewBackgroundInRect(const CGRect& rect)
{
    if (!drawsBackground_ || !backgroundColor_) return;
    auto cg = backgroundColor_->cgColor();
    if (!cg) return;
    currentPainter().fillRect(QRectF(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height), toQColor(*cg));
}

void NSTextView::setNeedsDisplayInRect(const CGRect& rect, bool)
{
    if (!editor_) return;
    CGRect visible = visibleRect();
    CGRect dirty = rect.intersection(visible);
    if (dirty.isNull() || dirty.isEmpty()) return;
    QPointF offset(visible.origin.x, visible.origin.y);
    editor_->viewport()->update(
        QRectF(dirty.origin.x - offset.x(), dirty.origin.y - offset.y(), dirty.size.width, dirty.size.height)
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1));
}

void NSTextView::layoutManagerDidEdit(NSRange range, bool byUser)
{
    if (!editor_) return;
    if (!byUser) {
        sizeToFit();
        placeEditor();
        layoutManagerDidChangeDrawing(range);
        // The caret moved with the text while the offsets were out of step.
        selectionChangedInEditor();
        return;
    }
    // Coloured once the editor has finished with the edit.
    if (range.length > 0) typedRanges_.push_back(range);
    // The document lays out the user's edit after telling of it; the size follows then.
    QTimer::singleShot(0, editor_, [this] {
        sizeToFit();
        placeEditor();
    });
    NSNotification notification(NSTextDidChangeNotification, this);
    if (NSTextViewDelegate* delegate = delegate_.get()) delegate->textDidChange(notification);
    NSNotificationCenter::defaultCenter()->postNotification(notification);
}

void NSTextView::colourTypedText()
{
    std::vector<NSRange> typed;
    typed.swap(typedRanges_);
    NSTextStorage* storage = textStorage();
    if (!storage) return;
    // What the user types takes the text colour (the appearance's, unless one is set) where it has none.
    const NSColor::Ptr colour = textColor_ ? textColor_ : NSColor::textColor();
    for (NSRange range : typed) {
        if (NSMaxRange(range) > storage->length()) continue;
        std::vector<NSRange> uncoloured;
        storage->enumerateAttributesInRange(range, [&](const NSAttributedString::Attributes& attributes, NSRange run, bool&) {
            if (!attributes.contains(NSForegroundColorAttributeName)) uncoloured.push_back(run);
        });
        for (NSRange run : uncoloured) storage->addAttribute(NSForegroundColorAttributeName, colour, run);
    }
}

void NSTextView::layoutManagerDidChangeDrawing(NSRange range)
{
    // Only a change that reaches the lines shown is drawn: a long text is coloured part by part, mostly out of sight.
    NSLayoutManager* layoutManager = this->layoutManager();
    const CGRect visible = visibleRect();
    if (!editor_ || !layoutManager || visible.isEmpty()) return;
    const QTextDocument& document = layoutManager->qtDocument();
    const int revision = document.revision();
    // What Qt has laid out so far: asking the layout for the document's size would lay all of it out.
    const double height = layoutManager->laidOutHeight();
    if (!shown_ || !(shown_->visible == visible) || shown_->revision != revision || shown_->height != height) {
        const CGPoint origin = textContainerOrigin();
        const CGRect inContainer(0, visible.origin.y - origin.y, NSTextContainerLargestSize, visible.size.height);
        shown_ = ShownCharacters{visible, revision, height, layoutManager->glyphRangeForBoundingRect(inContainer, *container_)};
    }
    const NSRange shown = shown_->range;
    const bool meets = range.length == 0 ? range.location >= shown.location && range.location <= NSMaxRange(shown)
                                         : range.location <= NSMaxRange(shown) && NSMaxRange(range) >= shown.location;
    if (meets) setNeedsDisplayInRect(visible, true);
}

void NSTextView::trackContainerWidth()
{
    if (!container_->widthTracksTextView()) return;
    CGFloat width = std::max<CGFloat>(frame().size.width - 2 * inset_.width, 0);
    CGSize size = container_->size();
    if (size.width != width) container_->setSize(CGSize(width, size.height));
}

void NSTextView::setFrameSize(const CGSize& size)
{
    NSView::setFrameSize(size);
    trackContainerWidth();
    placeEditor();
}

void NSTextView::viewDidMoveToSuperview()
{
    if (watchedParent_) watchedParent_->removeEventFilter(this);
    watchedParent_ = superview();
    if (watchedParent_) watchedParent_->installEventFilter(this);
    sizeToFit();
    placeEditor();
}

bool NSTextView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == textControl_ && event->type() == QEvent::Timer) noteEditorTimer(static_cast<QTimerEvent&>(*event));
    if (watched == watchedParent_ && event->type() == QEvent::Resize) {
        // The clip view has resized the view by its autoresizing mask already.
        sizeToFit();
        placeEditor();
    }
    return NSView::eventFilter(watched, event);
}

void NSTextView::moveEvent(QMoveEvent* event)
{
    NSView::moveEvent(event);
    placeEditor();
}

void NSTextView::resizeEvent(QResizeEvent* event)
{
    NSView::resizeEvent(event);
    placeEditor();
}

void NSTextView::placeEditor()
{
    if (placing_ || !editor_) return;
    placing_ = true;
    CGRect visible = visibleRect();
    CGPoint bounds = this->bounds().origin;
    QRect geometry(int(std::lround(visible.origin.x - bounds.x)), int(std::lround(visible.origin.y - bounds.y)),
                   int(std::lround(visible.size.width)), int(std::lround(visible.size.height)));
    if (editor_->geometry() != geometry) editor_->setGeometry(geometry);
    int pageWidth = int(std::ceil(std::min(container_->size().width, NSTextContainerLargestSize) + 2 * inset_.width));
    if (editor_->lineWrapColumnOrWidth() != pageWidth) editor_->setLineWrapColumnOrWidth(pageWidth);
    // The document's coordinates are the view's: its margins hold the inset and the padding.
    auto scrollTo = [](QScrollBar* bar, int value) {
        if (bar->maximum() < value) bar->setMaximum(value);
        bar->setValue(value);
    };
    scrollTo(editor_->horizontalScrollBar(), int(std::lround(visible.origin.x)));
    scrollTo(editor_->verticalScrollBar(), int(std::lround(visible.origin.y)));
    placing_ = false;
}

void NSTextView::editorScrolled()
{
    if (placing_) return;
    // Qt scrolled to keep the caret in sight; the clip view scrolls instead.
    CGPoint wanted(editor_->horizontalScrollBar()->value(), editor_->verticalScrollBar()->value());
    CGRect visible = visibleRect();
    if (wanted == visible.origin) return;
    if (auto* clip = dynamic_cast<NSClipView*>(superview())) clip->scrollToPoint(convertPointToView(wanted, clip));
    placeEditor();
}

namespace {

// Whether the painting goes to a printer or a PDF. A widget rendered into one paints through a painter of its
// own whose engine is the target's.
bool paintsOffScreen(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    return (device && device->devType() == QInternal::Printer) || (engine && engine->type() == QPaintEngine::Pdf);
}

// Makes the painter draw in the view's coordinates with a current graphics context, for the block.
template <class Draw>
void drawInView(QPainter& painter, CGPoint visibleOrigin, const QRect& dirty, Draw draw)
{
    painter.translate(-visibleOrigin.x, -visibleOrigin.y);
    QRectF rect = QRectF(dirty).translated(visibleOrigin.x, visibleOrigin.y);
    NSGraphicsContext context(std::make_unique<QtCGContext>(painter), !paintsOffScreen(painter));
    NSGraphicsContext* previous = NSGraphicsContext::currentContext();
    NSGraphicsContext::setCurrentContext(&context);
    draw(rect, context.isDrawingToScreen());
    NSGraphicsContext::setCurrentContext(previous);
}

}  // namespace

void NSTextView::viewDidChangeEffectiveAppearance()
{
    NSView::viewDidChangeEffectiveAppearance();
    applyColors();
    if (NSLayoutManager* layoutManager = this->layoutManager()) layoutManager->reapplyStoredFormats();
}

NSRange NSTextView::selectionInEditor() const
{
    NSLayoutManager* layoutManager = this->layoutManager();
    const QTextCursor cursor = editor_->textCursor();
    if (!layoutManager || !cursor.hasSelection()) return {0, 0};
    const NSInteger start = layoutManager->utf16Offset(cursor.selectionStart());
    return {start, layoutManager->utf16Offset(cursor.selectionEnd()) - start};
}

void NSTextView::paintUnder(QPainter& painter, const QRect& dirty)
{
    drawInView(painter, visibleRect().origin, dirty, [&](const QRectF& rect, bool) {
        effectiveAppearance()->performAsCurrentDrawingAppearance(
            [&] { drawViewBackgroundInRect(CGRect(rect.x(), rect.y(), rect.width(), rect.height())); });
    });
}

std::vector<QTextBlock> NSTextView::blocksDrawnByView(const QRect& dirty) const
{
    NSLayoutManager* layoutManager = this->layoutManager();
    if (!layoutManager) return {};
    const CGPoint origin = visibleRect().origin;
    return layoutManager->blocksDrawnInPartsInDocumentRect(QRectF(dirty).translated(origin.x, origin.y));
}

void NSTextView::noteEditorTimer(const QTimerEvent& event)
{
    // The timer that turns Qt's caret on and off is the one at half the flash time; Qt keeps a caret off while
    // text is selected where the style says so.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || !textControl_) return;
    const int blink = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    for (const auto& timer : dispatcher->registeredTimers(textControl_)) {
        if (timer.timerId != event.timerId()) continue;
        if (timer.interval != blink) return;
        caretOn_ = !caretOn_;
        if (editor_->textCursor().hasSelection() && !editor_->style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected))
            caretOn_ = false;
        return;
    }
}

void NSTextView::paintOver(QPainter& painter, const QRect& dirty)
{
    drawInView(painter, visibleRect().origin, dirty, [&](const QRectF& rect, bool toScreen) {
        NSLayoutManager* layoutManager = this->layoutManager();
        if (!layoutManager) return;
        effectiveAppearance()->performAsCurrentDrawingAppearance([&] {
            const NSRange selection = selectionInEditor();
            // What Qt draws under the text of the blocks hidden from it, as it would: scrolled by its scroll bars'
            // whole pixels.
            const QPalette palette = editor_->palette();
            const auto group = editor_->hasFocus() ? QPalette::Active : QPalette::Inactive;
            const auto caret = caretOn_ && editor_->isEnabled() ? std::optional<int>(editor_->textCursor().position()) : std::nullopt;
            const CGPoint origin = visibleRect().origin;
            painter.save();
            painter.translate(origin.x - editor_->horizontalScrollBar()->value(), origin.y - editor_->verticalScrollBar()->value());
            layoutManager->drawSelectionAndCaretInLongLines(rect, selection, palette.brush(group, QPalette::Highlight), caret,
                                                            editor_->cursorWidth(), palette.color(QPalette::Text));
            painter.restore();
            const auto selectionColour = colorAttribute(selectedTextAttributes_, NSForegroundColorAttributeName);
            layoutManager->drawTextInDocumentRect(rect, toScreen, selection, selectionColour ? &*selectionColour : nullptr);
            painter.setRenderHint(QPainter::Antialiasing);
            layoutManager->drawUnderlinesInDocumentRect(rect, toScreen);
        });
    });
}

std::optional<std::string> NSTextView::toolTipAtCharacterIndex(NSInteger index) const
{
    const NSTextStorage* storage = textStorage();
    if (!storage || index < 0 || index >= storage->length()) return std::nullopt;
    const Any* value = storage->attributesAtIndex(index).find(NSToolTipAttributeName);
    return value ? toolTipText(*value) : std::nullopt;
}

std::optional<std::string> NSTextView::toolTipText(const Any& value)
{
    if (const std::string* string = value.stringValue()) return *string;
    if (auto string = value.as<NSString>()) return string->utf8();
    return std::nullopt;
}

bool NSTextView::showToolTip(QHelpEvent& event)
{
    NSLayoutManager* layoutManager = this->layoutManager();
    NSTextStorage* storage = textStorage();
    CGPoint origin = visibleRect().origin;
    QPointF point(event.pos().x() + origin.x, event.pos().y() + origin.y);
    std::optional<std::string> text;
    if (layoutManager && storage && storage->length() > 0) {
        int position = layoutManager->qtDocument().documentLayout()->hitTest(point, Qt::ExactHit);
        NSInteger offset = position < 0 ? -1 : layoutManager->utf16Offset(position);
        // The hit is the nearer edge of a character: the character is the one on either side whose box holds the point.
        for (NSInteger index : {offset, offset - 1}) {
            if (index < 0 || index >= storage->length()) continue;
            CGRect box = layoutManager->boundingRectForGlyphRange({index, 1}, *container_).offsetBy(inset_.width, inset_.height);
            if (!box.contains(CGPoint(point.x(), point.y()))) continue;
            text = toolTipAtCharacterIndex(index);
            break;
        }
    }
    if (text) {
        QToolTip::showText(event.globalPos(), toQString(*text), editor_->viewport());
    } else {
        QToolTip::hideText();
        event.ignore();
    }
    return true;
}
