#pragma once
// The read-only source-code viewer of the previews: a text stack with the custom-underline layout manager, a
// source-code text view and a clip view. Colours and font come from a data source; subclasses supply the
// attributes stored in the text and the temporary ones of the layout manager through three hooks, which are
// applied again on every attachment, theme change, text change or request. Long lines never wrap.

#include "vynTextUI/QORSourceCodeTextView.h"
#include "vynTextUI/TextStringAttribute.h"

#include "vynText/QORTextStack.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ScrollView.h"

#include "AppKitQt/NSClipView.h"
#include "AppKitQt/NSLayoutManager.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qo {

// Why the attributes are rebuilt.
enum class QORSourceCodeAttributesChangeOrigin { viewAttached, themeChange, manualReload, textStorageChange };

inline constexpr std::array allQORSourceCodeAttributesChangeOrigins{
    QORSourceCodeAttributesChangeOrigin::viewAttached, QORSourceCodeAttributesChangeOrigin::themeChange,
    QORSourceCodeAttributesChangeOrigin::manualReload, QORSourceCodeAttributesChangeOrigin::textStorageChange};

// The case name.
std::string description(QORSourceCodeAttributesChangeOrigin origin);

// Colours, font and character cell of a source-code scroll view.
class QORSourceCodeScrollViewDataSource : public NSObject {
public:
    virtual CGSize symbolSize() const = 0;
    virtual NSColor::Ptr textColor() const = 0;
    virtual NSFont font() const = 0;
    virtual NSColor::Ptr backgroundColor() const = 0;
    virtual NSColor::Ptr insertionPointColor() const = 0;
    virtual NSAttributedString::Attributes selectedTextAttributes() const = 0;
};

// A 10 × 10 cell, black text in the system font of size 12 on white, a black caret, no selection attributes.
class QORSourceCodeScrollViewDataSourceDefaults : public QORSourceCodeScrollViewDataSource {
public:
    CGSize symbolSize() const override { return CGSize(10, 10); }
    NSColor::Ptr textColor() const override { return NSColor::blackColor(); }
    NSFont font() const override { return NSFont::systemFontOfSize(12); }
    NSColor::Ptr backgroundColor() const override { return NSColor::whiteColor(); }
    NSColor::Ptr insertionPointColor() const override { return NSColor::blackColor(); }
    NSAttributedString::Attributes selectedTextAttributes() const override { return {}; }
};

// Made by `make`; subclasses usually set the theme in their set-up, before the view has a superview.
class QORSourceCodeScrollView : public ScrollView {
public:
    using Origin = QORSourceCodeAttributesChangeOrigin;

    QORSourceCodeScrollView();
    ~QORSourceCodeScrollView() override;

    const std::shared_ptr<QORSourceCodeScrollViewDataSource>& qor_theme() const { return theme_; }
    // With a superview, everything is applied again.
    void qor_setTheme(std::shared_ptr<QORSourceCodeScrollViewDataSource> theme);

    CGSize defaultContentSize() const { return defaultContentSize_; }
    // Each made on first use.
    NSClipView* clipView();
    QORTextStack& qor_textStack();
    QORSourceCodeTextView* qor_textView();

    NSString qor_text() const;
    // With a superview, the text and all its attributes are replaced; without one, only the plain string, whose
    // attributes follow when the view is attached. `prepared` is the text's document when one was made ahead
    // with `qor_documentPreparation()`.
    void qor_setText(const NSString& text, std::shared_ptr<NSLayoutManager::PreparedDocument> prepared = nullptr);
    // The preparation of a text's document, off the main thread, in the attributes `qor_setText` gives its plain
    // text.
    NSLayoutManager::DocumentPreparation qor_documentPreparation();

    // With a superview, everything is applied again.
    void qor_reloadAttributes();
    // The custom attributes alone, then one redraw.
    void qor_reloadCustomAttributes();
    // Redraws are dropped between the two; the second redraws the extended visible area.
    void qor_beginUpdates();
    void qor_endUpdates();

    // A long text takes its attributes in short steps on the main queue, the part on screen first, after each
    // text replacement and refresh; what the user scrolls to is coloured before it is shown. True until the whole
    // text has them.
    bool qor_isColouring() const { return colouring_ != nullptr; }
    // Gives the rest of the text its attributes at once.
    void qor_finishColouring();
    // True while what an earlier text or colouring left behind is still being freed.
    bool qor_isFreeing() const { return !leftovers_.empty(); }

    void viewDidMoveToSuperview() override;

protected:
    // Runs the set-up hooks, then makes the text view read-only with a find bar on a non-wrapping text stack,
    // with this view hearing its delegate calls.
    void setup() override;

    // Before any attribute is applied, in every refresh and text replacement.
    virtual void qor_rebuildAttributes(Origin origin);
    // Added to the text storage, in order.
    virtual std::vector<TextStringAttribute> qor_getAttributes();
    // Added as temporary attributes of the layout manager, in order.
    virtual std::vector<TextStringAttribute> qor_getCustomAttributes();
    // A rebuild that `qor_rebuildAttributes` only began goes on in steps, each until the deadline, while this
    // tells that some is left; the lists below grow meanwhile, and the text before `qor_rebuiltLength()` has
    // every attribute it will get. By default the rebuild is whole at once.
    virtual bool qor_continueRebuildingAttributes(std::chrono::steady_clock::time_point deadline);
    virtual NSInteger qor_rebuiltLength();
    // The lists of the two hooks above as they stand, without a copy, for the steps of one colouring; by
    // default a copy of what the hooks return, kept until the next colouring.
    virtual const std::vector<TextStringAttribute>& qor_attributesInPlace();
    virtual const std::vector<TextStringAttribute>& qor_customAttributesInPlace();

    // Keeps what the view let go of until its colouring is over, then calls `release` in steps on the main
    // queue, each with the step's deadline, until it answers that nothing is left: freeing a long text's
    // attributes takes longer than a paint may wait. Whatever is left goes at once with the view.
    void qor_freeLater(std::function<bool(std::chrono::steady_clock::time_point deadline)> release);

    // The text view's delegate calls.
    virtual void textViewDidChangeSelection(const NSNotification&) {}
    virtual void textDidChange(const NSNotification&) {}

private:
    class TextViewDelegate;
    struct Colouring;
    class ToolTips;

    void configureTextStack(bool scrollsHorizontally);
    void refresh(Origin origin);
    void replaceText(const NSString& text, std::shared_ptr<NSLayoutManager::PreparedDocument> prepared);
    // The theme's colour and font and the line spacing: what the text has where no attribute lies.
    NSAttributedString::Attributes plainAttributes() const;
    // Colours the text again from the hooks: all at once when it is short, else the part on screen now and
    // the rest in steps.
    void startColouring();
    // One step on the main queue: parts of the text until the deadline.
    void continueColouring(std::chrono::steady_clock::time_point deadline);
    // A step of freeing on the main queue unless one is waiting, while something is left and no colouring runs.
    void scheduleFreeing();
    void freeLeftovers();
    static void mergeFreedBlocks();
    // Gives the part its attributes and custom attributes from what the rebuild has so far.
    void colour(NSRange part);
    // The characters of the rectangle of the text view, whole lines.
    NSRange characterRange(const CGRect& rect);
    void prepareContent(const CGRect& rect);
    void applyCustomAttributes();
    // The document-visible rectangle grown by its width on either side and its height above and below.
    void redrawExtendedVisibleArea();

    std::shared_ptr<QORSourceCodeScrollViewDataSource> theme_;
    CGSize defaultContentSize_{10, 10};
    NSClipView* clipView_ = nullptr;
    std::unique_ptr<QORTextStack> textStack_;
    QORSourceCodeTextView* textView_ = nullptr;
    std::unique_ptr<TextViewDelegate> delegate_;
    std::unique_ptr<Colouring> colouring_;
    // The tooltips of the attribute lists: the text view asks for them on hover, and they stay out of the text's
    // runs, where a tooltip of its own over every node would give nearly every run a dictionary of its own.
    std::unique_ptr<ToolTips> toolTips_;
    std::vector<TextStringAttribute> keptAttributes_;
    std::vector<TextStringAttribute> keptCustomAttributes_;
    std::vector<std::function<bool(std::chrono::steady_clock::time_point)>> leftovers_;
    bool isFreeingScheduled_ = false;
    // The first of the leftovers has nothing left but itself.
    bool isLeftoverDone_ = false;
    // The part of a step of freeing left to the freeing itself, before the allocator merges what it freed.
    double freeingShare_ = 0.3;
};

}  // namespace qo
