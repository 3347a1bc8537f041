#pragma once
// A vertical ruler of line numbers beside a text scroll view: a background, the numbers right-aligned and a
// margin strip between two separators along its right edge. It labels only the lines its client hands it.

#include "AppKitQt/NSRulerView.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSFont.h"
#include "Foundation/NSAttributedString.h"

#include <utility>
#include <vector>

namespace qo {

class RulerView : public NSRulerView {
public:
    struct TextSettings {
        NSFont font = NSFont::monospacedDigitSystemFontOfSize(10, NSFontWeightRegular);
        NSColor::Ptr foreground = NSColor::whiteColor();
        // Not drawn.
        NSColor::Ptr background;
    };

    struct Appearance {
        NSColor::Ptr backgroundColor = NSColor::whiteColor();
        NSColor::Ptr verticalSeparatorsColor = NSColor::grayColor();
        TextSettings lineNumbers;
        // The point size of the labelled text; labels move down by half its excess over the label size.
        CGFloat documentFontSize = 10;
    };

    // A line number with its rectangle in the ruler's coordinates.
    using LineRect = std::pair<NSInteger, CGRect>;

    static constexpr CGFloat rullerMargin = 8;
    static constexpr CGFloat textToMarginOffset = 3;
    static constexpr CGFloat boundsToTextSpace = 3;

    // As thick as a three-digit number needs, for good.
    RulerView(NSScrollView* scrollView, NSRulerOrientation orientation);

    const Appearance& colorTheme() const { return colorTheme_; }
    void setColorTheme(Appearance appearance) { colorTheme_ = std::move(appearance); }
    const std::vector<LineRect>& linesRects() const { return linesRects_; }
    // The client marks the ruler for display after setting them.
    void setLinesRects(std::vector<LineRect> lines) { linesRects_ = std::move(lines); }
    CGFloat width() const { return width_; }
    void setWidth(CGFloat width) { width_ = width; }

    // The thickness for a text of that many lines: that of the line count, but never less than that of 100.
    CGFloat widthForLineCount(NSInteger lineCount, bool minimum) const;

    CGFloat requiredThickness() const override { return width_; }
    // The background, the separators, then the numbers.
    void drawHashMarksAndLabelsInRect(const CGRect& rect) override;

private:
    NSAttributedString::Attributes labelAttributes() const;

    Appearance colorTheme_;
    std::vector<LineRect> linesRects_;
    CGFloat width_ = 0;
};

}  // namespace qo
