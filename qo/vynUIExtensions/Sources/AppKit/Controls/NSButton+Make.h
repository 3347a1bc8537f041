#pragma once
// Buttons, pop-up buttons and progress indicators in one expression. Factories make the class named
// (NSButton, NSProgressIndicator unless given), with no target and no action.

#include "AppKitQt/NSButton.h"
#include "AppKitQt/NSPopUpButton.h"
#include "AppKitQt/NSProgressIndicator.h"

#include <memory>
#include <string>

namespace qo {

template <class Button = NSButton>
Button* makeButton(std::string title, bool isBordered)
{
    auto* button = NSButton::buttonWithTitle<Button>(std::move(title), nullptr, std::nullopt);
    button->setBordered(isBordered);
    return button;
}
// Bordered first, so that the button is sized as bordered; it ends borderless.
template <class Button = NSButton>
Button* makeBorderlessButton(std::string title)
{
    auto* button = NSButton::buttonWithTitle<Button>(std::move(title), nullptr, std::nullopt);
    button->setBordered(true);
    button->setBordered(false);
    return button;
}
template <class Button = NSButton>
Button* makeButton(std::shared_ptr<NSImage> image, bool isBordered)
{
    auto* button = NSButton::buttonWithImage<Button>(std::move(image), nullptr, std::nullopt);
    button->setBordered(isBordered);
    return button;
}
template <class Button = NSButton>
Button* makeButton(std::shared_ptr<NSImage> image, std::shared_ptr<NSImage> alternateImage)
{
    auto* button = NSButton::buttonWithImage<Button>(std::move(image), nullptr, std::nullopt);
    button->setAlternateImage(std::move(alternateImage));
    return button;
}
template <class Button = NSButton>
Button* makeCheckbox(std::string title)
{
    return NSButton::checkboxWithTitle<Button>(std::move(title), nullptr, std::nullopt);
}

// Adds the item, then answers the one the pop-up finds by that title.
std::shared_ptr<NSMenuItem> addItem(NSPopUpButton& popUp, const std::string& title);

template <class Indicator = NSProgressIndicator>
Indicator* makeProgressIndicator(NSProgressIndicator::Style style, NSControlSize controlSize)
{
    auto* indicator = new Indicator();
    indicator->setStyle(style);
    indicator->setControlSize(controlSize);
    return indicator;
}
inline void startAnimation(NSProgressIndicator& indicator) { indicator.startAnimation(nullptr); }
inline void stopAnimation(NSProgressIndicator& indicator) { indicator.stopAnimation(nullptr); }

}  // namespace qo
