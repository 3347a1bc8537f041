#pragma once
// A ladder scroll view with the appearance hook: `setupAppearance` runs once at set-up, after the four
// hooks, and again at every change of the effective appearance.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1ScrollView.h"

#include "vynUI/SystemAppearance.h"

namespace qo {

class C2ScrollView : public C1ScrollView {
public:
    using C1ScrollView::C1ScrollView;

    void viewDidChangeEffectiveAppearance() override;

protected:
    void setup() override;
    virtual void setupAppearance(SystemAppearance) {}
};

}  // namespace qo
