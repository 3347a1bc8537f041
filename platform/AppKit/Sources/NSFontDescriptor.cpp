/*
 * Copies the attributes and replaces only the size, leaving the original descriptor unchanged.
 */
#include "AppKit/NSFontDescriptor.h"

NSFontDescriptor NSFontDescriptor::fontDescriptorWithSize(CGFloat size) const {
    auto attributes = mAttributes;
    attributes.size = size;
    return NSFontDescriptor(std::move(attributes));
}
