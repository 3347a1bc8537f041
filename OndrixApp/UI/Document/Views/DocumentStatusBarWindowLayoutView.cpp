/*
 * Shows three borderless image buttons in a horizontal stack and turns their presses into
 * callbacks. The outer two fire `onReveal` with a pane, the middle one fires `onReset` without a
 * value. No record is kept here of which pane is open; the status bar translates the callbacks
 * into its own events.
 */
#include "OndrixAppUI/Document/Views/DocumentStatusBarWindowLayoutView.h"

#include "OndrixAppUI/Document/Views/DocumentStatusBarColors.h"

#include "OndrixApp/MediaAsset.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"

namespace ondrix {

namespace {

std::unique_ptr<qo::Button> makeImageButton(const MediaAssetID& asset)
{
    return std::unique_ptr<qo::Button>(qo::makeButton<qo::Button>(asset.image(), false));
}

}  // namespace

qo::StackView& DocumentStatusBarWindowLayoutView::stackView()
{
    return stackView_.get([] {
        auto stack = qo::make<qo::StackView>(NSUserInterfaceLayoutOrientation::horizontal);
        stack->setSpacing(6);
        return stack;
    });
}

qo::Button& DocumentStatusBarWindowLayoutView::revealTopViewButton()
{
    return revealTopViewButton_.get([] { return makeImageButton(MediaAsset::StatusBar::expandTop); });
}

qo::Button& DocumentStatusBarWindowLayoutView::resetButton()
{
    return resetButton_.get([] { return makeImageButton(MediaAsset::StatusBar::centerVertically); });
}

qo::Button& DocumentStatusBarWindowLayoutView::revealBottomViewButton()
{
    return revealBottomViewButton_.get([] { return makeImageButton(MediaAsset::StatusBar::expandBottom); });
}

void DocumentStatusBarWindowLayoutView::setupUI()
{
    stackView();
    stackView_.addTo(*this);
    // Calling the getters here makes the buttons, so that the release() calls below have something
    // to hand over. The pointers stay usable afterwards because the stack then holds the buttons.
    std::vector<qo::Button*> buttons = {&revealTopViewButton(), &resetButton(), &revealBottomViewButton()};
    qo::add(stackView(), revealTopViewButton_.release(), resetButton_.release(), revealBottomViewButton_.release());
    for (qo::Button* button : buttons) {
        button->setBordered(false);
        button->setContentTintColor(statusbar::iconTint().dynamic());
    }
}

void DocumentStatusBarWindowLayoutView::setupLayout()
{
    qo::activate(qo::LayoutConstraintPin().horizontalEdges({&stackView()}));
    // The stack is flush at the sides and inset 4.5 points above and below, so buttons 16 points
    // high make this view 25 high.
    qo::activate(qo::LayoutConstraintPin().verticalEdgesInset({&stackView()}, 4.5));
}

void DocumentStatusBarWindowLayoutView::setupHandlers()
{
    using View = DocumentStatusBarWindowLayoutView;
    // The top button collapses the bottom pane, so that the top one fills.
    qo::setHandler(revealTopViewButton(), this, [](View& view) { view.onReveal.fire(DocumentViewID::files); });
    // The mirror case: the value names the top pane, the one that gives way, not the one that is
    // to fill.
    qo::setHandler(revealBottomViewButton(), this, [](View& view) { view.onReveal.fire(DocumentViewID::xib); });
    qo::setHandler(resetButton(), this, [](View& view) { view.onReset.fire(); });
}

}  // namespace ondrix
