#pragma once
// The "Open Recent" menu: before it shows or is searched, it lists the shared document controller's recent
// documents by file name, newest first, then "Clear Menu". It keeps no list of its own.

#include "AppKitQt/NSMenu.h"
#include "Foundation/URL.h"

#include <functional>
#include <memory>
#include <vector>

namespace qo {

class RecentDocumentsMenu : public NSMenu {
public:
    struct Event {
        enum class Kind { selected };
        Kind kind = Kind::selected;
        // The chosen document.
        URL url;

        static Event selected(URL url) { return {Kind::selected, std::move(url)}; }
        friend bool operator==(const Event&, const Event&) = default;
    };
    using EventHandler = std::function<void(const Event&)>;

    // Titled "Open Recent", with no handler.
    RecentDocumentsMenu();

    const EventHandler& eventHandler() const { return eventHandler_; }
    void setEventHandler(EventHandler handler) { eventHandler_ = std::move(handler); }

    // Rebuilds the items from the document controller; called before the menu shows or is searched.
    void update() override;

    // A new item titled as the menu, with no action or key, holding this menu.
    std::shared_ptr<NSMenuItem> makeMenuItem();

private:
    std::vector<std::shared_ptr<NSMenuItem>> makeItems(const std::vector<URL>& urls);
    void send(const Event& event);

    EventHandler eventHandler_;
};

}  // namespace qo
