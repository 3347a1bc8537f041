#pragma once
// A pop-up button whose items each stand for a value: the selection reads and writes as a value, and choosing
// an item fires `onSelected` with its value.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/PopUpButton.h"

#include "vynTypes/EventHandler.h"

#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qo {

template <class T>
class GenericPopUpButton : public PopUpButton {
public:
    struct Entry {
        std::string title;
        T value;
    };

    using PopUpButton::PopUpButton;

    EventHandler<T> onSelected;

    // The selected item's value; none when nothing is selected or the item holds no value of the type.
    std::optional<T> selectedValue() const
    {
        std::shared_ptr<NSMenuItem> item = selectedItem();
        if (!item) return std::nullopt;
        if (const T* value = std::any_cast<T>(&item->representedObject())) return *value;
        return std::nullopt;
    }
    // Selects the first item holding the value; none, or a value no item holds, selects nothing.
    void setSelectedValue(const std::optional<T>& value)
    {
        std::shared_ptr<NSMenuItem> found;
        if (value)
            for (const auto& item : itemArray())
                if (const T* held = std::any_cast<T>(&item->representedObject()); held && *held == *value) {
                    found = item;
                    break;
                }
        selectItem(found);
    }

    void addItems(const std::vector<Entry>& entries)
    {
        for (const Entry& entry : entries) addItem(entry.title, entry.value);
    }
    void addItem(const std::string& title, const T& value)
    {
        auto item = PopUpButton::addItem(title, [weakButton = NSWeakReference<GenericPopUpButton>(this), value] {
            if (GenericPopUpButton* button = weakButton.get()) button->onSelected.fire(value);
        });
        if (item) item->setRepresentedObject(value);
    }
    using PopUpButton::addItem;
};

}  // namespace qo
