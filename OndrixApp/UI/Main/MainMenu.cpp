/*
 * Assembles the menu bar in the constructor from one builder method per menu. An item acts in one
 * of three ways: by a selector sent along the responder chain, by an Event that sender() wraps in
 * a closure and send() passes to the event handler, or by a closure that does the work directly,
 * as the web page and developer items do. The services, window, help and recent-documents menus
 * are also kept as members, so that callers can reach the same objects that sit in the bar.
 */
#include "OndrixAppUI/Main/MainMenu.h"

#include "OndrixAppUI/Common/Links.h"

#include "OndrixApp/App.h"
#include "OndrixApp/L10n.h"
#include "OndrixApp/Services/CrashReportingModel.h"
#include "OndrixApp/Services/ServiceFactory.h"

#include "AppKitQt/NSEvent.h"
#include "vynAppScaffold/Menu.h"
#include "vynAppScaffold/SMenuFactory.h"
#include "vynUIExtensions/AppKit/Menus/NSMenu+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"

namespace ondrix {

namespace {

namespace Standard = qo::Menu;
namespace Tagged = qo::SMenuFactory;
using Flags = NSEvent::ModifierFlags;

std::shared_ptr<NSMenu> menuTitled(std::string title) { return std::make_shared<NSMenu>(std::move(title)); }

// A selector item with no target.
void addSelectorItem(NSMenu& menu, const std::string& title, const Selector& action, const std::string& keyEquivalent,
                     std::optional<std::uint64_t> modifierMask = std::nullopt)
{
    // The item needs no knowledge of who answers it. For the font-size selectors, for example,
    // FeedbackViewController does so while it is in the responder chain.
    qo::addItem(menu, title, action, keyEquivalent, modifierMask);
}

}  // namespace

MainMenu::MainMenu() : MainMenu(openInBrowser) {}

MainMenu::MainMenu(URLOpener opener) : NSMenu(""), opener_(std::move(opener))
{
    // These members have to be filled before the list below is built: applicationMenu() uses
    // servicesMenu_, and fileMenu() calls recentDocumentsMenu_. The builders run only once, so a
    // member set later would not reach the bar.
    servicesMenu_ = menuTitled("");
    windowsMenu_ = makeWindowsMenu();
    helpMenu_ = makeHelpMenu();
    recentDocumentsMenu_ = std::make_shared<qo::RecentDocumentsMenu>();

    std::vector<std::shared_ptr<NSMenuItem>> items = {
        qo::makeMenuItem(applicationMenu()), qo::makeMenuItem(fileMenu()), qo::makeMenuItem(editMenu()),
        qo::makeMenuItem(viewMenu())};
    // Tested only during construction, so a later change of the flag does not add or remove the
    // menu. It goes between View and Window.
    if (App::isBackdoorEnabled()) items.push_back(qo::makeMenuItem(developerMenu()));
    items.push_back(qo::makeMenuItem(windowsMenu_));
    items.push_back(qo::makeMenuItem(helpMenu_));
    qo::addItems(*this, items);
}

MainMenu::~MainMenu() = default;

std::function<void()> MainMenu::sender(Event event)
{
    // The items that keep this closure belong to the menu's own submenus, so a strong reference
    // would keep the menu alive for good. The event is stored by value and does not depend on the
    // caller.
    return [menu = NSWeakReference<MainMenu>(this), event] {
        if (MainMenu* loaded = menu.get()) loaded->send(event);
    };
}

std::shared_ptr<NSMenuItem> MainMenu::eventItem(const std::string& title, Event event, const std::string& keyEquivalent,
                                                std::optional<std::uint64_t> modifierMask)
{
    return qo::makeMenuItem(title, keyEquivalent, modifierMask, sender(std::move(event)));
}

void MainMenu::send(const Event& event)
{
    // The handler is looked up when an item is chosen, so it can be set or replaced after the menu
    // is built. Without one the event is dropped.
    if (eventHandler_) eventHandler_(event);
}

std::shared_ptr<NSMenu> MainMenu::applicationMenu()
{
    auto menu = menuTitled("");
    qo::add(*menu, Standard::App::about(), Standard::separator(), Standard::App::preferences(sender(Event::preferences())),
            Standard::separator(), Standard::App::services(servicesMenu_), Standard::separator(), Standard::App::hide(),
            Standard::App::hideOthers(), Standard::App::showAll(), Standard::separator(), Standard::App::quit());
    return menu;
}

std::shared_ptr<NSMenu> MainMenu::fileMenu()
{
    auto menu = menuTitled("File");
    qo::add(*menu, Standard::File::open(sender(Event::open())), recentDocumentsMenu_->makeMenuItem());
    // Goes by selector, so this menu needs no reference to the document that is to be reloaded.
    addSelectorItem(*menu, L10n::Menu::File::reload(), "reloadDocument", "r", Flags::command);
    qo::add(*menu, Standard::File::close(), Standard::separator(), qo::makeMenuItem("Showcase", showcaseMenu()));
    return menu;
}

std::shared_ptr<NSMenu> MainMenu::showcaseMenu()
{
    auto menu = menuTitled("");
    // Follows the list and order of allShowcaseItems(), so an entry added there appears here
    // without a change to this method.
    for (ShowcaseItem item : allShowcaseItems()) menu->addItem(eventItem("Open " + menuTitle(item), Event::openShowcase(item)));
    return menu;
}

std::shared_ptr<NSMenu> MainMenu::editMenu()
{
    auto menu = menuTitled("Edit");
    qo::add(*menu, Tagged::Edit::copy(), Tagged::Edit::paste(), Tagged::separator(), Tagged::Edit::selectAll(),
            Standard::separator(), Standard::Edit::find());
    return menu;
}

std::shared_ptr<NSMenu> MainMenu::viewMenu()
{
    auto fontSize = menuTitled("");
    // The three action names must stay equal to those FeedbackViewController registers with
    // implementAction(). They are matched as text, so the compiler does not notice a difference.
    addSelectorItem(*fontSize, "Increase", "fontSizeIncrease", "+", Flags::command);
    addSelectorItem(*fontSize, "Decrease", "fontSizeDecrease", "-", Flags::command);
    fontSize->addItem(Standard::separator());
    addSelectorItem(*fontSize, "Reset", "fontSizeReset", "0", Flags::command);

    auto menu = menuTitled("View");
    menu->addItem(qo::makeMenuItem(L10n::Preference::Appearance::fontSize(), fontSize));
    // Shift keeps this apart from plain Command-H, the platform's usual shortcut for hiding the
    // application.
    addSelectorItem(*menu, L10n::Menu::View::toggleHighlight(), "toggleDocumentHighlighting", "h",
                    Flags::shift | Flags::command);
    qo::add(*menu, Standard::separator(), Standard::View::enterFullScreen());
    return menu;
}

std::shared_ptr<NSMenu> MainMenu::developerMenu()
{
    auto menu = menuTitled("[QOR]");
    // The crash reporting model is made when an item is chosen, not while the menu is built.
    qo::addItem(*menu, "Force Crash", "", std::nullopt,
                [] { App::shared().serviceFactory()->makeCrashReportingModel()->forceCrash(); });
    qo::addItem(*menu, "Submit Testability Crash report", "", std::nullopt,
                [] { App::shared().serviceFactory()->makeCrashReportingModel()->submitTestabilityCrashReport(); });
    return menu;
}

std::shared_ptr<NSMenu> MainMenu::makeWindowsMenu()
{
    auto menu = menuTitled("Window");
    qo::add(*menu, Standard::Window::minimize(), Standard::Window::zoom(), Standard::separator(),
            eventItem("Welcome to Ondrix", Event::welcome(), "0", Flags::shift | Flags::command), Standard::separator(),
            Standard::Window::bringAllToFront());
    return menu;
}

// Reads opener_, which the constructor's initialiser list has set before this runs. Release notes,
// feedback and acknowledgments are left to the event handler, while support and privacy work
// without one.
std::shared_ptr<NSMenu> MainMenu::makeHelpMenu()
{
    auto menu = menuTitled("Help");
    qo::add(*menu, eventItem(L10n::Welcome::Link::releaseNotes(), Event::releaseNotes()),
            eventItem(L10n::Welcome::Link::feedback(), Event::feedback()), Standard::separator(),
            eventItem(L10n::Menu::Help::acknowledgments(), Event::acknowledgments()), Standard::separator());
    // The opener is the menu's own, so the closures keep a copy rather than the menu.
    qo::addItem(*menu, L10n::Menu::Help::support(), "", std::nullopt,
                [opener = opener_] { openTellingFailure(WebsiteURL::support, opener); });
    qo::addItem(*menu, L10n::Menu::Help::privacy(), "", std::nullopt,
                [opener = opener_] { openTellingFailure(WebsiteURL::privacy, opener); });
    return menu;
}

}  // namespace ondrix
