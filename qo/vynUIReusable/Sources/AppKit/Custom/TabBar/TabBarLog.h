#pragma once
// The tab bar's log, "ui" at verbose level, made on first use, and the text of sizes, rectangles and index
// paths in its lines.

#include "vynRuntime/Logger.h"

#include "CoreGraphics/CGGeometry.h"
#include "Foundation/NSIndexPath.h"

#include <string>

namespace qo::tab_bar_detail {

Logger& log();

std::string text(const CGSize& size);
std::string text(const CGRect& rect);
std::string text(const NSIndexPath& indexPath);

}  // namespace qo::tab_bar_detail
