#pragma once
// The base of the system's window classes.

#include "AppKitQt/NSWindow.h"

namespace qo {

class Window : public NSWindow {
public:
    Window(const CGRect& contentRect, unsigned styleMask, BackingStoreType backing, bool defer)
        : NSWindow(contentRect, styleMask, backing, defer)
    {
    }
};

}  // namespace qo
