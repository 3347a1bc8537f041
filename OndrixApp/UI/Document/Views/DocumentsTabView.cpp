/*
 * Applies the shared strip style after the base class's own set-up.
 */
#include "OndrixAppUI/Document/Views/DocumentsTabView.h"

#include "OndrixAppUI/Preview/TabStripStyle.h"

namespace ondrix {

void DocumentsTabView::setupUI()
{
    TabBarView::setupUI();
    TabStripStyle::apply(*this);
}

}  // namespace ondrix
