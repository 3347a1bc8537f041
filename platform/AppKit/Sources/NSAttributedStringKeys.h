#pragma once
// The attribute names that text drawing understands.

#include "Foundation/NSAttributedString.h"

inline const NSAttributedString::Key NSFontAttributeName = "NSFont";
inline const NSAttributedString::Key NSForegroundColorAttributeName = "NSColor";
inline const NSAttributedString::Key NSBackgroundColorAttributeName = "NSBackgroundColor";
inline const NSAttributedString::Key NSParagraphStyleAttributeName = "NSParagraphStyle";
inline const NSAttributedString::Key NSUnderlineStyleAttributeName = "NSUnderline";
inline const NSAttributedString::Key NSUnderlineColorAttributeName = "NSUnderlineColor";
