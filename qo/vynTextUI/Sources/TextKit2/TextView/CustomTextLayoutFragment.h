#pragma once
// A layout fragment that lays a rounded, translucent green band behind its text.

#include "CoreGraphics/CGColor.h"
#include "TextKit/NSTextLayoutFragment.h"

#include <optional>

namespace qo {

class CustomTextLayoutFragment : public NSTextLayoutFragment {
public:
    using NSTextLayoutFragment::NSTextLayoutFragment;

    // Green at alpha 0.2, made on first use.
    const CGColor& fillColor() const;

    // The band covers the fragment's frame less half a point at the top and bottom, placed at the context's
    // origin whatever the point; the text follows at the point.
    void drawAtPoint(CGPoint point, CGContext& context) const override;

private:
    mutable std::optional<CGColor> fillColor_;
};

} // namespace qo
