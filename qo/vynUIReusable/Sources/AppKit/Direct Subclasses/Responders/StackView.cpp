/*
 * Runs the base set-up, then switches to constraint-based layout.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"

namespace qo {

void StackView::setup()
{
    C0StackView::setup();
    setTranslatesAutoresizingMaskIntoConstraints(false);
}

}  // namespace qo
