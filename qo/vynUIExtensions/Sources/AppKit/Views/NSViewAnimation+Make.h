#pragma once
// View animations of one view: an effect (fade in or out), or a frame to end at.

#include "AppKitQt/NSViewAnimation.h"
#include "CoreGraphics/CGGeometry.h"

#include <memory>
#include <string>

class NSView;

namespace qo {

std::shared_ptr<NSViewAnimation> makeViewAnimation(NSView& view, const std::string& effect);
std::shared_ptr<NSViewAnimation> makeViewAnimation(NSView& view, const CGRect& endFrame);

}  // namespace qo
