#pragma once
// Qt rich text of an attributed string: each run a span with its font, colours and underline, every text
// escaped, so that only the attributes, never the characters, make markup.

#include "AppKit/NSColor.h"
#include "AppKit/NSFont.h"
#include "Foundation/NSAttributedString.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

using ColorResolver = std::function<std::optional<QColor>(const NSColor::Ptr&)>;

// Runs without a font take `font`; `wraps` lets white space break lines; colours are resolved for the view
// that shows the text.
QString attributedMarkup(const NSAttributedString& string, const NSFont& font, bool wraps,
                         const ColorResolver& resolve);
// Whether the string is more than one run, so that plain text in one font would lose some of it.
bool hasSeveralRuns(const NSAttributedString& string);
