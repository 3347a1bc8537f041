#pragma once
// A text range as an object, for the offset conversions.

#include "TextKit/NSTextRange.h"

namespace qo {

class CNSTextRange {
public:
    explicit CNSTextRange(NSTextRange textRange) : textRange(textRange) {}

    const NSTextRange textRange;
};

}  // namespace qo
