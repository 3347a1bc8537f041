/*
 * Reports the unselected state through the virtual `setSelected` after the base set-up.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableRowItemView.h"

namespace qo {

void TableRowItemView::setup()
{
    View::setup();
    setSelected(false);
}

}  // namespace qo
