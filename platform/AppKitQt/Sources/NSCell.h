#pragma once
// Cells: what a control shows and how it draws it. A control keeps its value, font and alignment in its cell;
// the cell tells the control when they change, so that the control's Qt widget follows.

#include "AppKit/NSColor.h"
#include "AppKit/NSFont.h"
#include "AppKit/NSParagraphStyle.h"
#include "Foundation/Any.h"
#include "Foundation/Badge.h"
#include "Foundation/NSAttributedString.h"

#include <optional>
#include <string>

class NSControl;
class NSView;

enum class NSControlSize { regular = 0, small = 1, mini = 2, large = 3 };

using NSControlStateValue = long;
inline constexpr NSControlStateValue NSControlStateValueMixed = -1;
inline constexpr NSControlStateValue NSControlStateValueOff = 0;
inline constexpr NSControlStateValue NSControlStateValueOn = 1;

class NSCell : public NSObject {
public:
    NSCell() = default;
    explicit NSCell(std::string text) : value_(std::move(text)) {}

    // A string, a number or nothing; an attributed value reads as its text.
    Any objectValue() const;
    void setObjectValue(Any value);
    // Strings as they are, whole numbers without a fraction, other numbers as the shortest exact text.
    std::string stringValue() const { return attributedValue_ ? attributedValue_->string().utf8() : stringForObjectValue(value_); }
    static std::string stringForObjectValue(const Any& value);
    void setStringValue(std::string value) { setObjectValue(Any(std::move(value))); }
    // The value as it is drawn: an attributed value as it was set, any other with the cell's font, text colour
    // and alignment.
    virtual NSAttributedString attributedStringValue() const;
    void setAttributedStringValue(NSAttributedString value);

    // The system font at the size of the control size unless set.
    NSFont font() const;
    void setFont(std::optional<NSFont> font);
    NSTextAlignment alignment() const { return alignment_; }
    void setAlignment(NSTextAlignment alignment);
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode mode);
    NSControlSize controlSize() const { return controlSize_; }
    void setControlSize(NSControlSize size);

    // The control that shows the cell; set when a control takes it.
    NSControl* controlView() const { return control_; }
    // For the control that takes the cell, or lets it go (null).
    void setControlView(Badge<NSControl>, NSControl* control) { control_ = control; }

    // The part of the bounds that the content is drawn in.
    virtual CGRect drawingRectForBounds(const CGRect& rect) const { return rect; }
    // Draws the cell into the current graphics context, in the view's (flipped) bounds coordinates: the
    // frame, then the interior.
    virtual void drawWithFrame(const CGRect& cellFrame, NSView& controlView);
    virtual void drawInteriorWithFrame(const CGRect& cellFrame, NSView& controlView);

protected:
    // Tells the control to show the change.
    void changed();
    // The colour plain values are drawn in.
    virtual NSColor::Ptr textColorForDrawing() const { return NSColor::labelColor(); }

private:
    Any value_;
    std::optional<NSAttributedString> attributedValue_;
    std::optional<NSFont> font_;
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::byWordWrapping;
    NSControlSize controlSize_ = NSControlSize::regular;
    NSControl* control_ = nullptr;
};

class NSActionCell : public NSCell {
public:
    using NSCell::NSCell;
};

class NSButtonCell : public NSActionCell {
public:
    using NSActionCell::NSActionCell;

    // Painted behind the button; none paints nothing.
    const NSColor::Ptr& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(NSColor::Ptr color);

    void drawWithFrame(const CGRect& cellFrame, NSView& controlView) override;

private:
    NSColor::Ptr backgroundColor_;
};

class NSTextFieldCell : public NSActionCell {
public:
    using NSActionCell::NSActionCell;

    // The text colour unless the value's attributes give one; none draws in the label colour.
    const NSColor::Ptr& textColor() const { return textColor_; }
    void setTextColor(NSColor::Ptr color);
    const NSColor::Ptr& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(NSColor::Ptr color);
    bool drawsBackground() const { return drawsBackground_; }
    void setDrawsBackground(bool draws);
    bool isBezeled() const { return bezeled_; }
    void setBezeled(bool bezeled);
    const std::optional<std::string>& placeholderString() const { return placeholder_; }
    void setPlaceholderString(std::optional<std::string> placeholder);
    // 0 for no limit.
    long maximumNumberOfLines() const { return maximumNumberOfLines_; }
    void setMaximumNumberOfLines(long lines);

    // Whether the text wraps onto more lines, as a wrapping line-break mode and a line limit other than one allow.
    bool wraps() const;
    // The text that fits one line of the width in the cell's line-break mode: truncated with an ellipsis at
    // the tail, head or middle, or whole (clipped or wrapped when drawn).
    NSAttributedString fittedString(const NSAttributedString& string, CGFloat width) const;
    // What is drawn in a drawing rectangle of the width: the value (or else the placeholder), fitted.
    NSAttributedString displayedStringForWidth(CGFloat width) const;

    // The size that shows the whole text with the cell's insets, wrapped within the bounds' width when it wraps.
    CGSize cellSizeForBounds(const CGRect& bounds) const;
    // Inside the bezel for a bezeled cell; two points in from the sides otherwise.
    CGRect drawingRectForBounds(const CGRect& rect) const override;
    // The background when it draws one, then the value, or the placeholder in the placeholder colour.
    void drawWithFrame(const CGRect& cellFrame, NSView& controlView) override;
    void drawInteriorWithFrame(const CGRect& cellFrame, NSView& controlView) override;

protected:
    NSColor::Ptr textColorForDrawing() const override { return textColor_ ? textColor_ : NSColor::labelColor(); }
    // The value as it shows; a secure cell hides it.
    virtual NSAttributedString attributedStringForDrawing() const { return attributedStringValue(); }

private:
    NSColor::Ptr textColor_;
    NSColor::Ptr backgroundColor_;
    bool drawsBackground_ = false;
    bool bezeled_ = false;
    std::optional<std::string> placeholder_;
    long maximumNumberOfLines_ = 0;
};

// Shows its value as bullets.
class NSSecureTextFieldCell : public NSTextFieldCell {
public:
    using NSTextFieldCell::NSTextFieldCell;

protected:
    NSAttributedString attributedStringForDrawing() const override;
};
