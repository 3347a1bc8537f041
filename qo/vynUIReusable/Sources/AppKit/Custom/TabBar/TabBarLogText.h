#pragma once
// The text of sizes, rectangles and index paths in the tab bar's log lines.

#include "CoreGraphics/CGGeometry.h"
#include "Foundation/NSIndexPath.h"

#include <string>

namespace qo::tab_bar_detail {

std::string text(const CGSize& size);
std::string text(const CGRect& rect);
std::string text(const NSIndexPath& indexPath);

}  // namespace qo::tab_bar_detail
