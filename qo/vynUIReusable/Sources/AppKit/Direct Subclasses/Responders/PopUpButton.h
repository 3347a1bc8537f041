#pragma once
// A pop-up button laid out with Auto Layout whose items each run a closure of their own when chosen. Each
// added item takes the next tag of an ascending sequence from 100 and its closure is stored under it; tags are
// never reused, and the closures of removed items stay, unreachable.

#include "AppKitQt/NSPopUpButton.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace qo {

class PopUpButton : public NSPopUpButton {
public:
    using Completion = std::function<void()>;

    explicit PopUpButton(bool pullsDown);
    explicit PopUpButton(const CGRect& frame = CGRect());

    // The tag the next added item takes.
    long uniqueID() const { return uniqueID_; }
    const std::map<long, Completion>& completions() const { return completions_; }

    // Adds an item with the title, replacing one with that title, and answers it.
    std::shared_ptr<NSMenuItem> addItem(const std::string& title, Completion completion);
    // The target is held weakly: once it is gone, choosing the item does nothing. `target` is an `NSObject`
    // pointer or a shared pointer.
    template <class TargetRef, class Target = typename std::pointer_traits<TargetRef>::element_type>
    std::shared_ptr<NSMenuItem> addItem(const std::string& title, const TargetRef& target,
                                        std::type_identity_t<std::function<void(Target&)>> completion)
    {
        return addItem(title, [load = closure_detail::weakly(target), completion = std::move(completion)] {
            if (auto loaded = load()) completion(*loaded);
        });
    }
    // The closure gets the value as it was when the item was added.
    template <class Value>
    void addItem(const std::string& title, Value value, std::type_identity_t<std::function<void(const Value&)>> completion)
    {
        addItem(title, [value = std::move(value), completion = std::move(completion)] { completion(value); });
    }
    template <class Value, class TargetRef, class Target = typename std::pointer_traits<TargetRef>::element_type>
    void addItem(const std::string& title, Value value, const TargetRef& target,
                 std::type_identity_t<std::function<void(Target&, const Value&)>> completion)
    {
        addItem(title, [value = std::move(value), load = closure_detail::weakly(target),
                        completion = std::move(completion)] {
            if (auto loaded = load()) completion(*loaded, value);
        });
    }

private:
    // Runs the closure stored under the selected item's tag, if any.
    void runSelectedCompletion();

    long uniqueID_ = 100;
    std::map<long, Completion> completions_;
};

}  // namespace qo
