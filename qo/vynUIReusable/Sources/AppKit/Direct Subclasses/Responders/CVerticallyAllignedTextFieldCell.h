#pragma once
// A text field cell that centres its text vertically in the drawing rectangle.

#include "AppKitQt/NSCell.h"

namespace qo {

class CVerticallyAllignedTextFieldCell : public NSTextFieldCell {
public:
    using NSTextFieldCell::NSTextFieldCell;

    // The superclass's rectangle, narrowed to the text's height rounded to whole points and centred in it;
    // unchanged when the text is as high as it or higher.
    CGRect drawingRectForBounds(const CGRect& rect) const override;
};

}  // namespace qo
