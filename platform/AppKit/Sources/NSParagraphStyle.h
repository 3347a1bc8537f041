#pragma once
// The paragraph settings of attributed text. Paragraph styles are shared as attribute values; only the
// mutable form changes.

#include "CoreGraphics/CGGeometry.h"

#include <vector>

enum class NSTextAlignment { left = 0, center = 1, right = 2, justified = 3, natural = 4 };

enum class NSLineBreakMode {
    byWordWrapping = 0,
    byCharWrapping = 1,
    byClipping = 2,
    byTruncatingHead = 3,
    byTruncatingTail = 4,
    byTruncatingMiddle = 5,
};

// A tab stop: where the text after a tab starts, and how it aligns there.
class NSTextTab {
public:
    NSTextTab(NSTextAlignment alignment, CGFloat location) : mAlignment(alignment), mLocation(location) {}

    NSTextAlignment alignment() const { return mAlignment; }
    CGFloat location() const { return mLocation; }

    friend bool operator==(const NSTextTab&, const NSTextTab&) = default;

private:
    NSTextAlignment mAlignment;
    CGFloat mLocation;
};

class NSParagraphStyle {
public:
    virtual ~NSParagraphStyle() = default;

    CGFloat lineSpacing() const { return mLineSpacing; }
    CGFloat paragraphSpacing() const { return mParagraphSpacing; }
    NSTextAlignment alignment() const { return mAlignment; }
    // How far in from the leading edge every line but a paragraph's first one starts.
    CGFloat headIndent() const { return mHeadIndent; }
    // Twelve left stops 28 points apart unless set.
    const std::vector<NSTextTab>& tabStops() const { return mTabStops; }

    friend bool operator==(const NSParagraphStyle&, const NSParagraphStyle&) = default;

protected:
    CGFloat mLineSpacing = 0;
    CGFloat mParagraphSpacing = 0;
    NSTextAlignment mAlignment = NSTextAlignment::natural;
    CGFloat mHeadIndent = 0;
    std::vector<NSTextTab> mTabStops = defaultTabStops();

private:
    static std::vector<NSTextTab> defaultTabStops()
    {
        std::vector<NSTextTab> stops;
        for (int i = 1; i <= 12; ++i) stops.emplace_back(NSTextAlignment::left, 28.0 * i);
        return stops;
    }
};

class NSMutableParagraphStyle : public NSParagraphStyle {
public:
    NSMutableParagraphStyle() = default;
    // Every setting copied from the style.
    explicit NSMutableParagraphStyle(const NSParagraphStyle& style) : NSParagraphStyle(style) {}

    void setLineSpacing(CGFloat spacing) { mLineSpacing = spacing; }
    void setParagraphSpacing(CGFloat spacing) { mParagraphSpacing = spacing; }
    void setAlignment(NSTextAlignment alignment) { mAlignment = alignment; }
    void setHeadIndent(CGFloat indent) { mHeadIndent = indent; }
    void setTabStops(std::vector<NSTextTab> stops) { mTabStops = std::move(stops); }
    void addTabStop(NSTextTab stop) { mTabStops.push_back(stop); }
};
