#pragma once
// The view controller every screen derives from. Its root view's appearance handler sends the controller's
// `setupAppearance`, so that at every change the controller hears the appearance before the root view's own
// `setupAppearance` runs; binding replaces any callback stored on that handler before.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1ViewController.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"

namespace qo {

class ViewController : public C1ViewController<View> {
public:
    ViewController() = default;
    explicit ViewController(std::unique_ptr<View> view) : C1ViewController(std::move(view)) {}

    // Then `onViewDidAppear` with true, at every appearance.
    void viewDidAppear() override;

protected:
    // Binds the root view's appearance handler, runs the four hooks, then tells the appearance.
    void setup() override;
    virtual void setupAppearance(SystemAppearance) {}
    virtual void onViewDidAppear(bool /*isAnimated*/) {}
};

}  // namespace qo
