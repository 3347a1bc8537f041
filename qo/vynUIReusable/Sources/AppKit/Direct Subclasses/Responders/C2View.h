#pragma once
// A ladder view that reports its appearance, and its bounds and frame changes when asked. The appearance
// handler fires, then `setupAppearance` runs, once at set-up and again at every change of the effective
// appearance. The bounds and frame notifications are observed only while a callback is set on
// `onBoundsDidChange` or `onFrameDidChange`; both callbacks receive the bounds.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1View.h"

#include "vynFoundationObservables/NotificationObserver.h"
#include "vynTypes/EventHandler.h"
#include "vynUI/SystemAppearance.h"

#include <memory>

namespace qo {

class C2View : public C1View {
public:
    using C1View::C1View;

    EventHandler<SystemAppearance> onAppearanceDidChanged;
    EventHandler<CGRect> onBoundsDidChange;
    EventHandler<CGRect> onFrameDidChange;

    // Null while no callback is set.
    const NotificationObserver* boundsChangeObserver() const { return boundsChangeObserver_.get(); }
    const NotificationObserver* frameChangeObserver() const { return frameChangeObserver_.get(); }

    void viewDidChangeEffectiveAppearance() override;

protected:
    // Binds the observation handlers, runs the four hooks, then tells the appearance.
    void setup() override;
    virtual void setupAppearance(SystemAppearance) {}

    // Makes storing and clearing a bounds or frame callback switch its observation on and off.
    virtual void bindObservationHandlers();
    // Each call drops the current observer; true starts a fresh one.
    virtual void observeBoundsChanges(bool observes);
    virtual void observeFrameChanges(bool observes);

private:
    void tellAppearance();

    std::unique_ptr<NotificationObserver> boundsChangeObserver_;
    std::unique_ptr<NotificationObserver> frameChangeObserver_;
};

}  // namespace qo
