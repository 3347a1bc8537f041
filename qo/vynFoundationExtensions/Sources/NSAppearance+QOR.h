#pragma once
// The library's additions to appearances.

#include "AppKit/NSAppearance.h"

namespace qo {

// True when the appearance's own name is dark aqua, vibrant dark, or one of their two high-contrast forms.
bool qor_isDark(const NSAppearance& appearance);

}  // namespace qo
