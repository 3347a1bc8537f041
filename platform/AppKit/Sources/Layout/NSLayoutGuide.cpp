/*
 * Describes a guide by its identifier, or by the inherited description.
 */
#include "AppKit/Layout/NSLayoutGuide.h"

std::string NSLayoutGuide::layoutDescription() const {
    if (!identifier_.empty()) return "guide '" + identifier_ + "'";
    return LayoutItem::layoutDescription();
}
