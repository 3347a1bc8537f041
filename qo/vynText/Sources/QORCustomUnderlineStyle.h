#pragma once
// The underline style that the custom underline layout manager draws itself.

#include "Foundation/NSRange.h"

namespace qo {

struct QORCustomUnderlineStyle {
    // Round dots along the bottom of the line; text carries exactly this style and an underline colour.
    static constexpr NSInteger dotted = 17;
};

}  // namespace qo
