#pragma once
// A window toolbar whose items are the cases of a `ToolbarEvent` enumeration, made on demand by its generic
// delegate. The user may customise it, its configuration is saved, it shows icons only, and a click on an item
// reaches `eventHandler` as the item's case. Which identifiers are offered is set on `toolbarDelegate()`.

#include "vynUIReusable/AppKit/Direct Subclasses/ToolbarEvent.h"

#include "vynUIExtensions/AppKit/Windows/NSToolbar+GenericDelegate.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include "AppKitQt/NSToolbar.h"

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace qo {

template <ToolbarEvent T>
class Toolbar : public NSToolbar {
public:
    using EventHandler = std::function<void(const T&)>;

    // A toolbar of the class, with its set-up hooks run through the virtual table.
    template <class Subclass = Toolbar, class... Args>
        requires std::derived_from<Subclass, Toolbar>
    static std::shared_ptr<Subclass> make(Args&&... args)
    {
        auto toolbar = std::make_shared<Subclass>(std::forward<Args>(args)...);
        toolbar->setupHandlers();
        toolbar->setupDefaults();
        return toolbar;
    }

    explicit Toolbar(NSToolbarIdentifier identifier) : NSToolbar(std::move(identifier))
    {
        setAllowsUserCustomization(true);
        setAutosavesConfiguration(true);
        setDisplayMode(DisplayMode::iconOnly);
        setDelegate(&toolbarDelegate_);
        toolbarDelegate_.makeItemCallback = [toolbar = NSWeakReference<Toolbar>(this)](
                                                const NSToolbarItemIdentifier& identifier,
                                                bool) -> std::shared_ptr<NSToolbarItem> {
            auto event = toolbarEvent<T>(identifier);
            Toolbar* alive = toolbar.get();
            return event && alive ? alive->makeItem(*event) : nullptr;
        };
    }

    // Read at click time: replacing it takes effect for the next click.
    const EventHandler& eventHandler() const { return eventHandler_; }
    void setEventHandler(EventHandler handler) { eventHandler_ = std::move(handler); }

    NSToolbarGenericDelegate& toolbarDelegate() { return toolbarDelegate_; }

    // An item for the case: a click finds the case again by its identifier and hands it to `eventHandler`.
    // It shows the case's image, or its view when it has no image.
    virtual std::shared_ptr<NSToolbarItem> makeItem(const T& event)
    {
        auto item = std::make_shared<NSToolbarItem>(event.identifier());
        setHandler(*item, [toolbar = NSWeakReference<Toolbar>(this), event] {
            auto found = toolbarEvent<T>(event.identifier());
            Toolbar* alive = toolbar.get();
            if (found && alive && alive->eventHandler_) alive->eventHandler_(*found);
        });
        item->setLabel(event.label());
        item->setPaletteLabel(event.paletteLabel());
        if (auto image = event.image()) item->setImage(std::move(image));
        else if (auto view = event.view()) item->setView(std::move(view));
        return item;
    }

protected:
    virtual void setupHandlers() {}
    virtual void setupDefaults() {}

private:
    EventHandler eventHandler_;
    NSToolbarGenericDelegate toolbarDelegate_;
};

}  // namespace qo
