#pragma once
// Measuring attributed text. The UI layer installs a measurer over its text layout; without one, sizes are
// estimated from the fonts' point sizes.

#include "CoreGraphics/CGGeometry.h"
#include "Foundation/NSAttributedString.h"

#include <memory>

enum class NSStringDrawingOptions : unsigned {
    none = 0,
    // Lay out from the line fragment's origin, so that the height counts every line.
    usesLineFragmentOrigin = 1 << 0,
};

class NSTextMeasurer {
public:
    virtual ~NSTextMeasurer() = default;

    // The rectangle the text takes when laid out within the size.
    virtual CGRect boundingRect(const NSAttributedString& string, CGSize size, NSStringDrawingOptions options) const = 0;

    // The installed measurer, or the built-in estimate.
    static std::shared_ptr<NSTextMeasurer> shared();
    // Installs a measurer; null restores the built-in one.
    static void setShared(std::shared_ptr<NSTextMeasurer> measurer);
};

// boundingRectWithSize:options:context: without a context, through the installed measurer.
CGRect boundingRectWithSize(const NSAttributedString& string, CGSize size, NSStringDrawingOptions options);
// sizeWithAttributes: the size of the string on one line per paragraph, unwrapped.
CGSize sizeWithAttributes(const NSString& string, const NSAttributedString::Attributes& attributes);
