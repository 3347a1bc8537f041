#pragma once
// The split view of the split view controllers: the split-view ladder, filling its whole bounds with a
// background colour when it has one, below what the platform draws. Made with `make`.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2SplitView.h"

namespace qo {

class SplitView : public C2SplitView {
public:
    SplitView() = default;

    // Null by default.
    const NSColor::Ptr& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(NSColor::Ptr color);

    void drawRect(const CGRect& dirtyRect) override;

protected:
    // The ladder's set-up, then constraint-based layout.
    void setup() override;

private:
    NSColor::Ptr backgroundColor_;
};

}  // namespace qo
