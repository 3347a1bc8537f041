/*
 * Answers with the light or dark colour for an appearance, and derives alpha variants and one
 * cached dynamic colour from the pair.
 */
#include "vynUI/DynamicColor.h"

#include "vynGraphics/NSColor+Dynamic.h"

namespace qo {

// Members are initialized in the order the class declares them, so mLight copies the pointer
// before mDark moves it away.
DynamicColor::DynamicColor(std::shared_ptr<NSColor> color) : mLight(color), mDark(std::move(color)), mIsSingleComponent(true) {}

DynamicColor::DynamicColor(std::shared_ptr<NSColor> light, std::shared_ptr<NSColor> dark)
    : mLight(std::move(light)), mDark(std::move(dark)), mIsSingleComponent(false) {}

std::shared_ptr<NSColor> DynamicColor::dynamic() const {
    // The first result is kept, so later calls return the same object.
    if (mDynamic) return mDynamic;
    if (mIsSingleComponent) {
        mDynamic = mLight;
    } else {
        // The qualifier is needed because the member function of the same name hides the free one.
        mDynamic = qo::dynamic(mLight, mDark);
    }
    return mDynamic;
}

std::shared_ptr<NSColor> DynamicColor::colorFor(SystemAppearance appearance) const {
    return appearance.isDark() ? mDark : mLight;
}

std::shared_ptr<DynamicColor> DynamicColor::withAlphaComponent(CGFloat alpha) const {
    // Using the one-colour constructor keeps the result marked as single; the pair constructor
    // would lose that.
    if (mIsSingleComponent) return std::make_shared<DynamicColor>(mLight->colorWithAlphaComponent(alpha));
    return std::make_shared<DynamicColor>(mLight->colorWithAlphaComponent(alpha), mDark->colorWithAlphaComponent(alpha));
}

}  // namespace qo
