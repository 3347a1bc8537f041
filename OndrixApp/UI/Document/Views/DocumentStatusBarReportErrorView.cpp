/*
 * Builds a horizontal stack of an icon button and a text button between two thin vertical lines,
 * and turns a press on either button into `onReport`. Set-up makes the views through their
 * getters, hands them to their parents, and then styles, constrains and wires them through the
 * same getters. The text starts empty; the status bar sets the title and hides the whole box when
 * there are no errors.
 */
#include "OndrixAppUI/Document/Views/DocumentStatusBarReportErrorView.h"

#include "OndrixAppUI/Document/Views/DocumentStatusBarColors.h"

#include "OndrixApp/MediaAsset.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"
#include "vynUIReusable/AppKit/Composites/Views/ViewsFactory.h"

#include "AppKit/NSFont.h"

namespace ondrix {

namespace {

// Black is only a starting colour: setupUI gives both lines their red.
std::unique_ptr<qo::View> makeBorder() { return qo::ViewsFactory::verticalLine(1, true, NSColor::blackColor()); }

}  // namespace

qo::View& DocumentStatusBarReportErrorView::borderLeft() { return borderLeft_.get(makeBorder); }

qo::View& DocumentStatusBarReportErrorView::borderRight() { return borderRight_.get(makeBorder); }

qo::StackView& DocumentStatusBarReportErrorView::mainStackView()
{
    return mainStackView_.get([] { return qo::make<qo::StackView>(NSUserInterfaceLayoutOrientation::horizontal); });
}

qo::Button& DocumentStatusBarReportErrorView::errorImageButton()
{
    return errorImageButton_.get([] {
        return std::unique_ptr<qo::Button>(qo::makeButton<qo::Button>(MediaAsset::StatusBar::error.image(), false));
    });
}

qo::Button& DocumentStatusBarReportErrorView::errorButton()
{
    return errorButton_.get([] { return std::unique_ptr<qo::Button>(qo::makeButton<qo::Button>("", false)); });
}

void DocumentStatusBarReportErrorView::setupUI()
{
    mainStackView();
    borderLeft();
    borderRight();
    // Each getter has to run before its release(), because a holder can hand over a view only once
    // it was made. The getters still reach the views afterwards, which the rest of the set-up
    // relies on.
    qo::addSubviews(*this, mainStackView_.release(), borderLeft_.release(), borderRight_.release());
    errorImageButton();
    errorButton();
    qo::add(mainStackView(), errorImageButton_.release(), errorButton_.release());
    mainStackView().setAlignment(NSStackView::Attribute::centerY);
    mainStackView().setSpacing(4);
    errorButton().setFont(NSFont::systemFontOfSize(13, NSFontWeightSemibold));
    errorButton().setTitleColor(statusbar::errorRed());
    // The same red at three strengths: 0.2 at rest, 0.1 under the pointer, so hovering lightens
    // the box, and 0.25 for the lines, so they stand out from both.
    setBackgroundColor(statusbar::errorRed()->colorWithAlphaComponent(0.2));
    setØhoverBackgroundColor(statusbar::errorRed()->colorWithAlphaComponent(0.1));
    for (qo::View* border : {&borderLeft(), &borderRight()})
        border->setBackgroundColor(statusbar::errorRed()->colorWithAlphaComponent(0.25));
}

void DocumentStatusBarReportErrorView::setupLayout()
{
    qo::StackView& stack = mainStackView();
    // The trailing and bottom pairs start from the box's own edge, which keeps their constants
    // positive. The box ends up 16 points wider and 9 taller than the stack: a stack of 100 by 14
    // gives a box of 116 by 23.
    qo::activate({
        stack.leadingAnchor().constraintEqualToAnchor(leadingAnchor(), 8),
        trailingAnchor().constraintEqualToAnchor(stack.trailingAnchor(), 8),
        stack.topAnchor().constraintEqualToAnchor(topAnchor(), 4.5),
        bottomAnchor().constraintEqualToAnchor(stack.bottomAnchor(), 4.5),
    });
    // The lines follow the box's edges, not the stack's, so they run its full height and lie
    // within the 8-point side margins.
    for (qo::View* border : {&borderLeft(), &borderRight()}) {
        qo::activate({border->topAnchor().constraintEqualToAnchor(topAnchor()),
                      border->bottomAnchor().constraintEqualToAnchor(bottomAnchor())});
    }
    qo::activate({borderLeft().leadingAnchor().constraintEqualToAnchor(leadingAnchor()),
                  borderRight().trailingAnchor().constraintEqualToAnchor(trailingAnchor())});
}

void DocumentStatusBarReportErrorView::setupHandlers()
{
    using View = DocumentStatusBarReportErrorView;
    for (qo::Button* button : {&errorButton(), &errorImageButton()})
        qo::setHandler(*button, this, [](View& view) { view.onReport.fire(); });
}

}  // namespace ondrix
