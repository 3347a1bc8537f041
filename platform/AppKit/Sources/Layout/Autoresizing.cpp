/*
 * Expresses a view's leading margin and length as linear functions of the container's length. The
 * two axis functions work out the far margin, turn the mask into flags and leave the rule to
 * autoresizedAxis. The far margin is not returned, since it is whatever the other two leave.
 */
#include "AppKit/Layout/Autoresizing.h"

#include "AppKit/Layout/LayoutView.h"

#include <cmath>

// With parts 10, 30, 60 and only the first fixed, the length gets ratio 30/90 and constant -10/3:
// 30 in a container of 100, 60 in one of 190.
AutoresizedAxis autoresizedAxis(const double parts[3], const bool flexible[3])
{
    int flexibleCount = 0;
    double fixedSum = 0, flexibleSum = 0;
    for (int i = 0; i < 3; ++i) {
        if (flexible[i]) {
            ++flexibleCount;
            flexibleSum += parts[i];
        } else {
            fixedSum += parts[i];
        }
    }
    // A flexible part takes its share of what the fixed parts leave of the container.
    AutoresizedValue values[2];
    for (int i = 0; i < 2; ++i) {
        if (!flexible[i]) {
            values[i] = {parts[i], 0};
            continue;
        }
        // Reached only for a flexible part, so flexibleCount is at least 1. Margins of 20 and -20
        // cancel out and would otherwise divide by zero.
        double ratio = std::fabs(flexibleSum) > 1e-12 ? parts[i] / flexibleSum : 1.0 / flexibleCount;
        values[i] = {-fixedSum * ratio, ratio};
    }
    return {values[0], values[1]};
}

AutoresizedAxis autoresizedHorizontalAxis(const CGRect& frame, const CGSize& container, unsigned mask)
{
    using Mask = LayoutView::AutoresizingMask;
    const double parts[3] = {frame.origin.x, frame.size.width, container.width - frame.origin.x - frame.size.width};
    const bool flexible[3] = {(mask & Mask::minXMargin) != 0, (mask & Mask::width) != 0,
                              (mask & Mask::maxXMargin) != 0};
    return autoresizedAxis(parts, flexible);
}

AutoresizedAxis autoresizedVerticalAxis(const CGRect& frame, const CGSize& container, unsigned mask)
{
    using Mask = LayoutView::AutoresizingMask;
    const double parts[3] = {frame.origin.y, frame.size.height,
                             container.height - frame.origin.y - frame.size.height};
    const bool flexible[3] = {(mask & Mask::minYMargin) != 0, (mask & Mask::height) != 0,
                              (mask & Mask::maxYMargin) != 0};
    return autoresizedAxis(parts, flexible);
}
