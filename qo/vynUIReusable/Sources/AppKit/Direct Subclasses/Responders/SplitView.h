#pragma once
// The split view of the split view controllers: it reports its appearance, and fills its whole bounds with
// a background colour when it has one, below what the platform draws.

#include "AppKitQt/NSSplitView.h"
#include "vynTypes/EventHandler.h"
#include "vynUI/SystemAppearance.h"

namespace qo {

class SplitView : public NSSplitView {
public:
    SplitView();

    // Fires at every change of the effective appearance.
    EventHandler<SystemAppearance> onAppearanceDidChanged;

    // Null by default.
    const NSColor::Ptr& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(NSColor::Ptr color);

    void drawRect(const CGRect& dirtyRect) override;
    void viewDidChangeEffectiveAppearance() override;

private:
    NSColor::Ptr backgroundColor_;
};

}  // namespace qo
