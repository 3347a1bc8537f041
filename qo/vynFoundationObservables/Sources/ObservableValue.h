#pragma once

#include "vynFoundationObservables/ModifyThroughCopy.h"
#include "vynFoundationObservables/NotificationsBasedObservableProperty.h"

namespace qo {

// A value holder over a notifications-based observable property; observers
// subscribe on observable().
template <class Value>
class ObservableValue {
public:
    explicit ObservableValue(Value value = Value()) : observable_(std::move(value)) {}

    const Value& value() const { return observable_.value(); }
    void setValue(Value value) { observable_.setValue(std::move(value)); }

    // Changes a copy and assigns it back, also when the change throws.
    template <class Modify>
    void modifyValue(Modify&& modify)
    {
        detail::modifyThroughCopy(observable_.value(), std::forward<Modify>(modify), [this](Value value) { observable_.setValue(std::move(value)); });
    }

    NotificationsBasedObservableProperty<Value>& observable() { return observable_; }

private:
    NotificationsBasedObservableProperty<Value> observable_;
};

} // namespace qo
