/*
 * Puts the shared widths, arrows and colours on a tab strip that the caller already owns.
 */
#include "OndrixAppUI/Preview/TabStripStyle.h"

#include "OndrixAppUI/Preview/TabBarArrowView.h"

#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynUIReusable/AppKit/Custom/TabBar/TabBarViewBase.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

namespace ondrix {

void TabStripStyle::apply(qo::TabBarViewBase& bar)
{
    bar.setMinimumItemWidth(minimumTabWidth);
    bar.setMaximumItemWidth(maximumTabWidth);
    // New arrows are made for each strip, since a view can have only one superview; true makes the
    // left one.
    bar.setLeadingSupplementaryView(qo::make<TabBarArrowView>(true));
    bar.setTrailingSupplementaryView(qo::make<TabBarArrowView>(false));
    bar.setSeparatorColor(AppColor::separator());
    bar.setBackgroundColor(AppColor::tabBarBackground().dynamic());
}

}  // namespace ondrix
