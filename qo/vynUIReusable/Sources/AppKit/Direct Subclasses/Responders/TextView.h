#pragma once
// A text view laid out with Auto Layout that runs the ladder's set-up hooks and reports its text, bounds and
// appearance changes. The text and bounds notifications are observed only while a callback is set on
// `onTextDidChange` or `onBoundsDidChange`; the appearance handler fires, then `setupAppearance` runs, once at
// set-up and again at every change of the effective appearance.

#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "vynFoundationObservables/NotificationObserver.h"
#include "vynTypes/EventHandler.h"
#include "vynUI/SystemAppearance.h"

#include "AppKitQt/NSTextView.h"

#include <memory>
#include <string>

namespace qo {

class TextView : public WithSetupSequence<NSTextView> {
public:
    using WithSetupSequence::WithSetupSequence;

    EventHandler<std::string> onTextDidChange;
    EventHandler<CGRect> onBoundsDidChange;
    EventHandler<SystemAppearance> onAppearanceDidChanged;

    // Null while no callback is set.
    const NotificationObserver* textDidChangeObserver() const { return textDidChangeObserver_.get(); }
    const NotificationObserver* boundsChangeObserver() const { return boundsChangeObserver_.get(); }

    void viewDidChangeEffectiveAppearance() override;

protected:
    // Auto Layout, the observation handlers bound, the four hooks, then the appearance told.
    void setup() override;
    virtual void setupAppearance(SystemAppearance) {}

    // Makes storing and clearing a text or bounds callback switch its observation on and off.
    virtual void bindObservationHandlers();
    // Each call drops the current observer; true starts a fresh one.
    virtual void observeTextChanges(bool observes);
    // Also switches the view's bounds-change notifications on or off.
    virtual void observeBoundsChanges(bool observes);

private:
    void tellAppearance();

    std::unique_ptr<NotificationObserver> textDidChangeObserver_;
    std::unique_ptr<NotificationObserver> boundsChangeObserver_;
};

}  // namespace qo
