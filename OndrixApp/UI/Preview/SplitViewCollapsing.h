#pragma once
// How the document split view asks a pane to keep its width while it collapses, and to let it go again once
// the pane has expanded.

namespace ondrix {

class SplitViewCollapsing {
public:
    virtual ~SplitViewCollapsing() = default;
    virtual void prepareForCollapse() = 0;
    virtual void restoreAfterExpand() = 0;
};

}  // namespace ondrix
