#pragma once
// Closures in place of target and action: the sender becomes its own target, its action is one of its own,
// and the closure is kept with the sender (one per kind of sender; the last binding wins). The action runs
// the closure only when the sender is the sender itself. Target forms hold the target weakly: once it is
// gone the closure does nothing. Binding an empty closure keeps the one bound before.

#include "AppKitQt/NSControl.h"
#include "AppKitQt/NSGestureRecognizer.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSMenuItem.h"
#include "AppKitQt/NSToolbarItem.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace qo {

inline const Selector appActionHandler = "appActionHandler:";
inline const Selector appHandleGesture = "appHandleGesture:";
inline const Selector brindelActionHandler = "brindelActionHandler:";

using ActionHandler = std::function<void()>;
using GestureHandler = std::function<void(NSGestureRecognizer&)>;

namespace closure_detail {

// Loads a target that is held weakly: an object of the platform, or one owned by shared pointers. What it
// answers keeps a shared target alive for as long as the caller holds it, and no longer; a platform object is
// not owned.
template <class Target>
    requires std::derived_from<Target, NSObject>
std::function<std::shared_ptr<Target>()> weakly(Target* target)
{
    return [reference = NSWeakReference<Target>(target)] {
        return std::shared_ptr<Target>(std::shared_ptr<Target>(), reference.get());
    };
}
template <class Target>
std::function<std::shared_ptr<Target>()> weakly(const std::shared_ptr<Target>& target)
{
    return [reference = std::weak_ptr<Target>(target)] { return reference.lock(); };
}

}  // namespace closure_detail

void setHandler(NSControl& control, ActionHandler handler);
void setHandler(NSGestureRecognizer& recognizer, GestureHandler handler);
void setHandler(NSMenuItem& item, ActionHandler handler);
void setHandler(NSToolbarItem& item, ActionHandler handler);

// `target` is an `NSObject` pointer or a shared pointer.
template <class TargetRef, class Target = typename std::pointer_traits<TargetRef>::element_type>
void setHandler(NSControl& control, const TargetRef& target, std::type_identity_t<std::function<void(Target&)>> handler)
{
    auto load = closure_detail::weakly(target);
    setHandler(control, ActionHandler([load, handler] {
                   if (auto loaded = load()) handler(*loaded);
               }));
}
template <class TargetRef, class Target = typename std::pointer_traits<TargetRef>::element_type>
void setHandler(NSGestureRecognizer& recognizer, const TargetRef& target, std::type_identity_t<std::function<void(Target&)>> handler)
{
    auto load = closure_detail::weakly(target);
    setHandler(recognizer, GestureHandler([load, handler](NSGestureRecognizer&) {
                   if (auto loaded = load()) handler(*loaded);
               }));
}
template <class TargetRef, class Target = typename std::pointer_traits<TargetRef>::element_type>
void setGestureHandler(NSGestureRecognizer& recognizer, const TargetRef& target,
                       std::type_identity_t<std::function<void(Target&, NSGestureRecognizer&)>> handler)
{
    auto load = closure_detail::weakly(target);
    setHandler(recognizer, GestureHandler([load, handler](NSGestureRecognizer& sender) {
                   if (auto loaded = load()) handler(*loaded, sender);
               }));
}

// A recognizer of the class, made with its plain constructor, with the closure bound.
template <class Recognizer = NSGestureRecognizer>
std::shared_ptr<Recognizer> makeGestureRecognizer(GestureHandler handler)
{
    auto recognizer = std::make_shared<Recognizer>();
    setHandler(*recognizer, std::move(handler));
    return recognizer;
}
template <class Recognizer = NSGestureRecognizer, class TargetRef,
          class Target = typename std::pointer_traits<TargetRef>::element_type>
std::shared_ptr<Recognizer> makeGestureRecognizer(const TargetRef& target, std::type_identity_t<std::function<void(Target&)>> handler)
{
    auto recognizer = std::make_shared<Recognizer>();
    setHandler(*recognizer, target, std::move(handler));
    return recognizer;
}
template <class Recognizer = NSGestureRecognizer, class TargetRef,
          class Target = typename std::pointer_traits<TargetRef>::element_type>
std::shared_ptr<Recognizer> makeGestureRecognizer(const TargetRef& target,
                                                  std::type_identity_t<std::function<void(Target&, NSGestureRecognizer&)>> gestureHandler)
{
    auto recognizer = std::make_shared<Recognizer>();
    setGestureHandler(*recognizer, target, std::move(gestureHandler));
    return recognizer;
}

// An item of the class with the title and key equivalent and no action; without a mask it keeps its own.
template <class Item = NSMenuItem>
std::shared_ptr<Item> makeMenuItem(const std::string& title, const std::string& keyEquivalent,
                                   std::optional<std::uint64_t> modifierMask, ActionHandler handler)
{
    auto item = std::make_shared<Item>(title, std::nullopt, keyEquivalent);
    if (modifierMask) item->setKeyEquivalentModifierMask(*modifierMask);
    setHandler(*item, std::move(handler));
    return item;
}
// Such an item, appended to the menu last.
std::shared_ptr<NSMenuItem> addItem(NSMenu& menu, const std::string& title, const std::string& keyEquivalent,
                                    std::optional<std::uint64_t> modifierMask, ActionHandler handler);

// Leaves the view it is attached to.
void removeFromView(NSGestureRecognizer& recognizer);
// Runs the recognizer's closure as if its gesture had been recognized.
void invokeHandler(NSGestureRecognizer& recognizer);

}  // namespace qo
