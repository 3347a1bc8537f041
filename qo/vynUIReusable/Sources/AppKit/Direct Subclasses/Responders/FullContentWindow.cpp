/*
 * Builds a window whose content runs under a transparent title bar, which can be made taller than
 * the native one, and keeps the standard buttons placed in it. The constructor collects the
 * buttons and stretches the bar with an accessory view. Each layout pass then runs the base layout
 * first and places the buttons after it.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/FullContentWindow.h"

#include <algorithm>

namespace qo {

namespace {

constexpr unsigned fullContentStyle = NSWindow::StyleMask::titled | NSWindow::StyleMask::closable |
                                      NSWindow::StyleMask::miniaturizable | NSWindow::StyleMask::resizable |
                                      NSWindow::StyleMask::fullSizeContentView;

}  // namespace

FullContentWindow::FullContentWindow(const CGRect& contentRect, CGFloat titleBarHeight,
                                     std::optional<CGFloat> titleBarLeadingOffset)
    : Window(contentRect, fullContentStyle, BackingStoreType::buffered, true),
      titleBarAccessoryViewController_(std::make_shared<TitlebarAccessoryViewController>()),
      titleBarLeadingOffset_(titleBarLeadingOffset)
{
    setTitleVisibility(TitleVisibility::hidden);
    setTitlebarAppearsTransparent(true);
    for (ButtonType type : {ButtonType::closeButton, ButtonType::miniaturizeButton, ButtonType::zoomButton})
        if (NSButton* button = standardWindowButton(type)) buttons_.push_back(button);

    // A height of 52 over a native 28 gives an accessory of 24. A height of 20 gives 0, so none is
    // added and the bar stays 28.
    CGFloat extra = std::max<CGFloat>(0, titleBarHeight - nativeTitleBarHeight());
    titleBarAccessoryViewController_->view()->setFrame(CGRect(0, 0, extra, extra));
    if (extra > 0) addTitlebarAccessoryViewController(titleBarAccessoryViewController_);
    titleBarHeight_ = std::max(titleBarHeight, nativeTitleBarHeight());
}

CGFloat FullContentWindow::titleBarHeight() const
{
    if (!titleBarHeight_) titleBarHeight_ = nativeTitleBarHeight();
    return *titleBarHeight_;
}

CGFloat FullContentWindow::nativeTitleBarHeight() const
{
    // With full-size content the content rectangle reaches under the bar and the layout rectangle
    // does not, so their difference is the bar.
    return contentRectForFrameRect(frame()).size.height - contentLayoutRect().size.height;
}

CGRect FullContentWindow::buttonsFrame() const
{
    if (buttons_.empty()) return CGRect();
    CGFloat x0 = buttons_.front()->frame().minX();
    CGFloat width = buttons_.back()->frame().maxX() - x0;
    return CGRect(titleBarLeadingOffset_.value_or(x0), 0, width, titleBarHeight());
}

void FullContentWindow::layoutIfNeeded()
{
    Window::layoutIfNeeded();
    placeButtons();
}

void FullContentWindow::placeButtons()
{
    // Recorded before any button is moved here, relative to the first: buttons at 7, 27 and 47
    // store 0, 20 and 40, and a leading offset of 12 puts them at 12, 32 and 52.
    if (originalLeadingOffsets_.empty()) {
        CGFloat x0 = buttons_.empty() ? 0 : buttons_.front()->frame().minX();
        for (NSButton* button : buttons_) originalLeadingOffsets_.push_back(button->frame().minX() - x0);
    }
    auto& accessory = *titleBarAccessoryViewController_;
    // Without a visible accessory of some height, the buttons stay where the base layout left
    // them.
    if (!(accessory.view()->frame().size.height > 0) || accessory.isHidden()) return;

    CGFloat titleBar = nativeTitleBarHeight();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        NSButton& button = *buttons_[i];
        CGFloat y = (titleBar - button.frame().size.height) * 0.5;
        CGFloat x = button.frame().minX();
        // Buttons given later than the first layout keep their own x.
        if (titleBarLeadingOffset_ && i < originalLeadingOffsets_.size())
            x = originalLeadingOffsets_[i] + *titleBarLeadingOffset_;
        button.setFrameOrigin({x, y});
    }
}

}  // namespace qo
