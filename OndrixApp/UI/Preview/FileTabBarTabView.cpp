#include "OndrixAppUI/Preview/FileTabBarTabView.h"

#include "vynTypography/FontFactory.h"
#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "AppKit/NSColor.h"

namespace ondrix {

NSFont FileTabBarTabView::selectedFont() { return qo::FontFactory::semibold(std::nullopt, 10); }

NSFont FileTabBarTabView::regularFont() { return qo::FontFactory::regular(std::nullopt, 10.5); }

qo::Label& FileTabBarTabView::titleLabel()
{
    return titleLabel_.get([] {
        auto label = std::make_unique<qo::Label>();
        qo::usingAutoLayout(*label);
        return label;
    });
}

void FileTabBarTabView::setSelected(bool selected)
{
    isSelected_ = selected;
    titleLabel().setFont(selected ? selectedFont() : regularFont());
}

void FileTabBarTabView::setupUI()
{
    qo::Label& label = titleLabel();
    titleLabel_.addTo(*this);
    label.setMaximumNumberOfLines(1);
    label.setTextColor(NSColor::labelColor());
    label.setAlignment(NSTextAlignment::center);
    label.setLineBreakMode(NSLineBreakMode::byTruncatingTail);
    label.setFont(regularFont());
}

void FileTabBarTabView::setupLayout()
{
    using qo::LayoutConstraint;
    qo::Views label{&titleLabel()};
    qo::activate(LayoutConstraint::constraintsForEachVisualFormat("|-8-[*]-8-|", 0, {}, label));
    qo::activate(LayoutConstraint::constraintsForEachVisualFormat("V:|-(>=4)-[*]", 0, {}, label));
    qo::activate(qo::LayoutConstraintCenter().vertically(label));
}

}  // namespace ondrix
