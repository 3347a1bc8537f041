/*
 * Places a tab's title label inside the tab and constrains it.
 */
#include "OndrixAppUI/Preview/FileTabBarTabView.h"

#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"

namespace ondrix {

void FileTabBarTabView::setupUI()
{
    titleLabel();
    titleLabel_.addTo(*this);
}

void FileTabBarTabView::setupLayout()
{
    using qo::LayoutConstraint;
    qo::Views label{&titleLabel()};
    // Fixed margins of 8 points make the tab's fitting width the title's width plus 16.
    qo::activate(LayoutConstraint::constraintsForEachVisualFormat("|-8-[*]-8-|", 0, {}, label));
    // Centring mirrors this minimum, leaving at least 4 points below as well.
    qo::activate(LayoutConstraint::constraintsForEachVisualFormat("V:|-(>=4)-[*]", 0, {}, label));
    qo::activate(qo::LayoutConstraintCenter().vertically(label));
}

}  // namespace ondrix
