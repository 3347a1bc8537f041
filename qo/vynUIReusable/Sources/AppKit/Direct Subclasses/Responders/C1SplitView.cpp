/*
 * Reads the appearance once per report, so the handler and the hook that runs after it receive the
 * same value, at set-up and at later changes.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1SplitView.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

void C1SplitView::setup()
{
    C0SplitView::setup();
    tellAppearance();
}

void C1SplitView::viewDidChangeEffectiveAppearance()
{
    C0SplitView::viewDidChangeEffectiveAppearance();
    tellAppearance();
}

void C1SplitView::tellAppearance()
{
    SystemAppearance appearance = systemAppearance(*this);
    onAppearanceDidChanged.fire(appearance);
    setupAppearance(appearance);
}

}  // namespace qo
