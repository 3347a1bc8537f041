#pragma once
// The attribute names that text drawing understands.

#include "Foundation/NSAttributedString.h"

inline const NSAttributedString::Key NSFontAttributeName = "NSFont";
inline const NSAttributedString::Key NSForegroundColorAttributeName = "NSColor";
inline const NSAttributedString::Key NSBackgroundColorAttributeName = "NSBackgroundColor";
inline const NSAttributedString::Key NSParagraphStyleAttributeName = "NSParagraphStyle";
inline const NSAttributedString::Key NSUnderlineStyleAttributeName = "NSUnderline";
inline const NSAttributedString::Key NSUnderlineColorAttributeName = "NSUnderlineColor";
// A string shown as the tool tip of the text it covers in a text view.
inline const NSAttributedString::Key NSToolTipAttributeName = "NSToolTip";

// Underline style numbers: a style in the low byte, a pattern in the next.
enum NSUnderlineStyle : long {
    NSUnderlineStyleNone = 0x00,
    NSUnderlineStyleSingle = 0x01,
    NSUnderlineStyleThick = 0x02,
    NSUnderlineStyleDouble = 0x09,
    NSUnderlineStylePatternDot = 0x0100,
    NSUnderlineStylePatternDash = 0x0200,
    NSUnderlineStylePatternDashDot = 0x0300,
    NSUnderlineStylePatternDashDotDot = 0x0400,
};
