#pragma once
// Controls and window settings the application's small windows share.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"

#include "AppKitQt/NSWindow.h"

#include <memory>
#include <string>

namespace ondrix {

// Moves to the active space, joins a full-screen window as auxiliary, never tiles.
inline constexpr unsigned auxiliaryWindowBehavior = NSWindow::CollectionBehavior::moveToActiveSpace |
                                                    NSWindow::CollectionBehavior::fullScreenAuxiliary |
                                                    NSWindow::CollectionBehavior::fullScreenDisallowsTiling;

std::unique_ptr<qo::Button> borderedButton(std::string title);
// A small spinner, hidden while stopped.
std::unique_ptr<qo::ProgressIndicator> smallSpinner();

}  // namespace ondrix
