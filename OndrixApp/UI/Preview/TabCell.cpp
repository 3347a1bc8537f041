/*
 * Gives a tab's title label its fixed look on first use and switches its font with the selection.
 */
#include "OndrixAppUI/Preview/TabCell.h"

#include "vynTypography/FontFactory.h"

#include "AppKit/NSColor.h"

namespace ondrix {

NSFont TitledTabView::selectedFont() { return qo::FontFactory::semibold(std::nullopt, 10); }

NSFont TitledTabView::regularFont() { return qo::FontFactory::regular(std::nullopt, 10.5); }

qo::Label& TitledTabView::titleLabel()
{
    return titleLabel_.get([] {
        auto label = std::make_unique<qo::Label>();
        qo::usingAutoLayout(*label);
        label->setMaximumNumberOfLines(1);
        label->setTextColor(NSColor::labelColor());
        label->setAlignment(NSTextAlignment::center);
        label->setLineBreakMode(NSLineBreakMode::byTruncatingTail);
        // The regular font matches the unselected state in which a tab starts.
        label->setFont(regularFont());
        // The title leaves its clicks to the tab: a selectable title took them, selecting its words instead.
        label->setSelectable(false);
        return label;
    });
}

void TitledTabView::setSelected(bool selected)
{
    isSelected_ = selected;
    // Makes the label if it does not exist yet, so a tab may be selected before its title is
    // placed.
    titleLabel().setFont(selected ? selectedFont() : regularFont());
}

}  // namespace ondrix
