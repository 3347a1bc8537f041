/*
 * Builds a heading over a grid of dot-and-link rows and turns a click on a link into one of the
 * view's completion handlers. The accessors create each subview on demand; setupUI then fills the
 * grid and passes ownership to the view tree. setupLayout must come after it, because a constraint
 * between the view and the stack needs both in one hierarchy.
 */
#include "OndrixAppUI/Welcome/Views/WelcomeBottomView.h"

#include "OndrixApp/L10n.h"

#include "vynDrawing/ImageFactory.h"
#include "vynFoundationExtensions/PlatformColor.h"
#include "vynUI/DynamicColor.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Controls/NSButton+Make.h"
#include "vynUIExtensions/Common/ClosureActions.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"

#include "AppKit/NSFont.h"

namespace ondrix {

using qo::PlatformColor;

namespace {

NSColor::Ptr textColor()
{
    static const auto color = qo::DynamicColor(PlatformColor::rgb333333(), PlatformColor::rgbCBCBCB()).dynamic();
    return color;
}

}  // namespace

qo::Label& WelcomeBottomView::headerLabel()
{
    return headerLabel_.get([] {
        auto label = std::make_unique<qo::Label>(L10n::Welcome::Group::Resources::title());
        label->setFont(NSFont::systemFontOfSize(14, NSFontWeightMedium));
        label->setTextColor(textColor());
        return label;
    });
}

NSGridView& WelcomeBottomView::gridView()
{
    return gridView_.get([] {
        auto grid = std::make_unique<NSGridView>();
        grid->setTranslatesAutoresizingMaskIntoConstraints(false);
        return grid;
    });
}

qo::StackView& WelcomeBottomView::stackView()
{
    return stackView_.get([] {
        auto stack = qo::make<qo::StackView>(NSUserInterfaceLayoutOrientation::vertical);
        stack->setAlignment(NSStackView::Attribute::leading);
        stack->setSpacing(14);
        return stack;
    });
}

// The handler is a pointer to member, read only when the click comes, so the owner may assign it
// after the row is built. With &WelcomeBottomView::onFeedback, a click fires whatever
// view.onFeedback holds at that moment.
std::vector<NSView*> WelcomeBottomView::makeLinkRow(const std::string& title, qo::CompletionHandler WelcomeBottomView::*handler)
{
    auto* dot = new qo::ImageView();
    static const auto dotColor = qo::DynamicColor(PlatformColor::rgbD5D5D5(), PlatformColor::rgb545454()).dynamic();
    dot->setImage(qo::ImageFactory::image(dotColor, true, CGSize(5, 5)));
    dot->setImageAlignment(NSImageAlignment::bottom);
    // The view is taller than the 5 point dot, which lies at its bottom. Once the grid centres the
    // view in the row, the dot's middle is 3.75 - 2.5 = 1.25 points below the row's centre.
    qo::activate(dot->heightAnchor().constraintEqualToConstant(7.5));

    auto* link = qo::makeBorderlessButton<qo::Button>(title);
    link->setFont(NSFont::systemFontOfSize(12, NSFontWeightRegular));
    link->setTitleColor(textColor());
    qo::setHandler(*link, this, [handler](WelcomeBottomView& view) { (view.*handler).fire(); });
    return {dot, link};
}

void WelcomeBottomView::setupUI()
{
    NSGridView& grid = gridView();
    grid.setYPlacement(NSGridCellPlacement::center);
    grid.setColumnSpacing(9);
    grid.setRowSpacing(8);
    grid.addRowWithViews(makeLinkRow(L10n::Welcome::Link::releaseNotes(), &WelcomeBottomView::onReleaseNotes));
    grid.addRowWithViews(makeLinkRow(L10n::Welcome::Link::feedback(), &WelcomeBottomView::onFeedback));
    // A new grid has no columns, so this has to follow the rows that create column 0. It indents
    // the dots from the heading.
    grid.columnAtIndex(0)->setLeadingPadding(10);

    // The label must exist before its holder can release it; the grid was already made at the top.
    headerLabel();
    qo::add(stackView(), headerLabel_.release(), gridView_.release());
    stackView_.addTo(*this);
}

void WelcomeBottomView::setupLayout() { qo::activate(qo::LayoutConstraintPin().edges({&stackView()})); }

}  // namespace ondrix
