/*
 * Hands the current system appearance to the hook from two places, each time after the base class
 * has done its work.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2ScrollView.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

void C2ScrollView::setup()
{
    C1ScrollView::setup();
    setupAppearance(systemAppearance(*this));
}

void C2ScrollView::viewDidChangeEffectiveAppearance()
{
    C1ScrollView::viewDidChangeEffectiveAppearance();
    setupAppearance(systemAppearance(*this));
}

}  // namespace qo
