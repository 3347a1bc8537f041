#pragma once
// The application's menu bar, built whole when it is made. Standard commands go along the responder chain by
// selector; the application's own commands report one Event to the owner; two Help items open web pages.
#include "OndrixApp/ShowcaseItem.h"
#include "OndrixApp/WebsiteURL.h"

#include "AppKitQt/NSMenu.h"
#include "vynAppScaffold/RecentDocumentsMenu.h"

#include <functional>
#include <memory>
#include <optional>

namespace ondrix {

class MainMenu : public NSMenu {
public:
    class Event {
    public:
        enum class Kind { openShowcase, preferences, open, welcome, feedback, releaseNotes, acknowledgments };

        static Event openShowcase(ShowcaseItem item) { return Event(Kind::openShowcase, item); }
        static Event preferences() { return Event(Kind::preferences); }
        static Event open() { return Event(Kind::open); }
        static Event welcome() { return Event(Kind::welcome); }
        static Event feedback() { return Event(Kind::feedback); }
        static Event releaseNotes() { return Event(Kind::releaseNotes); }
        static Event acknowledgments() { return Event(Kind::acknowledgments); }

        Kind kind() const { return kind_; }
        // Set for openShowcase.
        const std::optional<ShowcaseItem>& showcaseItem() const { return showcaseItem_; }

        friend bool operator==(const Event&, const Event&) = default;

    private:
        explicit Event(Kind kind, std::optional<ShowcaseItem> item = std::nullopt) : kind_(kind), showcaseItem_(item) {}

        Kind kind_;
        std::optional<ShowcaseItem> showcaseItem_;
    };
    using EventHandler = std::function<void(const Event&)>;

    // The developer menu is there when App::isBackdoorEnabled() is true now.
    MainMenu();
    // The Help menu's web pages go to the opener.
    explicit MainMenu(URLOpener opener);
    ~MainMenu() override;

    // Left empty on this platform.
    const std::shared_ptr<NSMenu>& servicesMenu() const { return servicesMenu_; }
    const std::shared_ptr<NSMenu>& windowsMenu() const { return windowsMenu_; }
    const std::shared_ptr<NSMenu>& helpMenu() const { return helpMenu_; }
    const std::shared_ptr<qo::RecentDocumentsMenu>& recentDocumentsMenu() const { return recentDocumentsMenu_; }

    const EventHandler& eventHandler() const { return eventHandler_; }
    void setEventHandler(EventHandler handler) { eventHandler_ = std::move(handler); }

private:
    // A closure that sends the event while this menu exists.
    std::function<void()> sender(Event event);
    // An item with such a closure.
    std::shared_ptr<NSMenuItem> eventItem(const std::string& title, Event event, const std::string& keyEquivalent = "",
                                          std::optional<std::uint64_t> modifierMask = std::nullopt);
    void send(const Event& event);

    std::shared_ptr<NSMenu> applicationMenu();
    std::shared_ptr<NSMenu> fileMenu();
    std::shared_ptr<NSMenu> showcaseMenu();
    std::shared_ptr<NSMenu> editMenu();
    std::shared_ptr<NSMenu> viewMenu();
    std::shared_ptr<NSMenu> developerMenu();
    std::shared_ptr<NSMenu> makeWindowsMenu();
    std::shared_ptr<NSMenu> makeHelpMenu();

    URLOpener opener_;
    std::shared_ptr<NSMenu> servicesMenu_;
    std::shared_ptr<NSMenu> windowsMenu_;
    std::shared_ptr<NSMenu> helpMenu_;
    std::shared_ptr<qo::RecentDocumentsMenu> recentDocumentsMenu_;
    EventHandler eventHandler_;
};

}  // namespace ondrix
