#pragma once
// What the platform's grabs are read against; the grabs themselves are saved by TestSupportGui/Grabs.h.

#include "AppKitQt/NSView.h"

// A plain view painted white, for grabs to be read against.
inline NSView* whiteBackground(const CGRect& frame)
{
    auto* view = new NSView(frame);
    view->setWantsLayer(true);
    view->layer()->setBackgroundColor(CGColor::sRGB(1, 1, 1, 1));
    return view;
}
