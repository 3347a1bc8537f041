#pragma once
// The root of the text-stack view ladder. It owns a text stack, answers its viewport controller through hooks
// the subclasses fill, decides the viewport and the prepared rectangle for responsive scrolling, fits its frame
// to the enclosing scroll view's content, and runs layout passes on request unless it is being reconfigured.
// It draws nothing itself.

#include "vynTextUI/TextKit2/TextViewLayers.h"
#include "vynTextUI/TextKit2/Types/CTextStack.h"

#include "AppKitQt/NSView.h"
#include "CoreGraphics/NSGeometry.h"
#include "Foundation/Any.h"
#include "Foundation/NSAttributedString.h"
#include "Foundation/NSMapTable.h"
#include "TextKit/NSTextViewportLayoutController.h"

#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

class NSCoder;

namespace qo {

// Why the frame is being fitted.
enum class TextStackDocumentViewFrameAdjustmentOrigin : int {
    externalContentChange = 0,
    layoutPassCompletion = 1,
    parentFrameChange = 2,
    manual = 3,
    contentChange = 4,
};
std::optional<TextStackDocumentViewFrameAdjustmentOrigin> textStackDocumentViewFrameAdjustmentOrigin(int rawValue);
std::string_view toString(TextStackDocumentViewFrameAdjustmentOrigin origin);

// Why a layout pass is asked for.
enum class TextStackDocumentViewLayoutOrigin : int {
    externalTextContentChange = 0,
    caDelegate = 1,
    wrappingModeChange = 2,
    frameDrawingChange = 3,
    documentFrameSizeChange = 4,
    clipViewBoundsChange = 5,
    manual = 6,
    contentChange = 7,
};
std::optional<TextStackDocumentViewLayoutOrigin> textStackDocumentViewLayoutOrigin(int rawValue);
std::string_view toString(TextStackDocumentViewLayoutOrigin origin);

// The text an input method or a command hands over.
class ETextInput {
public:
    static ETextInput string(NSString string) { return ETextInput(std::move(string)); }
    static ETextInput attributedString(NSAttributedString string) { return ETextInput(std::move(string)); }

    const NSString* stringValue() const { return std::get_if<NSString>(&value_); }
    const NSAttributedString* attributedStringValue() const { return std::get_if<NSAttributedString>(&value_); }
    // The characters, without attributes.
    const NSString& plainString() const
    {
        if (const auto* attributed = attributedStringValue()) return attributed->string();
        return std::get<NSString>(value_);
    }

private:
    explicit ETextInput(std::variant<NSString, NSAttributedString> value) : value_(std::move(value)) {}

    std::variant<NSString, NSAttributedString> value_;
};

class CBaseTextStackTextView : public NSView, public NSTextViewportLayoutControllerDelegate, public CALayerDelegate {
public:
    using FragmentToLayerMap = NSMapTable<NSTextLayoutFragment, TextViewFragmentLayer>;

    CBaseTextStackTextView(std::shared_ptr<CTextStack> textStack, const CGRect& frame);
    // Over a new stack with a new layout manager.
    explicit CBaseTextStackTextView(const CGRect& frame = CGRect());
    // Views of the ladder are made in code only: this stops the process.
    explicit CBaseTextStackTextView(NSCoder& coder);
    ~CBaseTextStackTextView() override;

    const std::shared_ptr<CTextStack>& _textStack() const { return textStack_; }

    virtual const std::vector<std::shared_ptr<TextViewFragmentLayer>>& _layersToDraw() const { return layersToDraw_; }
    virtual std::vector<std::shared_ptr<TextViewFragmentLayer>>& _layersToDraw() { return layersToDraw_; }
    virtual void _setLayersToDraw(std::vector<std::shared_ptr<TextViewFragmentLayer>> layers) { layersToDraw_ = std::move(layers); }
    virtual FragmentToLayerMap& __fragmentToLayerMap() { return fragmentToLayerMap_; }
    virtual void __setFragmentToLayerMap(FragmentToLayerMap map) { fragmentToLayerMap_ = std::move(map); }
    // 4 × the widest real display, computed on first read.
    virtual CGFloat __maximumWidthToStickXcoordinateAtZero();
    virtual void __setMaximumWidthToStickXcoordinateAtZero(CGFloat width) { maximumWidthToStickXcoordinateAtZero_ = width; }
    virtual bool _shouldUseAnimations() const { return shouldUseAnimations_; }
    virtual void _setShouldUseAnimations(bool use) { shouldUseAnimations_ = use; }
    virtual bool _shouldAlwaysRedraw() const { return shouldAlwaysRedraw_; }
    virtual void _setShouldAlwaysRedraw(bool redraw) { shouldAlwaysRedraw_ = redraw; }
    virtual bool _shouldShowLayerFrames() const { return shouldShowLayerFrames_; }
    // Asks for a pass with origin frameDrawingChange, changed or not.
    virtual void _setShouldShowLayerFrames(bool show);
    virtual bool _shouldIgnoreViewportLayoutRequests() const { return shouldIgnoreViewportLayoutRequests_; }
    virtual void _setShouldIgnoreViewportLayoutRequests(bool ignore) { shouldIgnoreViewportLayoutRequests_ = ignore; }

    static constexpr CGFloat __maxDisplayResolutionFromRealWorld = 3840;

    // Hooks, empty here.
    virtual void p_scrollViewFrameSizeDidChanged(NSEdgeInsets contentInsets, CGSize contentSize);
    virtual void p_clipViewBoundsDidChanged(CGRect bounds);
    virtual void t_performViewPortLayout();
    virtual void t_performDocumentSizeEstimation(NSTextLayoutFragmentEnumerationOptions options);
    virtual void p_replaceText(const NSString& string);

    // Turns wrapping on or off without laying out in between; a change only.
    virtual void _setShouldWrapLines(bool wrap);
    // Lays the viewport out and fits the frame, unless requests are being ignored.
    virtual void _performLayout(TextStackDocumentViewLayoutOrigin origin);

    // The viewport controller's calls, each forwarded to its hook. The bounds hook answers the view's bounds here.
    virtual void _handleViewportWillLayout(NSTextViewportLayoutController& controller);
    virtual CGRect _handleViewportGetBounds(NSTextViewportLayoutController& controller);
    virtual void _handleViewportConfigureFragment(NSTextViewportLayoutController& controller,
                                                  const std::shared_ptr<NSTextLayoutFragment>& fragment);
    virtual void _handleViewportDidLayout(NSTextViewportLayoutController& controller);
    virtual void _handleLayerLayout();

    // Fits the frame to the scroll view's available size, or to the document where it is more than a sixteenth
    // of a point larger; the origin stays.
    void _adjustFrameToFitContentSizeOfTheScrollView(TextStackDocumentViewFrameAdjustmentOrigin origin,
                                                     std::optional<NSTextLayoutFragmentEnumerationOptions> options);
    // The bottom right of the last fragment; (0, 0) without fragments.
    CGSize _documentContentSize(NSTextLayoutFragmentEnumerationOptions options);
    // The visible rectangle with margins of at most 120 points up and down, and 60 sideways unless lines wrap.
    CGRect _extendedVisibleRect();
    CGRect _preparedContentRect(const CGRect& proposed);
    // May store a new prepared rectangle.
    CGRect _viewportBounds();
    std::vector<CGRect> _selectionSegmentFrames();
    void _ensureSelection();
    // A string or attributed string; anything else is logged and gives nothing.
    std::optional<ETextInput> _getText(const Any& value);
    void _animatePosition(CALayer& layer, CGPoint from, CGPoint to);
    // Drops a selection whose ranges equal, one for one, those of one kept before it.
    std::vector<NSTextSelection> _uniqueSelections(const std::vector<NSTextSelection>& selections);

    // It fills its frame; the platform's views do not ask.
    virtual bool isOpaque() const { return true; }
    bool isFlipped() const override { return true; }
    void setFrameSize(const CGSize& size) override;
    void layout() override;

    CGRect viewportBoundsForTextViewportLayoutController(NSTextViewportLayoutController& controller) override;
    void textViewportLayoutControllerConfigureRenderingSurfaceForTextLayoutFragment(
        NSTextViewportLayoutController& controller, const std::shared_ptr<NSTextLayoutFragment>& fragment) override;
    void textViewportLayoutControllerWillLayout(NSTextViewportLayoutController& controller) override;
    void textViewportLayoutControllerDidLayout(NSTextViewportLayoutController& controller) override;
    void layoutSublayersOfLayer(CALayer& layer) override;

private:
    const std::shared_ptr<CTextStack> textStack_;
    std::vector<std::shared_ptr<TextViewFragmentLayer>> layersToDraw_;
    FragmentToLayerMap fragmentToLayerMap_ = FragmentToLayerMap::weakToWeakObjectsMapTable();
    std::optional<CGFloat> maximumWidthToStickXcoordinateAtZero_;
    bool shouldUseAnimations_ = false;
    bool shouldAlwaysRedraw_ = false;
    bool shouldShowLayerFrames_ = false;
    bool shouldIgnoreViewportLayoutRequests_ = false;
};

} // namespace qo
