/*
 * Passes each layout on to the document view.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ScrollView.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

void ScrollView::setup()
{
    C2ScrollView::setup();
    setTranslatesAutoresizingMaskIntoConstraints(false);
}

void ScrollView::layout()
{
    // Marked before the base class lays out, so that pass finds the document pending.
    if (NSView* document = documentView()) qo::setNeedsLayout(*document);
    C2ScrollView::layout();
}

}  // namespace qo
