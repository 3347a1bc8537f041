#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2View.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ObservationHandlers.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

void C2View::setup()
{
    bindObservationHandlers();
    C1View::setup();
    tellAppearance();
}

void C2View::viewDidChangeEffectiveAppearance()
{
    C1View::viewDidChangeEffectiveAppearance();
    tellAppearance();
}

void C2View::tellAppearance()
{
    onAppearanceDidChanged.fire(systemAppearance(*this));
    setupAppearance(systemAppearance(*this));
}

void C2View::bindObservationHandlers()
{
    ladder_detail::bindObservation(*this, onBoundsDidChange, &C2View::observeBoundsChanges);
    ladder_detail::bindObservation(*this, onFrameDidChange, &C2View::observeFrameChanges);
}

void C2View::observeBoundsChanges(bool observes)
{
    auto deliver = [](C2View& view) { view.onBoundsDidChange.fire(view.bounds()); };
    ladder_detail::observeGeometryChanges<C2View>(*this, ladder_detail::Geometry::bounds, observes,
                                                  boundsChangeObserver_, deliver);
}

void C2View::observeFrameChanges(bool observes)
{
    auto deliver = [](C2View& view) { view.onFrameDidChange.fire(view.bounds()); };
    ladder_detail::observeGeometryChanges<C2View>(*this, ladder_detail::Geometry::frame, observes,
                                                  frameChangeObserver_, deliver);
}

}  // namespace qo
