#pragma once
// A ladder split view that reports its appearance: the handler fires, then `setupAppearance` runs, once at
// set-up after the four hooks and again at every change of the effective appearance.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0SplitView.h"

#include "vynTypes/EventHandler.h"
#include "vynUI/SystemAppearance.h"

namespace qo {

class C1SplitView : public C0SplitView {
public:
    using C0SplitView::C0SplitView;

    EventHandler<SystemAppearance> onAppearanceDidChanged;

    void viewDidChangeEffectiveAppearance() override;

protected:
    void setup() override;
    virtual void setupAppearance(SystemAppearance) {}

private:
    void tellAppearance();
};

}  // namespace qo
