/*
 * Binds observation before the hooks, so callbacks they store take effect, then reports the
 * appearance, read afresh for the handler and for the hook after it.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2View.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

void C2View::setup()
{
    bindObservationHandlers();
    WithGeometryHandlers::setup();
    tellAppearance();
}

void C2View::viewDidChangeEffectiveAppearance()
{
    WithGeometryHandlers::viewDidChangeEffectiveAppearance();
    tellAppearance();
}

void C2View::tellAppearance()
{
    onAppearanceDidChanged.fire(systemAppearance(*this));
    setupAppearance(systemAppearance(*this));
}

}  // namespace qo
