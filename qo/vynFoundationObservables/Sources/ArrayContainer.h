/*
 * Wraps a vector whose append and remove first change the elements and then notify the observers.
 * An event carries a kind and an index but not the element, so after a removal the removed value
 * can no longer be read from the list.
 */
#pragma once

#include "vynFoundationObservables/ObserversContainer.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace qo {

// A list that reports the position of every element added or removed.
// Single-threaded.
template <class Element>
class ArrayContainer {
public:
    struct Event {
        enum class Kind { added, removed };
        Kind kind;
        std::ptrdiff_t index;

        static Event added(std::ptrdiff_t index) { return {Kind::added, index}; }
        static Event removed(std::ptrdiff_t index) { return {Kind::removed, index}; }
        friend bool operator==(const Event&, const Event&) = default;
    };

    // Elements given at construction produce no events.
    explicit ArrayContainer(std::vector<Element> elements = {}) : elements_(std::move(elements)) {}
    ArrayContainer(std::initializer_list<Element> elements) : elements_(elements) {}

    bool isEmpty() const { return elements_.empty(); }
    std::ptrdiff_t count() const { return static_cast<std::ptrdiff_t>(elements_.size()); }
    // Access is checked: at() throws std::out_of_range, also for a negative index, which the cast
    // turns into a huge one.
    const Element& operator[](std::ptrdiff_t index) const { return elements_.at(static_cast<std::size_t>(index)); }

    void append(Element element)
    {
        // The old count is the new element's position: appending to three elements reports index
        // 3.
        auto index = count();
        elements_.push_back(std::move(element));
        observers_.notify(Event::added(index));
    }

    // An index outside the list changes nothing and reports nothing.
    void remove(std::ptrdiff_t index)
    {
        if (index < 0 || index >= count())
            return;
        elements_.erase(elements_.begin() + index);
        observers_.notify(Event::removed(index));
    }

    // On an empty list this passes -1, which remove() ignores.
    void removeLast() { remove(count() - 1); }

    std::shared_ptr<Disposable> observe(std::optional<DispatchQueue> queue, std::function<void(const Event&)> handler)
    {
        return observers_.add(std::move(queue), std::move(handler));
    }

private:
    std::vector<Element> elements_;
    ObserversContainer<Event> observers_;
};

} // namespace qo
