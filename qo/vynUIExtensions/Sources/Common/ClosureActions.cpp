/*
 * Closures are attached to controls, gesture recognizers, menu items and toolbar items by making
 * the sender its own target. The closure is stored on the sender under a key for its kind, and the
 * action looks it up each time it fires, so setting a handler again replaces what runs.
 */
#include "vynUIExtensions/Common/ClosureActions.h"

#include "AppKitQt/NSView.h"

#include <any>

namespace qo {

namespace {

// One key per kind of sender, so that no kind runs another's closure.
char controlKey;
char recognizerKey;
char menuItemKey;
char toolbarItemKey;

// Makes the sender its own target for the action, which runs the closure stored under the key; stores the
// closure unless it is empty.
template <class Sender, class Closure, class Call>
void bindClosure(Sender& sender, const Selector& action, const void* key, Closure closure, Call call)
{
    sender.setTarget(&sender);
    sender.setAction(action);
    // The sender is captured by reference, which fits because the implementation is registered on
    // that same sender; the key is compared by address.
    sender.implementAction(action, [&sender, key, call](NSObject* from) {
        if (from != &sender) return;
        // The call works on a local copy, so a handler may replace itself while it runs. With
        // nothing stored the cast gives null and the action does nothing.
        std::any stored = sender.associatedObject(key);
        if (const Closure* closure = std::any_cast<Closure>(&stored)) call(*closure, sender);
    });
    if (closure) sender.setAssociatedObject(key, std::move(closure));
}

void callPlain(const ActionHandler& handler, const NSObject&) { handler(); }

}  // namespace

void setHandler(NSControl& control, ActionHandler handler)
{
    bindClosure(control, appActionHandler, &controlKey, std::move(handler), callPlain);
}

void setHandler(NSGestureRecognizer& recognizer, GestureHandler handler)
{
    bindClosure(recognizer, appHandleGesture, &recognizerKey, std::move(handler),
         [](const GestureHandler& closure, NSGestureRecognizer& sender) { closure(sender); });
}

void setHandler(NSMenuItem& item, ActionHandler handler)
{
    bindClosure(item, brindelActionHandler, &menuItemKey, std::move(handler), callPlain);
}

void setHandler(NSToolbarItem& item, ActionHandler handler)
{
    bindClosure(item, brindelActionHandler, &toolbarItemKey, std::move(handler), callPlain);
}

std::shared_ptr<NSMenuItem> addItem(NSMenu& menu, const std::string& title, const std::string& keyEquivalent,
                                    std::optional<std::uint64_t> modifierMask, ActionHandler handler)
{
    // The item starts without an action; setting the handler supplies both action and target.
    auto item = std::make_shared<NSMenuItem>(title, std::nullopt, keyEquivalent);
    setHandler(*item, std::move(handler));
    if (modifierMask) item->setKeyEquivalentModifierMask(*modifierMask);
    menu.addItem(item);
    return item;
}

void removeFromView(NSGestureRecognizer& recognizer)
{
    NSView* view = recognizer.view();
    if (!view) return;
    // Removal takes the shared pointer, so the view's list is searched for the one that owns this
    // recognizer. Returning at once keeps the loop from going on over a list that has just
    // changed.
    for (const auto& attached : view->gestureRecognizers())
        if (attached.get() == &recognizer) return view->removeGestureRecognizer(attached);
}

// The recognizer passes itself as sender, since the bound action ignores any other.
void invokeHandler(NSGestureRecognizer& recognizer) { recognizer.tryToPerform(appHandleGesture, &recognizer); }

}  // namespace qo
