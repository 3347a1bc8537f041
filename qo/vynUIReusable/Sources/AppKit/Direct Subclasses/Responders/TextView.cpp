/*
 * Connects a text view's notifications and appearance changes to its event handlers. `setup` binds
 * the handlers before the set-up sequence runs; the observe methods then start or stop each
 * notification observer. Appearance is reported once at the end of `setup` and again at each
 * change.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TextView.h"

#include "vynUIReusable/AppKit/Ladder/ObservationHandlers.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

void TextView::setup()
{
    setTranslatesAutoresizingMaskIntoConstraints(false);
    bindObservationHandlers();
    WithSetupSequence::setup();
    tellAppearance();
}

void TextView::viewDidChangeEffectiveAppearance()
{
    WithSetupSequence::viewDidChangeEffectiveAppearance();
    tellAppearance();
}

void TextView::tellAppearance()
{
    SystemAppearance appearance = systemAppearance(*this);
    // Outside callbacks hear the appearance before the view's own `setupAppearance` hook runs.
    onAppearanceDidChanged.fire(appearance);
    setupAppearance(appearance);
}

void TextView::bindObservationHandlers()
{
    ladder_detail::bindObservation(*this, onTextDidChange, &TextView::observeTextChanges);
    ladder_detail::bindObservation(*this, onBoundsDidChange, &TextView::observeBoundsChanges);
}

void TextView::observeTextChanges(bool observes)
{
    // The old observer goes first, so switching on twice still leaves one observer and one event
    // per change.
    textDidChangeObserver_.reset();
    if (!observes) return;
    textDidChangeObserver_ = ladder_detail::observePosted<TextView>(
        *this, NSTextDidChangeNotification, [](TextView& view) { view.onTextDidChange.fire(view.string().utf8()); });
}

void TextView::observeBoundsChanges(bool observes)
{
    // A view posts bounds notifications only while this flag is on, so it follows the observer
    // both ways.
    setPostsBoundsChangedNotifications(observes);
    boundsChangeObserver_.reset();
    if (!observes) return;
    boundsChangeObserver_ = ladder_detail::observePosted<TextView>(
        *this, NSViewBoundsDidChangeNotification, [](TextView& view) { view.onBoundsDidChange.fire(view.bounds()); });
}

}  // namespace qo
