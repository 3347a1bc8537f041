#pragma once
// A pair of colours, one for light and one for dark appearances, that can become one platform colour
// resolved at drawing time. Used on the main thread.

#include "AppKit/NSColor.h"
#include "vynUI/SystemAppearance.h"

#include <memory>

namespace qo {

class DynamicColor {
public:
    // One colour for every appearance.
    explicit DynamicColor(std::shared_ptr<NSColor> color);
    DynamicColor(std::shared_ptr<NSColor> light, std::shared_ptr<NSColor> dark);
    virtual ~DynamicColor() = default;

    const std::shared_ptr<NSColor>& light() const { return mLight; }
    const std::shared_ptr<NSColor>& dark() const { return mDark; }
    bool isSingleComponent() const { return mIsSingleComponent; }

    // The colour to draw with, made on the first read and kept: the colour itself for a single colour,
    // otherwise a dynamic colour answering `dark` under dark appearances (qor_isDark) and `light` otherwise.
    std::shared_ptr<NSColor> dynamic() const;

    virtual std::shared_ptr<NSColor> colorFor(SystemAppearance appearance) const;
    // A new value with the alpha applied to its colour or to both colours.
    virtual std::shared_ptr<DynamicColor> withAlphaComponent(CGFloat alpha) const;

private:
    std::shared_ptr<NSColor> mLight;
    std::shared_ptr<NSColor> mDark;
    mutable std::shared_ptr<NSColor> mDynamic;
    bool mIsSingleComponent;
};

}  // namespace qo
