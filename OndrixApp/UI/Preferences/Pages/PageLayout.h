#pragma once
// What the preference pages share in building their grids and labels.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"

#include "AppKitQt/NSGridView.h"
#include "CoreGraphics/NSGeometry.h"

#include <memory>
#include <string>

namespace ondrix::pages {

// A grid laid out with Auto Layout.
std::unique_ptr<NSGridView> makeGrid();
// A label reading the text and a colon.
std::unique_ptr<qo::Label> titleLabel(const std::string& text);
// Pins the view to its superview's edges with the insets.
void pin(NSView& view, const NSEdgeInsets& insets);
// The page may not be narrower than the width, at priority 500.
void requireMinimumWidth(qo::View& page, CGFloat width);
// The colour of the pages' explanations.
NSColor::Ptr infoColor();

}  // namespace ondrix::pages
