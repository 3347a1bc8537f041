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
    ladder_detail::observeBoundsChanges<C2View>(*this, observes, boundsChangeObserver_,
                                                [](C2View& view) { view.onBoundsDidChange.fire(view.bounds()); });
}

void C2View::observeFrameChanges(bool observes)
{
    ladder_detail::observeFrameChanges<C2View>(*this, observes, frameChangeObserver_,
                                               [](C2View& view) { view.onFrameDidChange.fire(view.bounds()); });
}

}  // namespace qo
