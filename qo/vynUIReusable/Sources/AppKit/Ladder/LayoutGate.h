#pragma once
// A controller that sends `setupLayoutDefaults` after every layout pass of its view until the view first
// appears, and never after.

#include "vynTypes/DispatchOnce.h"

namespace qo {

template <class Controller>
class WithLayoutGate : public Controller {
public:
    using Controller::Controller;

    void viewDidLayout() override
    {
        Controller::viewDidLayout();
        layoutUntil.perform([this] { setupLayoutDefaults(); });
    }
    void viewDidAppear() override
    {
        Controller::viewDidAppear();
        layoutUntil.fulfill();
    }

protected:
    virtual void setupLayoutDefaults() {}

    DispatchUntil layoutUntil;
};

}  // namespace qo
