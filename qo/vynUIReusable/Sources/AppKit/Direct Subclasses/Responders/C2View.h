#pragma once
// A ladder view that reports its appearance, and its bounds and frame changes when asked. The appearance
// handler fires, then `setupAppearance` runs, once at set-up and again at every change of the effective
// appearance. The bounds and frame notifications are observed only while a callback is set on
// `onBoundsDidChange` or `onFrameDidChange`; both callbacks receive the bounds.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1View.h"
#include "vynUIReusable/AppKit/Ladder/ObservationHandlers.h"

#include "vynTypes/EventHandler.h"
#include "vynUI/SystemAppearance.h"

namespace qo {

class C2View : public WithGeometryHandlers<C1View, CGRect> {
public:
    using WithGeometryHandlers::WithGeometryHandlers;

    EventHandler<SystemAppearance> onAppearanceDidChanged;

    void viewDidChangeEffectiveAppearance() override;

protected:
    // Binds the observation handlers, runs the four hooks, then tells the appearance.
    void setup() override;
    virtual void setupAppearance(SystemAppearance) {}

    // Makes storing and clearing a bounds or frame callback switch its observation on and off.
    virtual void bindObservationHandlers() { bindGeometryHandlers(); }

private:
    void tellAppearance();
};

}  // namespace qo
