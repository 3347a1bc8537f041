#pragma once
// An image view: draws its image scaled and aligned within its bounds. A template image is drawn in the
// content tint colour, or in the label colour without one.

#include "AppKitQt/NSControl.h"

#include <memory>

class NSColor;
class NSImage;

enum class NSImageAlignment : long {
    center = 0,
    top = 1,
    topLeft = 2,
    topRight = 3,
    left = 4,
    bottom = 5,
    bottomLeft = 6,
    bottomRight = 7,
    right = 8,
};

enum class NSImageScaling : long {
    proportionallyDown = 0,
    axesIndependently = 1,
    none = 2,
    proportionallyUpOrDown = 3,
};

class NSImageView : public NSControl {
public:
    explicit NSImageView(const CGRect& frame = CGRect());

    // A view of the image's size showing it, not editable; the caller owns it until it is added to a view.
    static NSImageView* imageViewWithImage(std::shared_ptr<NSImage> image);

    const std::shared_ptr<NSImage>& image() const { return image_; }
    void setImage(std::shared_ptr<NSImage> image);
    NSImageAlignment imageAlignment() const { return alignment_; }
    void setImageAlignment(NSImageAlignment alignment);
    NSImageScaling imageScaling() const { return scaling_; }
    void setImageScaling(NSImageScaling scaling);
    const std::shared_ptr<NSColor>& contentTintColor() const { return tint_; }
    void setContentTintColor(std::shared_ptr<NSColor> color);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    // Where the image is drawn within a rectangle of the bounds; empty without an image.
    CGRect imageRectForBounds(const CGRect& rect) const;

    // The image's size; none without an image.
    CGSize intrinsicContentSize() const override;
    void drawRect(const CGRect& dirtyRect) override;

private:
    std::shared_ptr<NSImage> image_;
    NSImageAlignment alignment_ = NSImageAlignment::center;
    NSImageScaling scaling_ = NSImageScaling::proportionallyDown;
    std::shared_ptr<NSColor> tint_;
    bool editable_ = false;
};
