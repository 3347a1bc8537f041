#pragma once
// What the cells of the application's tab strips share: their content fills the cell, and a cell measures its
// content on one view of the content's class made for measuring alone, as wide as the content needs in the
// wider of its selected and unselected looks, so that selecting a tab never changes its width.
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Make.h"

#include "CoreGraphics/CGGeometry.h"

#include <algorithm>

namespace ondrix {

// Adds the content over the whole cell, held there by constraints rather than by its autoresizing mask: the
// strip places its cells itself during its layout passes, and a mask translated against a cell frame that the
// same pass then replaces would leave the content out of place.
template <class Held>
void fillCell(NSView& cell, Held& content)
{
    auto& view = content.addTo(cell);
    qo::usingAutoLayout(view);
    qo::activate(qo::LayoutConstraintPin().edges({&view}));
}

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
