/*
 * Defines the members of the mouse button set, their reflection and the font size list.
 */
#include "vynUIExtensions/AppKit/Controls/NSClickGestureRecognizer+Buttons.h"

namespace qo {

// One bit each, so that a union keeps them apart: primary with other is 1 | 4 = 5.
const SMouseButtonType SMouseButtonType::primary(1);
const SMouseButtonType SMouseButtonType::secondary(2);
const SMouseButtonType SMouseButtonType::other(4);

Mirror SMouseButtonType::customMirror() const
{
    return Mirror("SMouseButtonType",
                  {{"primary", (rawValue_ & 1) != 0}, {"secondary", (rawValue_ & 2) != 0}, {"other", (rawValue_ & 4) != 0}});
}

std::vector<CGFloat> standardFontSizes()
{
    static const std::vector<CGFloat> sizes{9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 114, 288};
    return sizes;
}

}  // namespace qo
