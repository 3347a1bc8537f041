#include "AppKitQt/AppearancePalette.h"

#include "AppKit/NSColor.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace {

// Set on a widget while it holds a palette given for a dark appearance, and on a pop-up whose owner gives it one.
constexpr const char* darkPaletteProperty = "ondrixDarkPalette";
constexpr const char* ownedPopUpProperty = "ondrixPopUpAppearanceOwned";

// The system colour as the appearance draws it, opaque; the fallback for a colour without a Core Graphics form.
QColor colorIn(const std::shared_ptr<NSAppearance>& appearance, NSColor::Ptr (*color)(), QColor fallback)
{
    appearance->performAsCurrentDrawingAppearance([&] {
        if (auto resolved = color()->cgColor()) fallback = toQColor(*resolved);
    });
    fallback.setAlpha(255);
    return fallback;
}

QColor windowBackground(const std::shared_ptr<NSAppearance>& appearance)
{
    return colorIn(appearance, &NSColor::windowBackgroundColor, QColor(0x32, 0x32, 0x32));
}

// The colour that much of the way from `from` to `to`.
QColor mixed(const QColor& from, const QColor& to, double share)
{
    auto channel = [share](int a, int b) { return int(a + (b - a) * share + 0.5); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

QPalette darkPalette(const std::shared_ptr<NSAppearance>& appearance)
{
    const QColor background = windowBackground(appearance);
    // The style lightens the button colour again for a face; white titles stand out from it by 5:1 and more.
    QPalette palette(background.lighter(160), background);
    const QColor text = colorIn(appearance, &NSColor::textColor, Qt::white);
    palette.setColor(QPalette::Base, colorIn(appearance, &NSColor::textBackgroundColor, background.darker(160)));
    palette.setColor(QPalette::AlternateBase, background);
    palette.setColor(QPalette::Highlight, colorIn(appearance, &NSColor::selectedContentBackgroundColor, QColor(0, 88, 208)));
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::Link, colorIn(appearance, &NSColor::linkColor, QColor(65, 156, 255)));
    palette.setColor(QPalette::LinkVisited, palette.color(QPalette::Link));
    // Dimmed texts (a placeholder, a disabled control's title) lie a little more than halfway from the window to
    // the text: plainly weaker than the text, and still 4:1 and more against the window, a field and a disabled
    // face.
    const QColor dimmed = mixed(background, text, 0.6);
    palette.setColor(QPalette::PlaceholderText, dimmed);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, role, dimmed);
    // A disabled button's face is flatter than an enabled one's, between it and the window, so that its dimmed
    // title still reads on it; Qt's dark default put a mid grey title on a mid grey face.
    palette.setColor(QPalette::Disabled, QPalette::Button, background.lighter(115));
    return palette;
}

} // namespace

bool isDarkAppearance(const std::shared_ptr<NSAppearance>& appearance)
{
    return appearance && appearance->bestMatchFromAppearancesWithNames(
                             {NSAppearanceName(NSAppearanceNameAqua), NSAppearanceName(NSAppearanceNameDarkAqua)}) ==
                             NSAppearanceName(NSAppearanceNameDarkAqua);
}

QPalette paletteForAppearance(const std::shared_ptr<NSAppearance>& appearance, const QWidget* widget)
{
    if (!isDarkAppearance(appearance)) return QApplication::palette(widget);
    return darkPalette(appearance);
}

QPalette indicatorPaletteForAppearance(const std::shared_ptr<NSAppearance>& appearance, const QWidget* widget)
{
    QPalette palette = paletteForAppearance(appearance, widget);
    if (!isDarkAppearance(appearance)) return palette;
    const QColor background = windowBackground(appearance);
    // The style draws the edge of the box or circle from the window colour, a step darker (about two thirds of
    // its value), which on a dark window leaves no edge. A check box or radio button fills no background of its
    // own, so its window colour is free to be light enough that the edge is a mid grey that stands out from the
    // window; the box inside is a step lighter than the window, under a mark in the light text colour.
    const QColor edge = background.lighter(280);
    palette.setColor(QPalette::Window, edge.lighter(150));
    palette.setColor(QPalette::Base, background.lighter(135));
    return palette;
}

QPalette menuPaletteForAppearance(const std::shared_ptr<NSAppearance>& appearance, const QWidget* widget)
{
    QPalette palette = paletteForAppearance(appearance, widget);
    if (!isDarkAppearance(appearance)) return palette;
    // The style fills a menu's panel from the base colour, a little lighter, and a drop-down list's rows from the
    // window colour: both a step above the window.
    const QColor panel = windowBackground(appearance).lighter(125);
    palette.setColor(QPalette::Base, panel);
    palette.setColor(QPalette::Window, panel);
    // The style etches a disabled item's title with the light colour below it, which on a dark panel blurs it.
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    return palette;
}

namespace {

void takePalette(QWidget& widget, const std::shared_ptr<NSAppearance>& appearance, QPalette (*palette)(const std::shared_ptr<NSAppearance>&, const QWidget*))
{
    if (isDarkAppearance(appearance)) {
        const QPalette wanted = palette(appearance, &widget);
        if (!widget.property(darkPaletteProperty).toBool() || widget.palette() != wanted) widget.setPalette(wanted);
        widget.setProperty(darkPaletteProperty, true);
    } else if (widget.property(darkPaletteProperty).toBool()) {
        widget.setPalette(QPalette());
        widget.setProperty(darkPaletteProperty, false);
    }
}

} // namespace

void takeAppearancePalette(QWidget& widget, const std::shared_ptr<NSAppearance>& appearance)
{
    takePalette(widget, appearance, &paletteForAppearance);
}

void takePopUpAppearance(QWidget& popUp, const std::shared_ptr<NSAppearance>& appearance)
{
    takePalette(popUp, appearance, &menuPaletteForAppearance);
    // A drop-down list draws its rows as menu items from its own palette over the menus' one, so that a
    // palette it only inherits from the pop-up draws them light: it is given its own.
    for (QAbstractItemView* list : popUp.findChildren<QAbstractItemView*>()) takePalette(*list, appearance, &menuPaletteForAppearance);
}

std::shared_ptr<NSAppearance> appearanceOfPopUp(const QWidget& popUp)
{
    for (const QWidget* widget = popUp.parentWidget(); widget; widget = widget->parentWidget())
        if (auto* view = dynamic_cast<const NSView*>(widget)) return view->effectiveAppearance();
    return NSApplication::shared().effectiveAppearance();
}

void setPopUpAppearanceOwned(QWidget& popUp) { popUp.setProperty(ownedPopUpProperty, true); }

bool isPopUpAppearanceOwned(const QWidget& popUp) { return popUp.property(ownedPopUpProperty).toBool(); }
