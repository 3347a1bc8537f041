/*
 * Measures attributed text through the installed measurer, or by a rough estimate when there is
 * none. Both free functions go through NSTextMeasurer::shared() on each call, so a newly installed
 * measurer counts from the next measurement on.
 */
#include "AppKit/NSStringDrawing.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSFont.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Every code unit takes 0.6 of its font's size; lines break before the unit that would pass the width
// and after line feeds.
class EstimatingTextMeasurer : public NSTextMeasurer {
public:
    CGRect boundingRect(const NSAttributedString& string, CGSize size, NSStringDrawingOptions) const override {
        // x and lineHeight describe the line being filled; endLine folds them into widest and
        // height and starts afresh.
        CGFloat widest = 0, height = 0, x = 0, lineHeight = 0;
        auto endLine = [&] {
            widest = std::max(widest, x);
            height += lineHeight;
            x = 0;
            lineHeight = 0;
        };
        const auto& units = string.string().utf16();
        for (NSInteger i = 0; i < string.length(); ++i) {
            const auto* value = string.attributesAtIndex(i).find(NSFontAttributeName);
            std::optional<NSFont> font = value ? value->as<NSFont>() : std::nullopt;
            if (!font) font = NSFont::systemFontOfSize(12);
            CGFloat unitWidth = 0.6 * font->pointSize();
            CGFloat unitHeight = font->ascender() + std::abs(font->descender()) + font->leading();
            // At 10 points a unit is 6 wide, so a width of 20 takes three units (18) and the
            // fourth (24) starts a new line. Requiring x > 0 puts at least one unit on a line
            // however narrow the width is; a width of 0 means no wrapping. The break comes before
            // lineHeight is raised, so this unit's height counts for its own line.
            if (size.width > 0 && x > 0 && x + unitWidth > size.width) endLine();
            // A line feed counts here too, which gives an empty line its height, but it adds no
            // width.
            lineHeight = std::max(lineHeight, unitHeight);
            if (units[static_cast<std::size_t>(i)] == u'\n') {
                endLine();
                continue;
            }
            x += unitWidth;
        }
        // Counts a last line that no line feed ended. Text ending in a line feed gets no extra
        // line: "a\n" is one line high.
        if (x > 0 || lineHeight > 0) endLine();
        return CGRect(0, 0, widest, height);
    }
};

std::atomic<std::shared_ptr<NSTextMeasurer>>& installedMeasurer() {
    // Atomic, so one thread can install a measurer while others measure; the pointer that shared()
    // loads keeps the old one alive until they are done.
    static std::atomic<std::shared_ptr<NSTextMeasurer>> measurer;
    return measurer;
}

}  // namespace

std::shared_ptr<NSTextMeasurer> NSTextMeasurer::shared() {
    if (auto measurer = installedMeasurer().load()) return measurer;
    static const auto builtIn = std::make_shared<EstimatingTextMeasurer>();
    return builtIn;
}

void NSTextMeasurer::setShared(std::shared_ptr<NSTextMeasurer> measurer) { installedMeasurer().store(std::move(measurer)); }

CGRect boundingRectWithSize(const NSAttributedString& string, CGSize size, NSStringDrawingOptions options) {
    return NSTextMeasurer::shared()->boundingRect(string, size, options);
}

CGSize sizeWithAttributes(const NSString& string, const NSAttributedString::Attributes& attributes) {
    // The zero size stands for no limit, which the built-in measurer takes as no wrapping.
    return boundingRectWithSize(NSAttributedString(string, attributes), CGSize(0, 0), NSStringDrawingOptions::none).size;
}
