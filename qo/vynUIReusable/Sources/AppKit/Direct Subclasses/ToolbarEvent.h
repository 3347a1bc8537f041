#pragma once
// The cases of one enumeration as the items of a toolbar: each case names its item identifier, its labels,
// and an image or a view.

#include "AppKitQt/NSToolbarItem.h"
#include "AppKitQt/NSView.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qo {

// `allCases()` lists the cases in a fixed order. `view()` makes a view for one item; it is asked only when
// the case has no image.
template <class T>
concept ToolbarEvent = std::copy_constructible<T> && requires(const T& event) {
    { T::allCases() };
    { event.identifier() } -> std::convertible_to<NSToolbarItemIdentifier>;
    { event.label() } -> std::convertible_to<std::string>;
    { event.view() } -> std::convertible_to<std::unique_ptr<NSView>>;
    { event.image() } -> std::convertible_to<std::shared_ptr<NSImage>>;
    { event.paletteLabel() } -> std::convertible_to<std::string>;
};

// The first case, in the order of all cases, whose identifier is the given one.
template <ToolbarEvent T>
std::optional<T> toolbarEvent(const NSToolbarItemIdentifier& identifier)
{
    for (const T& event : T::allCases())
        if (event.identifier() == identifier) return event;
    return std::nullopt;
}

// The identifier of every case, in the order of all cases.
template <ToolbarEvent T>
std::vector<NSToolbarItemIdentifier> allIdentifiers()
{
    std::vector<NSToolbarItemIdentifier> identifiers;
    for (const T& event : T::allCases()) identifiers.push_back(event.identifier());
    return identifiers;
}

}  // namespace qo
