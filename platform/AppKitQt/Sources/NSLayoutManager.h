#pragma once
// Lays out a text storage in its text container over a QTextDocument that mirrors the storage: the attributes that
// shape the layout (fonts, line spacing) are the document's formats, and the document's text is drawn invisible.
// Colours stay out of Qt's document: the text views draw each line's glyphs and backgrounds in the colours of the
// storage's runs at paint time, so an edit of colours only is a redraw, never a layout. Temporary attributes are
// kept here, never in the storage, and are drawn as the delegate translates them, over the stored ones. Every
// UTF-16 unit is one glyph, so glyph and character indexes are the same. Geometry is in the container's
// coordinates, y down.

#include "AppKit/NSFont.h"
#include "AppKit/NSTextStorage.h"
#include "AppKit/NSTextContainer.h"
#include "CoreGraphics/CGGeometry.h"
#include "Foundation/Badge.h"
#include "Foundation/NSObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class QBrush;
class QColor;
class QFont;
class QPainter;
class QPainterPath;
class QRectF;
class QTextBlock;
class QTextCursor;
class QTextDocument;
class NSLayoutManager;

// The font Qt lays text of the font out in: the font itself, or its regular weight where that gives every
// character the same place.
QFont layoutFont(const QFont& font);

class NSLayoutManagerDelegate : public NSObject {
public:
    using Attributes = NSAttributedString::Attributes;
    // The attributes drawn in place of the temporary ones at the index, whose run is `effectiveCharRange`;
    // none draws none. The default draws them as they are.
    virtual std::optional<Attributes> layoutManagerShouldUseTemporaryAttributes(NSLayoutManager& layoutManager,
                                                                                const Attributes& attributes,
                                                                                bool drawingToScreen, NSInteger charIndex,
                                                                                NSRange* effectiveCharRange);
};

class NSLayoutManager : public NSObject, public NSTextStorageObserver {
public:
    using Attributes = NSAttributedString::Attributes;
    using LineFragmentBlock =
        std::function<void(CGRect rect, CGRect usedRect, NSTextContainer& container, NSRange glyphRange, bool& stop)>;

    NSLayoutManager();
    ~NSLayoutManager() override;

    NSTextStorage* textStorage() const { return storage_; }
    void setTextStorage(NSTextStorage* storage) override;
    void processEditingForTextStorage(NSTextStorage& storage, NSTextStorageEditActions editMask, NSRange newCharRange,
                                      NSInteger changeInLength) override;

    // A new text's Qt document, made ahead off the main thread: putting a long text into the document is most
    // of what a new text costs. The main thread takes a preparation for the attributes the text will have
    // throughout (its fonts and paragraph style); any thread prepares the text with it. The layout manager takes
    // the prepared document in the next edit of its storage if that edit gives the storage exactly that text
    // whole; any other edit drops it. Formats that differ by then are set as for any new text.
    class PreparedDocument;
    class DocumentPreparation {
    public:
        struct Formats;
        DocumentPreparation(Badge<NSLayoutManager>, std::shared_ptr<const Formats> formats) : formats_(std::move(formats)) {}
        // On any thread.
        std::shared_ptr<PreparedDocument> prepare(const NSString& text) const;

    private:
        std::shared_ptr<const Formats> formats_;
    };
    DocumentPreparation documentPreparation(const Attributes& attributes) const;
    void setPreparedDocument(std::shared_ptr<PreparedDocument> prepared) { prepared_ = std::move(prepared); }

    // Text is laid out in the first container only.
    const std::vector<std::shared_ptr<NSTextContainer>>& textContainers() const { return containers_; }
    void addTextContainer(std::shared_ptr<NSTextContainer> container);
    // After a container's size, padding or text view changed.
    void textContainerChangedGeometry(NSTextContainer& container);

    // Kept for the owner: Qt lays blocks out when they are first measured or drawn.
    bool backgroundLayoutEnabled() const { return backgroundLayoutEnabled_; }
    void setBackgroundLayoutEnabled(bool enabled) { backgroundLayoutEnabled_ = enabled; }

    NSLayoutManagerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(NSLayoutManagerDelegate* delegate);

    // Temporary attributes: ranges are character ranges of the storage; edits of the storage move them, and
    // inserted text has none.
    // Redraws the text, whose colours are resolved as it is drawn, under the drawing appearance of the moment.
    void reapplyStoredFormats();
    void setTemporaryAttributes(const Attributes& attributes, NSRange charRange);
    void addTemporaryAttribute(const NSAttributedString::Key& name, const Any& value, NSRange charRange);
    void addTemporaryAttributes(const Attributes& attributes, NSRange charRange);
    void removeTemporaryAttribute(const NSAttributedString::Key& name, NSRange charRange);
    // The temporary attributes at the index, and the run of them; none outside the text.
    Attributes temporaryAttributesAtCharacterIndex(NSInteger charIndex, NSRange* effectiveCharRange = nullptr) const;

    NSInteger numberOfGlyphs() const;
    NSInteger glyphIndexForCharacterAtIndex(NSInteger charIndex) const { return charIndex; }
    NSInteger characterIndexForGlyphAtIndex(NSInteger glyphIndex) const { return glyphIndex; }
    NSRange glyphRangeForCharacterRange(NSRange charRange, NSRange* actualCharRange = nullptr) const;
    NSRange characterRangeForGlyphRange(NSRange glyphRange, NSRange* actualGlyphRange = nullptr) const;
    NSTextContainer* textContainerForGlyphAtIndex(NSInteger glyphIndex, NSRange* effectiveGlyphRange = nullptr) const;

    // The line fragment that holds the glyph: its rectangle spans the container's width and its glyph range
    // takes the line's end of line. An index at the end answers the last line; none in an empty text.
    CGRect lineFragmentRectForGlyphAtIndex(NSInteger glyphIndex, NSRange* effectiveGlyphRange = nullptr) const;
    CGRect lineFragmentUsedRectForGlyphAtIndex(NSInteger glyphIndex, NSRange* effectiveGlyphRange = nullptr) const;
    // The line after a final line break, or of an empty text; zero when there is none.
    CGRect extraLineFragmentRect() const;
    // Every line fragment with a glyph of the range, in order, until the block stops.
    void enumerateLineFragmentsForGlyphRange(NSRange glyphRange, const LineFragmentBlock& block) const;
    // The union of the glyphs' boxes on each line of the range.
    CGRect boundingRectForGlyphRange(NSRange glyphRange, const NSTextContainer& container) const;
    // The glyphs of the lines that the rectangle meets.
    NSRange glyphRangeForBoundingRect(const CGRect& rect, const NSTextContainer& container) const;
    // The glyph nearest to the point and, when asked, how far across it the point lies.
    NSInteger glyphIndexForPoint(CGPoint point, const NSTextContainer& container, CGFloat* fraction = nullptr) const;
    // The lines' used rectangles together, with the extra line.
    CGRect usedRectForTextContainer(const NSTextContainer& container) const;
    // The height of a line of the font: its line spacing.
    CGFloat defaultLineHeightForFont(const NSFont& font) const;

    // Draws the underline of a run on one line fragment, in the view's coordinates through the current graphics
    // context: the text view calls it for every underlined run it draws. Styles 1, 2 and 9 are Qt's lines under
    // the glyphs, with their pattern; others are drawn as 1.
    virtual void drawUnderlineForGlyphRange(NSRange glyphRange, long underlineType, CGFloat baselineOffset,
                                            CGRect lineFragmentRect, NSRange lineFragmentGlyphRange, CGPoint containerOrigin);

    // The stored attributes at the index with the delegate's translation of the temporary ones over them.
    Attributes drawingAttributesAtCharacterIndex(NSInteger charIndex, bool drawingToScreen) const;

    // The document the text views show. Its positions differ from UTF-16 offsets only where "\r\n" is one
    // block separator.
    QTextDocument& qtDocument() const { return *document_; }
    int documentPosition(NSInteger offset) const;
    NSInteger utf16Offset(int position) const;
    // Where container coordinates start in the document: the first container's text view's inset.
    CGPoint textContainerOrigin() const;
    // Draws the backgrounds and glyphs of the lines within `rect` (document coordinates) in their colours,
    // through the current graphics context, whose painter draws in document coordinates. Qt has drawn the
    // selection's background, which the runs' backgrounds leave as it is; the selected text takes the
    // selection's text colour when there is one.
    void drawTextInDocumentRect(const QRectF& rect, bool drawingToScreen, NSRange selection = {0, 0},
                                const QColor* selectionTextColour = nullptr);
    // The blocks within `rect` with a line too long for Qt to draw whole at every paint, laid out: the text views
    // keep them from Qt's text edit, and draw on them what it would under the text with the next call.
    std::vector<QTextBlock> blocksDrawnInPartsInDocumentRect(const QRectF& rect) const;
    // Draws on those blocks the selection's background in the brush, and the caret at a document position, as
    // Qt's text edit draws them: the caret `caretWidth` wide in the colour, inverting what lies under it.
    void drawSelectionAndCaretInLongLines(const QRectF& rect, NSRange selection, const QBrush& selectionBrush,
                                          std::optional<int> caret, int caretWidth, const QColor& caretColour);
    // Draws the underlines of the lines within `rect` through drawUnderlineForGlyphRange.
    void drawUnderlinesInDocumentRect(const QRectF& rect, bool drawingToScreen);
    // Applies an edit the user made in the document to the storage, which answers it without touching the
    // document again.
    void documentContentsChanged(int position, int removed, int added);
    // Whether the document is changing to follow the storage; its positions and the UTF-16 offsets agree again
    // once the text views hear of the edit.
    bool isUpdatingDocument() const { return mirroring_; }
    // The font for text without one.
    const NSFont& defaultFont() const { return defaultFont_; }
    // The height of the document as far as Qt has laid it out.
    double laidOutHeight() const { return laidOutHeight_; }

private:
    class LineIndex;
    struct Line;
    struct LinePart;

    NSTextContainer* firstContainer() const { return containers_.empty() ? nullptr : containers_.front().get(); }
    void rebuildDocument();
    // Follows the document's edits and its layout's size; made for each document it keeps.
    void observeDocument();
    // A new text whose document was prepared: the views show that document in place of the old one.
    void adoptDocument(PreparedDocument& prepared, const NSTextStorage& storage);
    // The formats of a document of a text that has the attributes throughout.
    DocumentPreparation::Formats documentFormats(const Attributes& attributes) const;
    // In the cursor's open edit when there is one, else in an edit of its own. Only what differs from the
    // document's formats is set; answers whether anything was.
    bool applyStoredFormats(NSRange range, QTextCursor* editing = nullptr);
    // Every paragraph left to right for the layout, when the text has no other; Qt's own finding otherwise.
    void fixTextDirection();
    void setTextDirectionFixed(bool fixed);
    void updateDocumentGeometry();
    void tellTextViews(NSRange changed);
    void tellTextViewsEdited(NSRange changed, bool byUser);
    std::optional<Line> lineForGlyph(NSInteger glyphIndex) const;
    std::vector<Line> linesInDocumentRange(int from, int to) const;
    // The document positions from the first to the last character of the blocks whose lines reach into the band
    // between two heights, as far as the document is laid out; nothing when the band reaches past that.
    std::optional<std::pair<int, int>> laidOutBlocksInBand(qreal top, qreal bottom) const;
    // Those blocks for a rectangle to draw, or the positions Qt's hit test finds at its corners.
    std::pair<int, int> blocksInDocumentRect(const QRectF& rect) const;
    CGFloat containerWidth() const;
    bool wraps() const;
    // The lines of the blocks within the rectangle that meet it.
    std::vector<Line> linesInDocumentRect(const QRectF& rect) const;
    // The part of a long line that the rectangle shows, laid out alone; none for a line short enough to draw whole.
    std::shared_ptr<const LinePart> visiblePart(const Line& line, const QRectF& rect) const;
    // The regions outside and inside the selection (document positions) of a block's lines, as Qt's text edit
    // draws the selection; the part of a long line that shows, when given, is measured as it is drawn.
    std::pair<QPainterPath, QPainterPath> selectedRegions(const QTextBlock& block, const LinePart* part, int selectionFrom,
                                                          int selectionTo) const;
    // The runs of `range` over which the drawing attributes stay the same, in order: they change only where a
    // stored or a temporary run ends.
    void enumerateDrawingRuns(NSRange range, bool drawingToScreen,
                              const std::function<void(NSRange run, const Attributes& attributes)>& block) const;

    NSTextStorage* storage_ = nullptr;
    std::vector<std::shared_ptr<NSTextContainer>> containers_;
    NSWeakReference<NSLayoutManagerDelegate> delegate_;
    // Runs of temporary attributes over a copy of the storage's text.
    NSMutableAttributedString temporary_;
    std::unique_ptr<QTextDocument> document_;
    std::unique_ptr<LineIndex> index_;
    std::shared_ptr<PreparedDocument> prepared_;
    NSFont defaultFont_ = NSFont::systemFontOfSize(12);
    bool backgroundLayoutEnabled_ = true;
    // Set while the document changes to mirror the storage, or the storage to take a user's edit.
    bool mirroring_ = false;
    bool applyingUserEdit_ = false;
    // The height of what Qt has laid out, as it last told.
    double laidOutHeight_ = 0;
    bool textDirectionFixed_ = false;
    // The widest line of the blocks laid out so far, for the text width, wrapping and number of blocks it was
    // found at. Qt lays blocks out from the top on, so the search goes on from the first block it had not laid
    // out; a change of formats lays out again only the blocks it covers, which alone are looked at again, unless
    // the widest line was among them.
    struct WidestLine {
        std::tuple<double, int, int> key;
        int nextBlock = 0;
        int widestBlock = -1;
        double width = 0;
        // Document ranges whose formats changed since, or whether the text itself did.
        std::vector<std::pair<int, int>> changed;
        bool textChanged = false;
    };
    mutable std::optional<WidestLine> widestLine_;
    void noteChangeForWidestLine(int position, int removed, int added);
    // The visible part of the line whose underlines are being drawn, which their rectangles are measured on.
    std::shared_ptr<const LinePart> underlinedPart_;
};
