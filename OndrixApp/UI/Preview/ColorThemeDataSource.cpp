/*
 * Answers a source-code view's questions about font, metrics and colours by asking the theme at
 * every call, so nothing is cached here.
 */
#include "OndrixAppUI/Preview/ColorThemeDataSource.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSStringDrawing.h"

namespace ondrix {

using ViewColor = qo::ColorTheme::ViewColor;

CGSize ColorThemeDataSource::symbolSize() const
{
    // One digit stands for the symbol size; with a proportional font other characters may differ.
    return sizeWithAttributes(NSString("8"), {{NSFontAttributeName, font()}});
}

NSColor::Ptr ColorThemeDataSource::textColor() const { return theme_->color(ViewColor::textForeground).dynamic(); }

NSFont ColorThemeDataSource::font() const { return theme_->font(); }

NSColor::Ptr ColorThemeDataSource::backgroundColor() const { return theme_->color(ViewColor::textBackground).dynamic(); }

NSColor::Ptr ColorThemeDataSource::insertionPointColor() const
{
    return theme_->color(ViewColor::textInsertionPoint).dynamic();
}

NSAttributedString::Attributes ColorThemeDataSource::selectedTextAttributes() const
{
    // With no foreground entry, selected text keeps its own colours.
    return {{NSBackgroundColorAttributeName, theme_->color(ViewColor::selectedTextBackground).dynamic()}};
}

}  // namespace ondrix
