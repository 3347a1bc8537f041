#pragma once

#include "Foundation/NSNotification.h"

// Posted on the default centre by the application layer when the
// application becomes active and just before it does.
inline const NSNotificationName NSApplicationDidBecomeActiveNotification = "NSApplicationDidBecomeActiveNotification";
inline const NSNotificationName NSApplicationWillBecomeActiveNotification = "NSApplicationWillBecomeActiveNotification";
