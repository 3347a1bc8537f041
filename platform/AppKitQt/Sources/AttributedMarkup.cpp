/*
 * Walks an attributed string run by run and writes each run as a styled HTML span, all inside an
 * outer span that sets how white space behaves. Positions count UTF-16 units, as in QString, so a
 * run's text is cut straight from the string's units.
 */
#include "AppKitQt/AttributedMarkup.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtTextFormats.h"

#include <QStringList>

#include <algorithm>
#include <utility>

QString attributedMarkup(const NSAttributedString& string, const NSFont& defaultFont, bool wraps,
                         const ColorResolver& resolve)
{
    QString markup = wraps ? "<span style=\"white-space:pre-wrap\">" : "<span style=\"white-space:pre\">";
    for (NSInteger location = 0; location < string.length();) {
        NSRange range{location, 1};
        const auto& attributes = string.attributesAtIndex(location, &range);
        QStringList style;
        const Any* fontValue = attributes.find(NSFontAttributeName);
        NSFont font = fontValue && fontValue->is<NSFont>() ? *fontValue->as<NSFont>() : defaultFont;
        QFont qfont = toQFont(font);
        // HTML escaping leaves a single quote as it is, and one in the family name would end the
        // quoted CSS value.
        style << QString("font-family:'%1'").arg(qfont.family().toHtmlEscaped().replace('\'', ' '))
              << QString("font-size:%1px").arg(qfont.pixelSize()) << QString("font-weight:%1").arg(int(qfont.weight()));
        for (auto [key, property] : {std::pair{&NSForegroundColorAttributeName, "color"},
                                     std::pair{&NSBackgroundColorAttributeName, "background-color"}}) {
            const Any* value = attributes.find(*key);
            auto color = value ? value->as<NSColor::Ptr>() : std::nullopt;
            // The resolver is also asked with null when the run has no such colour, so it decides
            // whether a default is written.
            if (auto resolved = resolve(color ? *color : nullptr))
                style << QString("%1:%2").arg(property, resolved->name());
        }
        if (underlineStyleAttribute(attributes) != NSUnderlineStyleNone) style << "text-decoration:underline";
        // A run reaching past the end is cut: {4, 10} in a string of 9 units gives a length of 5.
        NSRange clipped{range.location, std::min(range.location + range.length, string.length()) - range.location};
        const auto& units = string.string().utf16();
        QString text = QString::fromUtf16(units.data() + clipped.location, qsizetype(clipped.length));
        // Escaping comes first; the other way round the line break tags would show as text.
        markup += QString("<span style=\"%1\">%2</span>").arg(style.join(';'), text.toHtmlEscaped().replace('\n', "<br/>"));
        // Moves on by at least one unit, so that an empty range cannot loop forever.
        location = std::max(range.location + range.length, location + 1);
    }
    return markup + "</span>";
}

bool hasSeveralRuns(const NSAttributedString& string)
{
    if (string.length() == 0) return false;
    NSRange range{0, 1};
    string.attributesAtIndex(0, &range);
    return range.location + range.length < string.length();
}
