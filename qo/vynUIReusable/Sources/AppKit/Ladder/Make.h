#pragma once
// The one factory of the ladders. A constructor cannot reach a subclass's overrides, so a ladder view or
// window controller is constructed with every field at its default, and then `setup()` runs once through
// the virtual table, so that the most-derived override runs.

#include <concepts>
#include <memory>
#include <utility>

class NSView;
class NSWindowController;

namespace qo {

namespace ladder_detail {

struct Setup {
    // Through the ladder's root class, whose friend this is; `setup()` dispatches to the most-derived form.
    template <class Object>
    static void run(Object& object)
    {
        typename Object::SetupRoot& root = object;
        if (root.isSetUp_) return;
        root.isSetUp_ = true;
        root.setup();
    }
};

}  // namespace ladder_detail

// A ladder view, owned by the caller until a superview takes it.
template <class T, class... Args>
    requires std::derived_from<T, NSView>
std::unique_ptr<T> make(Args&&... args)
{
    auto view = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    ladder_detail::Setup::run(*view);
    return view;
}

// A view of any class: a ladder view through `make`, any other with its constructor alone.
template <class T, class... Args>
    requires std::derived_from<T, NSView> && std::constructible_from<T, Args...>
std::unique_ptr<T> makeView(Args&&... args)
{
    if constexpr (requires(const T& view) { view.isSetUp(); }) return make<T>(std::forward<Args>(args)...);
    else return std::unique_ptr<T>(new T(std::forward<Args>(args)...));
}

// A ladder window controller.
template <class T, class... Args>
    requires std::derived_from<T, NSWindowController>
std::shared_ptr<T> make(Args&&... args)
{
    auto controller = std::make_shared<T>(std::forward<Args>(args)...);
    ladder_detail::Setup::run(*controller);
    return controller;
}

}  // namespace qo
