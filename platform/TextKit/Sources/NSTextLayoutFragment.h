#pragma once
// The layout of one paragraph: a QTextLayout wrapped at the container's width, made lazily by its layout
// manager. The object stays the same until an edit or an invalidation touches its paragraph.

#include "CoreGraphics/CGGeometry.h"
#include "Foundation/NSObject.h"
#include "TextKit/NSTextContentStorage.h"
#include "TextKit/NSTextLineFragment.h"

#include <memory>
#include <vector>

class CGContext;
class NSFont;
class NSTextLayoutManager;
class QTextLayout;

enum class NSTextLayoutFragmentState { none = 0, estimatedUsageBounds = 1, calculatedUsageBounds = 2, layoutAvailable = 3 };

class NSTextLayoutFragment : public NSObject {
public:
    NSTextLayoutFragment(std::shared_ptr<NSTextParagraph> textElement, std::optional<NSTextRange> range);
    ~NSTextLayoutFragment() override;

    const std::shared_ptr<NSTextParagraph>& textElement() const { return element_; }
    // The element's range as it is now.
    NSTextRange rangeInElement() const;
    NSTextLayoutManager* textLayoutManager() const { return layoutManager_; }
    NSTextLayoutFragmentState state() const { return state_; }

    // In the container's coordinates: at x 0, the container's width, as high as the lines. Subclasses may
    // place themselves elsewhere.
    virtual CGRect layoutFragmentFrame() const;
    // What drawing covers, in the fragment's coordinates.
    CGRect renderingSurfaceBounds() const;
    const std::vector<std::shared_ptr<NSTextLineFragment>>& textLineFragments() const { return lines_; }

    // Draws the lines with the fragment's top left at the point.
    virtual void drawAtPoint(CGPoint point, CGContext& context) const;
    void invalidateLayout();

    // For the layout manager.
    struct LayoutParameters {
        CGFloat width = 0;  // 0 for no wrapping
        CGFloat padding = 0;
        const NSFont* defaultFont = nullptr;
        bool extraLineFragment = false;
    };
    void setTextLayoutManager(NSTextLayoutManager* manager) { layoutManager_ = manager; }
    void layout(const LayoutParameters& parameters);
    CGFloat height() const { return height_; }
    // The lines' layout, whose cursor moves go in visual order; null until laid out.
    const QTextLayout* textLayout() const { return layout_.get(); }
    bool hasExtraLineFragment() const { return !lines_.empty() && lines_.back()->isExtraLineFragment(); }

private:
    std::shared_ptr<NSTextParagraph> element_;
    NSTextLayoutManager* layoutManager_ = nullptr;
    NSTextLayoutFragmentState state_ = NSTextLayoutFragmentState::none;
    std::shared_ptr<QTextLayout> layout_;
    NSAttributedString content_;
    std::vector<std::shared_ptr<NSTextLineFragment>> lines_;
    CGFloat height_ = 0;
    CGFloat width_ = 0;
};
