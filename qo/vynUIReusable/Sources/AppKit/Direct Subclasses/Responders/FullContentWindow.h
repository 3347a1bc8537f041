#pragma once
// A window whose content reaches under a transparent title bar without a title. The title bar can be made
// taller than the platform's by an empty accessory; the standard buttons are then centred vertically in it
// after every layout pass and, given a leading offset, start at that offset keeping their first spacing.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TitlebarAccessoryViewController.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Window.h"

#include <memory>
#include <optional>
#include <vector>

namespace qo {

class FullContentWindow : public Window {
public:
    // A wanted height at or below the platform's adds no accessory.
    FullContentWindow(const CGRect& contentRect, CGFloat titleBarHeight,
                      std::optional<CGFloat> titleBarLeadingOffset = std::nullopt);

    // Close, miniaturize and zoom, in that order, without those the platform does not give.
    const std::vector<NSButton*>& buttons() const { return buttons_; }
    void setButtons(std::vector<NSButton*> buttons) { buttons_ = std::move(buttons); }
    const std::shared_ptr<TitlebarAccessoryViewController>& titleBarAccessoryViewController() const
    {
        return titleBarAccessoryViewController_;
    }
    // The wanted height or the platform's, whichever is larger; the platform's when read before it is set.
    CGFloat titleBarHeight() const;
    void setTitleBarHeight(CGFloat height) { titleBarHeight_ = height; }
    std::optional<CGFloat> titleBarLeadingOffset() const { return titleBarLeadingOffset_; }
    // Each button's distance from the first one's left edge, taken at the first layout.
    const std::vector<CGFloat>& originalLeadingOffsets() const { return originalLeadingOffsets_; }
    void setOriginalLeadingOffsets(std::vector<CGFloat> offsets) { originalLeadingOffsets_ = std::move(offsets); }

    // The platform's title bar: the content rectangle's height less the uncovered content's.
    CGFloat nativeTitleBarHeight() const;
    // Where the buttons lie in the title bar, as high as it is; zero without buttons.
    CGRect buttonsFrame() const;

    // The platform's layout, then the buttons' placement.
    void layoutIfNeeded() override;

private:
    void placeButtons();

    std::vector<NSButton*> buttons_;
    std::shared_ptr<TitlebarAccessoryViewController> titleBarAccessoryViewController_;
    mutable std::optional<CGFloat> titleBarHeight_;
    std::optional<CGFloat> titleBarLeadingOffset_;
    std::vector<CGFloat> originalLeadingOffsets_;
};

}  // namespace qo
