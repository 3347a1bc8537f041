#pragma once
// The paragraph settings of attributed text. Paragraph styles are shared as attribute values; only the
// mutable form changes.

#include "CoreGraphics/CGGeometry.h"

class NSParagraphStyle {
public:
    virtual ~NSParagraphStyle() = default;

    CGFloat lineSpacing() const { return mLineSpacing; }
    CGFloat paragraphSpacing() const { return mParagraphSpacing; }

    friend bool operator==(const NSParagraphStyle&, const NSParagraphStyle&) = default;

protected:
    CGFloat mLineSpacing = 0;
    CGFloat mParagraphSpacing = 0;
};

class NSMutableParagraphStyle : public NSParagraphStyle {
public:
    NSMutableParagraphStyle() = default;
    // Every setting copied from the style.
    explicit NSMutableParagraphStyle(const NSParagraphStyle& style) : NSParagraphStyle(style) {}

    void setLineSpacing(CGFloat spacing) { mLineSpacing = spacing; }
    void setParagraphSpacing(CGFloat spacing) { mParagraphSpacing = spacing; }
};
