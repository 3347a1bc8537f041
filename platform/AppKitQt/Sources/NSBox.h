#pragma once
// A box: a content view inside a frame, a Qt group box with the title above its border for the primary
// type, or the box's own fill and border for the custom type. The content view sits inside the frame, inset
// by the margins, and follows the box's size; the box owns it.

#include "AppKit/NSColor.h"
#include "AppKitQt/NSView.h"

#include <string>

class QGroupBox;

enum class NSBoxType : long { primary = 0, custom = 4 };
enum class NSTitlePosition : long { noTitle = 0, atTop = 2 };

class NSBox : public NSView {
public:
    explicit NSBox(const CGRect& frame = CGRect());
    ~NSBox() override;

    // A plain view made with the box; setting another destroys the one before. Null leaves the box empty.
    NSView* contentView() const { return contentView_; }
    void setContentView(NSView* view);
    // Between the frame and the content view on each side; 5 × 5 by default.
    CGSize contentViewMargins() const { return margins_; }
    void setContentViewMargins(const CGSize& margins);

    // "Title" by default; shown by a primary box.
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    NSTitlePosition titlePosition() const { return titlePosition_; }
    void setTitlePosition(NSTitlePosition position);
    NSBoxType boxType() const { return boxType_; }
    void setBoxType(NSBoxType type);
    // Drawn by a custom box: the fill (clear by default) and a border of the width (1) in the colour (none).
    const NSColor::Ptr& fillColor() const { return fillColor_; }
    void setFillColor(NSColor::Ptr color);
    const NSColor::Ptr& borderColor() const { return borderColor_; }
    void setBorderColor(NSColor::Ptr color);
    CGFloat borderWidth() const { return borderWidth_; }
    void setBorderWidth(CGFloat width);

    // Where the content view goes, in the box's bounds.
    CGRect contentRect() const;
    // Moves the content view's subviews to its origin and sizes it to enclose them, then sizes the box around
    // it, wide enough for the title.
    void sizeToFit();

    void setFrameSize(const CGSize& size) override;
    void drawRect(const CGRect& dirtyRect) override;

private:
    // The box's bounds less its frame and title, before the margins.
    CGRect interiorRect() const;
    bool showsFrame() const { return boxType_ == NSBoxType::primary; }
    void refreshFrame();
    void tile();

    NSView* contentView_ = nullptr;
    CGSize margins_{5, 5};
    std::string title_ = "Title";
    NSTitlePosition titlePosition_ = NSTitlePosition::atTop;
    NSBoxType boxType_ = NSBoxType::primary;
    NSColor::Ptr fillColor_;
    NSColor::Ptr borderColor_;
    CGFloat borderWidth_ = 1;
    QGroupBox* frame_ = nullptr;
};
