#pragma once
// A text view: a view as tall (and, when it resizes horizontally, as wide) as its laid-out text, in which a
// QTextEdit over the layout manager's document covers only the visible part and scrolls to match it. Editing,
// selection and input methods are Qt's; a user's edit reaches the text storage, then the text-did-change
// notification goes out. Selections are UTF-16 ranges of the storage. The view is flipped.

#include "AppKit/NSColor.h"
#include "AppKit/NSFont.h"
#include "AppKit/NSTextStorage.h"
#include "AppKitQt/NSLayoutManager.h"
#include "AppKit/NSTextContainer.h"
#include "AppKitQt/NSView.h"

#include <memory>
#include <optional>
#include <vector>

class QHelpEvent;
class QTextBlock;
class QTimerEvent;
class QTextEdit;

inline const NSNotificationName NSTextDidChangeNotification = "NSTextDidChangeNotification";
inline const NSNotificationName NSTextViewDidChangeSelectionNotification = "NSTextViewDidChangeSelectionNotification";

class NSTextViewDelegate : public NSObject {
public:
    // After the user's edit reached the storage; the notification's object is the text view.
    virtual void textDidChange(const NSNotification&) {}
    // After the selected ranges changed.
    virtual void textViewDidChangeSelection(const NSNotification&) {}
};

class NSTextView;

// The animator of a text view: what it scrolls, it scrolls in the current animation context.
class NSTextViewAnimator : public NSViewAnimator {
public:
    explicit NSTextViewAnimator(NSTextView& view);
    void scrollRangeToVisible(NSRange range);

private:
    NSTextView& textView_;
};

// Also answers the actions "performFindPanelAction:", with the sender's tag, and "centerSelectionInVisibleArea:".
class NSTextView : public NSView {
public:
    // With a text storage, a layout manager and a container of its own, whose width tracks the view.
    explicit NSTextView(const CGRect& frame = CGRect());
    // On the container's layout manager and storage, which the caller keeps.
    NSTextView(const CGRect& frame, std::shared_ptr<NSTextContainer> container);
    ~NSTextView() override;

    bool isFlipped() const override { return true; }

    NSTextContainer* textContainer() const { return container_.get(); }
    NSLayoutManager* layoutManager() const { return container_->layoutManager(); }
    NSTextStorage* textStorage() const;

    // The storage's text; setting it replaces the whole text, keeping the first character's attributes.
    NSString string() const;
    void setString(const NSString& string);

    // Space around the text container.
    CGSize textContainerInset() const { return inset_; }
    void setTextContainerInset(CGSize inset);
    // Where the container's coordinates start in the view.
    CGPoint textContainerOrigin() const { return CGPoint(inset_.width, inset_.height); }

    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_ || editable_; }
    // A selectable text view takes the keyboard, and a place in the window's key-view loop.
    bool acceptsFirstResponder() const override { return isSelectable(); }
    void setSelectable(bool selectable);
    bool isRichText() const { return richText_; }
    void setRichText(bool richText);
    // With a find bar, the find keys (and `performFindPanelAction`) show a search field over the top of the
    // visible text: typing selects the next match from the selection, Return the next one, Shift-Return the
    // previous one, Escape closes it. Matches ignore case and wrap around.
    bool usesFindBar() const { return usesFindBar_; }
    void setUsesFindBar(bool uses);
    // The find actions by their tags: 1 shows the bar, 2 and 3 select the next and previous match, 7 makes the
    // selection the search string, 11 hides the bar, 12 shows the bar (there is no replacing). Others do nothing.
    void performFindPanelAction(int tag);
    bool isFindBarVisible() const;
    bool allowsUndo() const { return allowsUndo_; }
    void setAllowsUndo(bool allows) { allowsUndo_ = allows; }

    // Kept for the owner: Qt substitutes and checks nothing as one types.
    bool isAutomaticQuoteSubstitutionEnabled() const { return quoteSubstitution_; }
    void setAutomaticQuoteSubstitutionEnabled(bool enabled) { quoteSubstitution_ = enabled; }
    bool isAutomaticDashSubstitutionEnabled() const { return dashSubstitution_; }
    void setAutomaticDashSubstitutionEnabled(bool enabled) { dashSubstitution_ = enabled; }
    bool isAutomaticTextReplacementEnabled() const { return textReplacement_; }
    void setAutomaticTextReplacementEnabled(bool enabled) { textReplacement_ = enabled; }
    bool isAutomaticLinkDetectionEnabled() const { return linkDetection_; }
    void setAutomaticLinkDetectionEnabled(bool enabled) { linkDetection_ = enabled; }
    bool isAutomaticSpellingCorrectionEnabled() const { return spellingCorrection_; }
    void setAutomaticSpellingCorrectionEnabled(bool enabled) { spellingCorrection_ = enabled; }
    bool isContinuousSpellCheckingEnabled() const { return continuousSpellChecking_; }
    void setContinuousSpellCheckingEnabled(bool enabled) { continuousSpellChecking_ = enabled; }
    bool isGrammarCheckingEnabled() const { return grammarChecking_; }
    void setGrammarCheckingEnabled(bool enabled) { grammarChecking_ = enabled; }

    CGSize minSize() const { return minSize_; }
    void setMinSize(CGSize size);
    CGSize maxSize() const { return maxSize_; }
    void setMaxSize(CGSize size);
    bool isVerticallyResizable() const { return verticallyResizable_; }
    void setVerticallyResizable(bool resizable);
    bool isHorizontallyResizable() const { return horizontallyResizable_; }
    void setHorizontallyResizable(bool resizable);
    // Grows or shrinks the resizable sides to the used text and the insets, within the minimum and maximum
    // sizes and never smaller than the enclosing clip view. A view whose container tracks its width keeps
    // its width.
    void sizeToFit();

    bool drawsBackground() const { return drawsBackground_; }
    void setDrawsBackground(bool draws);
    // White unless set.
    const NSColor::Ptr& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(NSColor::Ptr color);
    // None draws a black caret.
    const NSColor::Ptr& insertionPointColor() const { return insertionPointColor_; }
    void setInsertionPointColor(NSColor::Ptr color);
    // The background and foreground colours of the selection are used.
    const NSAttributedString::Attributes& selectedTextAttributes() const { return selectedTextAttributes_; }
    void setSelectedTextAttributes(NSAttributedString::Attributes attributes);
    // The font of the first character; setting it sets the whole text's font and the typing font.
    // The first character's font; without text, the font set last (typed text takes it) or the default.
    NSFont font() const;
    void setFont(const NSFont& font);
    // Setting it colours the whole text.
    const NSColor::Ptr& textColor() const { return textColor_; }
    void setTextColor(NSColor::Ptr color);

    // UTF-16 ranges of the storage; one range, as Qt selects one.
    std::vector<NSRange> selectedRanges() const { return {selectedRange_}; }
    void setSelectedRanges(const std::vector<NSRange>& ranges);
    NSRange selectedRange() const { return selectedRange_; }
    void setSelectedRange(NSRange range);

    NSTextViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(NSTextViewDelegate* delegate) { delegate_ = delegate; }

    // Scrolls the enclosing clip view so the range's glyphs show; in an animation group of the current
    // context when animated.
    void scrollRangeToVisible(NSRange range, bool animated = false);
    // Scrolls the enclosing clip view so the selection sits in the middle of the visible rectangle, as far as the
    // view reaches.
    void centerSelectionInVisibleArea();
    NSTextViewAnimator animator() { return NSTextViewAnimator(*this); }

    // Fills the rectangle with the background colour when the view draws its background; the text is drawn
    // over it.
    virtual void drawViewBackgroundInRect(const CGRect& rect);
    // Every redraw the text view asks for itself goes through here, Qt's own redraws of the text too; the
    // one-argument forms come here with `avoidAdditionalLayout` false.
    virtual void setNeedsDisplayInRect(const CGRect& rect, bool avoidAdditionalLayout);
    void setNeedsDisplayInRect(const CGRect& rect) override { setNeedsDisplayInRect(rect, false); }
    void setNeedsDisplay(bool needsDisplay) override;

    // From the layout manager: the text of the range changed, by the user or through the storage.
    void layoutManagerDidEdit(NSRange range, bool byUser);
    // From the layout manager before it goes: the editor shows an empty document of its own.
    void layoutManagerWillBeDestroyed();
    // From the layout manager: it keeps another document, which the editor shows from now on.
    void layoutManagerDidReplaceDocument(Badge<NSLayoutManager>);
    // From the layout manager: the drawing of the range changed.
    void layoutManagerDidChangeDrawing(NSRange range);

    QTextEdit* qtTextEdit() const;

    // The tooltip shown while the pointer rests on the character: by default the text of its tooltip attribute.
    // A subclass may answer it from elsewhere.
    virtual std::optional<std::string> toolTipAtCharacterIndex(NSInteger index) const;
    // The text a tooltip attribute's value shows: a string or an NSString.
    static std::optional<std::string> toolTipText(const Any& value);

    void setFrameSize(const CGSize& size) override;
    void viewDidMoveToSuperview() override;
    // The document holds the text colours resolved under the appearance before.
    void viewDidChangeEffectiveAppearance() override;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Editor;
    class FindBar;

    void setUp();
    // Makes the editor's own redraw requests go through setNeedsDisplayInRect.
    void routeEditorUpdates();
    // Places the editor over the visible rectangle and scrolls its document to match.
    void placeEditor();
    void editorScrolled();
    void selectionChangedInEditor();
    void applyColors();
    // Gives the text typed since the last call the text colour where it has no colour of its own.
    void colourTypedText();
    void applyEditability();
    void trackContainerWidth();
    // Paints the view's background before Qt draws the selection, caret and (invisible) text, and the text in
    // its colours and its underlines after.
    void paintUnder(QPainter& painter, const QRect& dirty);
    void paintOver(QPainter& painter, const QRect& dirty);
    // The blocks of the dirty rectangle of the editor that the view draws whole, Qt's text edit only around them.
    std::vector<QTextBlock> blocksDrawnByView(const QRect& dirty) const;
    // Follows the timer of Qt's editor that turns its caret on and off.
    void noteEditorTimer(const QTimerEvent& event);
    bool showToolTip(QHelpEvent& event);
    // The editor's selection, which Qt draws; none when nothing is selected.
    NSRange selectionInEditor() const;
    // Selects the next match of the find bar's string after (or before) the selection, or from its start.
    void findMatch(bool backward, bool pastSelection);

    std::shared_ptr<NSTextStorage> ownedStorage_;
    std::shared_ptr<NSTextContainer> container_;
    Editor* editor_ = nullptr;
    FindBar* findBar_ = nullptr;
    CGSize inset_;
    bool editable_ = true;
    bool selectable_ = true;
    bool richText_ = true;
    bool usesFindBar_ = false;
    bool allowsUndo_ = false;
    bool quoteSubstitution_ = false;
    bool dashSubstitution_ = false;
    bool textReplacement_ = false;
    bool linkDetection_ = false;
    bool spellingCorrection_ = false;
    bool continuousSpellChecking_ = false;
    bool grammarChecking_ = false;
    CGSize minSize_;
    CGSize maxSize_{NSTextContainerLargestSize, NSTextContainerLargestSize};
    bool verticallyResizable_ = true;
    bool horizontallyResizable_ = false;
    bool drawsBackground_ = true;
    NSColor::Ptr backgroundColor_;
    NSColor::Ptr insertionPointColor_;
    NSColor::Ptr textColor_;
    // The user's edits that the editor has not finished yet.
    std::vector<NSRange> typedRanges_;
    NSAttributedString::Attributes selectedTextAttributes_;
    NSRange selectedRange_;
    NSWeakReference<NSTextViewDelegate> delegate_;
    bool placing_ = false;
    bool sizing_ = false;
    bool settingSelection_ = false;
    QWidget* watchedParent_ = nullptr;
    // Qt's text control in the editor, and whether its caret is on, for the caret the view draws itself.
    QObject* textControl_ = nullptr;
    bool caretOn_ = false;
    std::optional<NSFont> font_;
    // The characters of the lines shown, for the visible rectangle, document revision and laid-out height they
    // were found at: each of many small changes of drawing asks whether it reaches them.
    struct ShownCharacters {
        CGRect visible;
        int revision = -1;
        double height = -1;
        NSRange range;
    };
    std::optional<ShownCharacters> shown_;
};
