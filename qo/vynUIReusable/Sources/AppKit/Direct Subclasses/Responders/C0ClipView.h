#pragma once
// A clip view whose flipping can be forced; with nothing stored it is flipped as its document view is.

#include "AppKitQt/NSClipView.h"

#include <optional>

namespace qo {

class C0ClipView : public NSClipView {
public:
    using NSClipView::NSClipView;

    bool isFlipped() const override { return mIsFlipped ? *mIsFlipped : NSClipView::isFlipped(); }
    // None falls back to the platform's value.
    void setFlipped(std::optional<bool> flipped) { mIsFlipped = flipped; }

protected:
    std::optional<bool> mIsFlipped;
};

}  // namespace qo
