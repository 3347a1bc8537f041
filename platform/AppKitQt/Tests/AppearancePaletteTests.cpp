// The appearance as Qt draws it: a window's background and menu bar, the menus and drop-down lists that open
// from it, and the dimmed title of a disabled button, read off grabs in dark and light.
#include "ControlTesting.h"
#include "ScopedMainBundle.h"

#include "AppKit/NSAppearance.h"
#include "AppKit/NSColor.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitQt/NSButton.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSOpenPanel.h"
#include "AppKitQt/NSPopUpButton.h"
#include "AppKitQt/NSTextField.h"
#include "Dispatch/DispatchQueue.h"
#include "Dispatch/MainLoop.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace controltesting;
using testsupport::contrast;
using testsupport::countStandingOut;
using testsupport::highestContrast;
using testsupport::mostFrequentColor;

namespace {

std::shared_ptr<NSAppearance> named(bool dark)
{
    return NSAppearance::appearanceNamed(dark ? NSAppearanceNameDarkAqua : NSAppearanceNameAqua);
}

QColor windowColorIn(bool dark)
{
    QColor color;
    named(dark)->performAsCurrentDrawingAppearance([&] { color = toQColor(*NSColor::windowBackgroundColor()->cgColor()); });
    return color;
}

QImage onScreen(QWidget& window, const std::string& name) { return testsupport::shownToArtifact(window, name + ".png"); }

// A main menu with an Edit menu of an enabled and a disabled item, for as long as it lives.
struct MainMenu {
    MainMenu()
    {
        auto bar = std::make_shared<NSMenu>();
        auto entry = std::make_shared<NSMenuItem>("Edit");
        edit->addItem(std::make_shared<NSMenuItem>("Select All"));
        auto disabled = std::make_shared<NSMenuItem>("Paste and Match Style");
        disabled->setEnabled(false);
        edit->addItem(disabled);
        edit->setAutoenablesItems(false);
        entry->setSubmenu(edit);
        bar->addItem(entry);
        NSApplication::shared().setMainMenu(bar);
    }
    ~MainMenu() { NSApplication::shared().setMainMenu(nullptr); }

    std::shared_ptr<NSMenu> edit = std::make_shared<NSMenu>("Edit");
};

// The panel of a grabbed pop-up, its enabled rows' text and its disabled rows' text, each against the panel.
struct PopUpContrast {
    QColor panel;
    double text = 1;
    double disabledText = 1;
};

PopUpContrast measure(const QImage& image, const QRect& enabled, const QRect& disabled)
{
    PopUpContrast seen;
    seen.panel = mostFrequentColor(image, image.rect());
    seen.text = highestContrast(image, enabled, seen.panel);
    if (!disabled.isEmpty()) seen.disabledText = highestContrast(image, disabled, seen.panel);
    return seen;
}

} // namespace

// A window shown in light sees the application turn dark and back: its background, its menu bar and its label
// are painted dark at once, as a window made under dark is, and in light again it is the same as before.
TEST(AppearancePalette, AWindowOpenAcrossAChangeOfTheApplicationsAppearanceTurnsDarkMenuBarAndAllAndBack)
{
    MainMenu menu;
    NSApplication& application = NSApplication::shared();
    application.setAppearance(named(false));
    NSWindow window(CGRect(100, 100, 320, 120), NSWindow::StyleMask::titled);
    auto* label = NSTextField::labelWithString("Converted 12 files");
    label->setFrame(CGRect(20, 40, 200, 20));
    window.contentView()->addSubview(label);
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    QWidget& host = *window.qtWidget();
    auto* bar = host.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const QImage lightBefore = onScreen(host, "appearance-window-light-before");

    application.setAppearance(named(true));
    const QImage dark = onScreen(host, "appearance-window-dark");
    const QRect barArea(0, 0, host.width(), bar->height());
    const QColor barBackground = dark.pixelColor(host.width() - 4, bar->height() / 2);
    EXPECT_LT(barBackground.lightness(), 100) << barBackground.name().toStdString();
    EXPECT_GE(highestContrast(dark, barArea, barBackground), 4.5) << "the bar's titles read";
    const QColor background = dark.pixelColor(host.width() - 4, host.height() - 4);
    EXPECT_EQ(background, windowColorIn(true)) << background.name().toStdString();
    const QRect labelArea = label->geometry().translated(window.contentView()->geometry().topLeft());
    EXPECT_GE(countStandingOut(dark, labelArea, background, 4.5), 30) << "the label reads";

    application.setAppearance(named(false));
    const QImage lightAfter = onScreen(host, "appearance-window-light-after");
    EXPECT_EQ(lightAfter, lightBefore);
    application.setAppearance(nullptr);
}

// Menus of the menu bar, context menus, pop-up buttons' lists and pull-down menus, and a text field's own menu,
// each opened in dark and in light: dark panels with readable rows in dark, disabled rows dimmed but visible;
// light ones in light.
TEST(AppearancePalette, MenusAndDropDownListsOpenInTheAppearanceOfWhatTheyOpenFrom)
{
    MainMenu mainMenu;
    NSApplication& application = NSApplication::shared();
    ShownWindow shown;
    auto* popUp = shown.add(new NSPopUpButton(CGRect(0, 0, 120, 26), false), {10, 10});
    popUp->addItemsWithTitles({"System", "Light", "Dark"});
    auto* pullDown = shown.add(new NSPopUpButton(CGRect(0, 0, 120, 26), true), {140, 10});
    pullDown->addItemsWithTitles({"Actions", "Copy", "Paste"});
    auto* field = shown.add(new NSTextField(CGRect(0, 0, 120, 24)), {10, 60});
    field->setStringValue("Main.storyboard");
    auto* contextView = shown.add(new NSView(CGRect(0, 0, 60, 40)), {200, 60});
    auto contextMenu = std::make_shared<NSMenu>("Context");
    ActionTarget target;
    target.implementAction("reveal:", [](NSObject*) {});
    contextMenu->addItem(std::make_shared<NSMenuItem>("Reveal in Files", "reveal:"));
    contextMenu->items()[0]->setTarget(&target);
    contextView->setMenu(contextMenu);

    struct Case {
        const char* name;
        // Opens the pop-up and answers it with the rectangles of an enabled and of a disabled row (or none).
        std::function<QWidget*(QRect&, QRect&)> open;
    };
    const Case cases[] = {
        {"menu-bar-menu",
         [&](QRect& enabled, QRect& disabled) -> QWidget* {
             QMenu* menu = mainMenu.edit->qtMenu();
             menu->popup(shown.window.qtWidget()->mapToGlobal(QPoint(10, 10)));
             enabled = menu->actionGeometry(mainMenu.edit->items()[0]->qtAction());
             disabled = menu->actionGeometry(mainMenu.edit->items()[1]->qtAction());
             return menu;
         }},
        {"context-menu",
         [&](QRect& enabled, QRect&) -> QWidget* {
             QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), contextView->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(contextView, &click);
             enabled = contextMenu->qtMenu()->actionGeometry(contextMenu->items()[0]->qtAction());
             return contextMenu->qtMenu();
         }},
        {"pop-up-list",
         [&](QRect& enabled, QRect&) -> QWidget* {
             QComboBox* combo = popUp->qtComboBox();
             combo->showPopup();
             QAbstractItemView* list = combo->view();
             const QRect row = list->visualRect(list->model()->index(1, 0));
             enabled = QRect(list->viewport()->mapTo(list->window(), row.topLeft()), row.size());
             return list->window();
         }},
        {"pull-down-menu",
         [&](QRect& enabled, QRect&) -> QWidget* {
             QMenu* menu = pullDown->qtToolButton()->menu();
             menu->popup(pullDown->mapToGlobal(QPoint(0, 26)));
             enabled = menu->actionGeometry(menu->actions()[0]);
             return menu;
         }},
        {"text-field-menu",
         [&](QRect& enabled, QRect&) -> QWidget* {
             QLineEdit* editor = field->qtLineEdit();
             editor->show();
             QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), editor->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(editor, &click);
             // Its last item, Select All, is enabled while there is text.
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             if (menu) enabled = menu->actionGeometry(menu->actions().back());
             return menu;
         }},
    };
    for (bool dark : {true, false}) {
        application.setAppearance(named(dark));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dark ? " dark" : " light"));
            QRect enabled, disabled;
            QWidget* popUpShown = c.open(enabled, disabled);
            ASSERT_NE(popUpShown, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(popUpShown));
            const QImage image = onScreen(*popUpShown, std::string("appearance-") + c.name + (dark ? "-dark" : "-light"));
            const PopUpContrast seen = measure(image, enabled, disabled);
            if (dark) EXPECT_LT(seen.panel.lightness(), 100) << seen.panel.name().toStdString();
            else EXPECT_GT(seen.panel.lightness(), 200) << seen.panel.name().toStdString();
            EXPECT_GE(seen.text, 4.5);
            if (!disabled.isEmpty()) {
                if (dark) {
                    EXPECT_GE(seen.disabledText, 3.0) << "a disabled row is dimmed, yet visible";
                }
                EXPECT_LT(seen.disabledText, seen.text) << "and weaker than an enabled one";
            }
            popUpShown->close();
            QTest::qWait(10);
        }
    }
    application.setAppearance(nullptr);
}

// A window made dark while the application is light opens its context menus and lists dark, and a window made
// light in a dark application light: they follow the window, not the application.
TEST(AppearancePalette, AListOpensInItsWindowsAppearanceWhenThatIsNotTheApplications)
{
    NSApplication& application = NSApplication::shared();
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark window" : "light window");
        application.setAppearance(named(!dark));
        ShownWindow shown;
        shown.window.setAppearance(named(dark));
        auto* popUp = shown.add(new NSPopUpButton(CGRect(0, 0, 120, 26), false));
        popUp->addItemsWithTitles({"System", "Light", "Dark"});
        popUp->qtComboBox()->showPopup();
        QWidget* list = popUp->qtComboBox()->view()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
        const QImage image = onScreen(*list, std::string("appearance-window-list-") + (dark ? "dark" : "light"));
        const QColor panel = mostFrequentColor(image, image.rect());
        EXPECT_EQ(panel.lightness() < 128, dark) << panel.name().toStdString();
        list->close();
    }
    application.setAppearance(nullptr);
}

// Submit is disabled until there is something to send: under dark its title is dimmed but stands out from its
// face and from the window by 3 to 1; under light the button keeps Qt's own palette.
TEST(AppearancePalette, ADisabledButtonsTitleStandsOutFromItsFaceAndTheWindow)
{
    ShownWindow shown;
    auto* background = shown.add(new WindowBackground(CGRect(0, 0, 320, 160)), {0, 0});
    auto* button = NSButton::buttonWithTitle("Submit", nullptr, std::nullopt);
    button->setFrame(CGRect(20, 20, 100, 32));
    background->addSubview(button);
    button->setEnabled(false);
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        shown.window.setAppearance(named(dark));
        if (!dark) {
            EXPECT_EQ(button->qtButton()->palette(), QApplication::palette(button->qtButton()));
            continue;
        }
        const QImage image = grabbed(*background, "appearance-disabled-button-dark")
                                 .copy(QRect(button->mapTo(background, QPoint(0, 0)), button->size()));
        // The face inside the edge, and the title on it.
        const QRect inside = image.rect().adjusted(6, 6, -6, -6);
        const QColor face = mostFrequentColor(image, inside);
        EXPECT_GE(highestContrast(image, inside, face), 3.0) << "face " << face.name().toStdString();
        EXPECT_GE(highestContrast(image, inside, windowColorIn(true)), 3.0);
        EXPECT_GE(contrast(face, windowColorIn(true)), 1.1) << "the face is set apart from the window";
    }
    shown.window.setAppearance(nullptr);
}

// The about panel in dark: its name, version and copyright read against the window's dark background.
TEST(AppearancePalette, TheAboutPanelsTextsReadOnItsBackgroundInDark)
{
    ScopedMainBundle bundle({{"CFBundleName", "Ondrix"}, {"CFBundleShortVersionString", "1.2.0"}, {"CFBundleVersion", "34"},
                             {"NSHumanReadableCopyright", "Copyright © 2026 Somebody"}});
    NSApplication& application = NSApplication::shared();
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        application.setAppearance(named(dark));
        application.orderFrontStandardAboutPanel();
        NSWindow* panel = application.aboutPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->qtWidget()));
        const QImage image = onScreen(*panel->qtWidget(), dark ? "appearance-about-dark" : "appearance-about-light");
        // Under light, Qt's own window colour.
        const QColor background = image.pixelColor(2, image.height() - 2);
        EXPECT_EQ(background, dark ? windowColorIn(true) : QApplication::palette().color(QPalette::Window))
            << background.name().toStdString();
        int labels = 0;
        for (NSView* view : panel->contentView()->subviews().front()->subviews()) {
            auto* label = dynamic_cast<NSTextField*>(view);
            if (!label) continue;
            ++labels;
            SCOPED_TRACE(label->stringValue());
            const QRect area(label->mapTo(panel->qtWidget(), QPoint(0, 0)), label->size());
            EXPECT_GE(countStandingOut(image, area, background, 4.5), 20);
        }
        EXPECT_EQ(labels, 3);
        panel->performClose();
        DispatchQueue::main().async([] {});
        MainLoop::drain();
    }
    application.setAppearance(nullptr);
}

// The open panel is a window of Qt's own: it opens in the application's appearance, its texts readable.
TEST(AppearancePalette, TheOpenPanelOpensInTheApplicationsAppearance)
{
    NSApplication& application = NSApplication::shared();
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        application.setAppearance(named(dark));
        NSOpenPanel panel;
        panel.begin([](NSModalResponse) {});
        QFileDialog& dialog = *panel.qtDialog();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QImage image = onScreen(dialog, dark ? "appearance-open-panel-dark" : "appearance-open-panel-light");
        const QColor background = image.pixelColor(2, image.height() - 2);
        EXPECT_EQ(background.lightness() < 128, dark) << background.name().toStdString();
        EXPECT_GE(countStandingOut(image, image.rect(), background, 4.5), 200) << "its labels and buttons read";
        dialog.reject();
    }
    application.setAppearance(nullptr);
}
