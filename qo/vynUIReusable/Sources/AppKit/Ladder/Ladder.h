#pragma once
// How the ladders' views and controllers are made, set up, held and laid out.
//
// Made: a ladder view or window controller is never constructed alone but by `qo::make<T>(...)` (Make.h),
// which constructs it with every field at its default and then runs `setup()` once through the virtual table,
// so that the most-derived override runs; outside release builds, a ladder view added to a superview without
// `make` stops the process. `makeView` takes any view class, a ladder one through `make`.
// Set up: `setup()` sends the four hooks `setupUI`, `setupLayout`, `setupHandlers`, `setupDefaults` in this
// order (WithSetupSequence.h over SetupHooks.h). View controllers send them from `viewDidLoad` instead; the
// tab and generic controllers add `setupDataSource` after `setupLayout` (WithDataSourceSetup.h).
// Held: a view made on first use is held by its owner until a superview takes it and watched after that
// (HeldView.h); a view that joins and leaves superviews by itself is owned by whoever holds it at the time
// (StandaloneViewHolder.h).
// Laid out: a controller's layout gate sends `setupLayoutDefaults` after every layout pass until the view
// first appears, and never after (LayoutGate.h). Views that report bounds and frame changes observe them
// only while a callback is set (ObservationHandlers.h).

#include "vynUIReusable/AppKit/Ladder/HeldView.h"
#include "vynUIReusable/AppKit/Ladder/LayoutGate.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"
#include "vynUIReusable/AppKit/Ladder/ObservationHandlers.h"
#include "vynUIReusable/AppKit/Ladder/SetupHooks.h"
#include "vynUIReusable/AppKit/Ladder/StandaloneViewHolder.h"
#include "vynUIReusable/AppKit/Ladder/WithDataSourceSetup.h"
#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"
