#pragma once
// Text attributes as Qt character formats, for everything in this layer that lays text out.

#include "AppKit/NSFont.h"
#include "AppKit/NSParagraphStyle.h"
#include "Foundation/NSAttributedString.h"

#include <QColor>
#include <QList>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <optional>

std::optional<QColor> colorAttribute(const NSAttributedString::Attributes& attributes, const NSAttributedString::Key& key);
NSFont fontAttribute(const NSAttributedString::Attributes& attributes, const NSFont& fallback);
std::shared_ptr<NSParagraphStyle> paragraphStyleAttribute(const NSAttributedString::Attributes& attributes);
// The underline style number; 0 for none.
long underlineStyleAttribute(const NSAttributedString::Attributes& attributes);

// One Qt format range for each attribute run of the string, made by `format` from the run's attributes and range.
using FormatMaker = std::function<QTextCharFormat(const NSAttributedString::Attributes& attributes, NSRange range)>;
QList<QTextLayout::FormatRange> formatRanges(const NSAttributedString& string, const FormatMaker& format);
