#pragma once
// How a tab strip's cells measure their content: on one view of the cell's content class made for measuring
// alone, as wide as the content needs in the wider of its selected and unselected looks, so that selecting a
// tab never changes its width.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Make.h"

#include "CoreGraphics/CGGeometry.h"

#include <algorithm>

namespace ondrix {

// Made on first use and never shown; it lives until the process ends, since a widget may not be destroyed
// after the application object.
template <class TabView>
TabView& sizingTabView()
{
    static TabView* const view = qo::make<TabView>().release();
    return *view;
}

// The larger of the view's fitting widths unselected and selected; the view is left selected.
template <class TabView>
CGFloat widerFittingWidth(TabView& view)
{
    view.setSelected(false);
    const CGFloat unselected = view.fittingSize().width;
    view.setSelected(true);
    return std::max(unselected, view.fittingSize().width);
}

}  // namespace ondrix
