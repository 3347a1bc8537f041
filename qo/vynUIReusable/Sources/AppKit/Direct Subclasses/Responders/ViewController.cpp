/*
 * Passes the root view's appearance changes and the controller's own appearing on to overridable
 * methods.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"

namespace qo {

void ViewController::setup()
{
    øview().onAppearanceDidChanged.setCallback(
        [weakController = NSWeakReference<ViewController>(this)](const SystemAppearance& appearance) {
            // The handler belongs to the view, which may outlive the controller.
            if (ViewController* controller = weakController.get()) controller->setupAppearance(appearance);
        });
    C1ViewController::setup();
    // Told last, so overrides find what the hooks created.
    setupAppearance(systemAppearance(øview()));
}

void ViewController::viewDidAppear()
{
    C1ViewController::viewDidAppear();
    onViewDidAppear(true);
}

}  // namespace qo
