#include "vynUIReusable/AppKit/Direct Subclasses/Toolbar.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/NSUserDefaults.h"
#include "TestSupportGui/Grabs.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace qo;

namespace {

std::shared_ptr<NSImage> square(CGColor colour)
{
    return NSImage::imageWithSize({16, 16}, false, [colour](CGRect rect) {
        CGContext& context = NSGraphicsContext::currentContext()->cgContext();
        context.setFillColor(colour);
        context.fillRect(rect);
        return true;
    });
}

// Open has an image, search a view, share both; reopen shares open's identifier.
struct Tool {
    enum Value { open, search, share, reopen };
    Value value;

    static std::array<Tool, 4> allCases() { return {{{open}, {search}, {share}, {reopen}}}; }
    bool operator==(const Tool&) const = default;

    std::string identifier() const
    {
        static const char* const names[] = {"open", "search", "share", "open"};
        return names[value];
    }
    std::string label() const { return identifier() + " label"; }
    std::string paletteLabel() const
    {
        static const char* const names[] = {"Open", "Search", "Share", "Reopen"};
        return names[value];
    }
    std::unique_ptr<NSView> view() const
    {
        if (value != search && value != share) return nullptr;
        auto view = std::make_unique<NSView>(CGRect(0, 0, 80, 22));
        view->setWantsLayer(true);
        view->layer()->setBackgroundColor(CGColor::sRGB(0, 0.8, 0, 1));
        return view;
    }
    std::shared_ptr<NSImage> image() const
    {
        if (value == open || value == reopen) return square(CGColor::sRGB(0, 0, 1, 1));
        if (value == share) return square(CGColor::sRGB(1, 0, 0, 1));
        return nullptr;
    }
};
static_assert(ToolbarEvent<Tool>);

// Counts the pixels near a colour.
int pixelsLike(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40 &&
                std::abs(pixel.blue() - colour.blue()) < 40)
                ++count;
        }
    return count;
}

class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
        toolbar = makeToolbar();
    }
    void TearDown() override { window.close(); }

    static std::shared_ptr<Toolbar<Tool>> makeToolbar()
    {
        auto made = Toolbar<Tool>::make(NSToolbarIdentifier("tools"));
        made->toolbarDelegate().defaultItemIdentifiers = {"open", "search", "share"};
        made->toolbarDelegate().allowedItemIdentifiers = {"open", "search", "share"};
        return made;
    }

    void show()
    {
        window.setToolbar(toolbar);
        window.makeKeyAndOrderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    }

    std::vector<std::string> identifiers() const
    {
        std::vector<std::string> result;
        for (const auto& item : toolbar->items()) result.push_back(item->itemIdentifier());
        return result;
    }

    NSWindow window{CGRect(100, 100, 360, 120), NSWindow::StyleMask::titled | NSWindow::StyleMask::resizable};
    std::shared_ptr<Toolbar<Tool>> toolbar;
};

}  // namespace

TEST(ToolbarEventCases, AreFoundByIdentifierFirstCaseFirst)
{
    EXPECT_EQ(allIdentifiers<Tool>(), (std::vector<NSToolbarItemIdentifier>{"open", "search", "share", "open"}));
    EXPECT_EQ(toolbarEvent<Tool>("open"), Tool{Tool::open});
    EXPECT_EQ(toolbarEvent<Tool>("share"), Tool{Tool::share});
    EXPECT_EQ(toolbarEvent<Tool>("gone"), std::nullopt);
}

TEST_F(ToolbarTest, ShowsIconsOnlyAndTheImageOfACaseWithImageAndView)
{
    EXPECT_TRUE(toolbar->allowsUserCustomization());
    EXPECT_TRUE(toolbar->autosavesConfiguration());
    EXPECT_EQ(toolbar->displayMode(), NSToolbar::DisplayMode::iconOnly);
    EXPECT_EQ(toolbar->delegate(), &toolbar->toolbarDelegate());
    show();
    ASSERT_EQ(identifiers(), (std::vector<std::string>{"open", "search", "share"}));
    QToolBar* bar = toolbar->qtToolBar();
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);

    const auto& items = toolbar->items();
    EXPECT_EQ(items[0]->label(), "open label");
    EXPECT_EQ(items[0]->paletteLabel(), "Open");
    EXPECT_TRUE(items[0]->image() && !items[0]->view());
    EXPECT_TRUE(!items[1]->image() && items[1]->view());
    EXPECT_TRUE(items[2]->image() && !items[2]->view());

    testsupport::grabToArtifact(*window.qtWidget(), "toolbar-window.png");
    QImage grab = testsupport::grabToArtifact(*bar, "toolbar.png");
    auto shot = [&](const std::shared_ptr<NSToolbarItem>& item) {
        QWidget* widget = bar->widgetForAction(item->qtAction());
        return widget ? grab.copy(widget->geometry()) : QImage();
    };
    QImage open = shot(items[0]), search = shot(items[1]), share = shot(items[2]);
    EXPECT_GT(pixelsLike(open, Qt::blue), 100);
    EXPECT_GT(pixelsLike(search, QColor(0, 204, 0)), 80 * 15);
    EXPECT_GT(pixelsLike(share, Qt::red), 100);
    EXPECT_EQ(pixelsLike(share, QColor(0, 204, 0)), 0);
    EXPECT_NE(qobject_cast<QToolButton*>(bar->widgetForAction(items[2]->qtAction())), nullptr);
}

TEST_F(ToolbarTest, AClickHandsTheHandlerItsCaseAndSharedIdentifiersReportTheFirst)
{
    show();
    std::vector<Tool> clicked;
    QToolBar* bar = toolbar->qtToolBar();
    QWidget* openButton = bar->widgetForAction(toolbar->items()[0]->qtAction());
    QWidget* shareButton = bar->widgetForAction(toolbar->items()[2]->qtAction());
    QTest::mouseClick(openButton, Qt::LeftButton);  // no handler yet

    toolbar->setEventHandler([&](const Tool& tool) { clicked.push_back(tool); });
    QTest::mouseClick(shareButton, Qt::LeftButton);
    QTest::mouseClick(openButton, Qt::LeftButton);
    auto reopen = toolbar->makeItem(Tool{Tool::reopen});
    EXPECT_EQ(reopen->itemIdentifier(), "open");
    EXPECT_EQ(reopen->paletteLabel(), "Reopen");
    reopen->qtAction()->trigger();
    EXPECT_EQ(clicked, (std::vector<Tool>{{Tool::share}, {Tool::open}, {Tool::open}}));

    toolbar->setEventHandler(nullptr);
    QTest::mouseClick(shareButton, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 3u);
}

TEST_F(ToolbarTest, TheContextMenuRemovesAndAddsItemsWithEvents)
{
    show();
    std::vector<std::string> events;
    toolbar->toolbarDelegate().eventHandler = [&](const NSToolbarGenericDelegate::Event& event) {
        bool adds = event.kind() == NSToolbarGenericDelegate::Event::Kind::willAddItem;
        events.push_back((adds ? "add " : "remove ") + event.item()->itemIdentifier() +
                         (adds ? " at " + std::to_string(event.index()) : ""));
    };
    QMenu* menu = toolbar->customizationMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[1]->text(), "Search");
    menu->actions()[1]->trigger();
    EXPECT_EQ(identifiers(), (std::vector<std::string>{"open", "share"}));
    toolbar->customizationMenu()->actions()[1]->trigger();
    EXPECT_EQ(identifiers(), (std::vector<std::string>{"open", "share", "search"}));
    EXPECT_EQ(events, (std::vector<std::string>{"remove search", "add search at 2"}));
}

TEST_F(ToolbarTest, ASecondWindowShowsTheSavedItemsAndDropsUnknownOnes)
{
    show();
    toolbar->removeItemAtIndex(0);
    NSWindow second(CGRect(0, 0, 300, 100), NSWindow::StyleMask::titled);
    auto again = makeToolbar();
    second.setToolbar(again);
    ASSERT_EQ(again->items().size(), 2u);
    EXPECT_EQ(again->items()[0]->itemIdentifier(), "search");
    EXPECT_EQ(again->items()[1]->itemIdentifier(), "share");

    // A saved identifier that no case has (from an older version, say) yields no item.
    auto defaults = NSUserDefaults::standard();
    auto saved = *defaults->dictionaryForKey(toolbar->configurationKey());
    saved.updateValue(Any(AnyArray{Any(std::string("legacy")), Any(std::string("share"))}),
                      Any(std::string("TB Item Identifiers")));
    defaults->setObject(Any(saved), toolbar->configurationKey());
    NSWindow third(CGRect(0, 0, 300, 100), NSWindow::StyleMask::titled);
    auto later = makeToolbar();
    third.setToolbar(later);
    ASSERT_EQ(later->items().size(), 1u);
    EXPECT_EQ(later->items()[0]->itemIdentifier(), "share");
    EXPECT_EQ(later->toolbarDelegate().toolbarItemForItemIdentifier(*later, "legacy", true), nullptr);
}

TEST_F(ToolbarTest, ShowToolbarHidesItAndTheContentGrowsByItsHeight)
{
    auto main = std::make_shared<NSMenu>();
    auto viewItem = std::make_shared<NSMenuItem>();
    auto viewMenu = std::make_shared<NSMenu>("View");
    auto showItem = std::make_shared<NSMenuItem>("Show Toolbar", "toggleToolbarShown:");
    viewMenu->addItem(showItem);
    viewItem->setSubmenu(viewMenu);
    main->addItem(viewItem);
    NSApplication::shared().setMainMenu(main);
    window.makeKeyAndOrderFront();
    viewMenu->update();
    EXPECT_FALSE(showItem->isEnabled());

    show();
    CGFloat shown = window.contentView()->frame().size.height;
    int height = toolbar->qtToolBar()->height();
    viewMenu->update();
    ASSERT_TRUE(showItem->isEnabled());
    showItem->qtAction()->trigger();
    EXPECT_FALSE(toolbar->isVisible());
    EXPECT_EQ(window.contentView()->frame().size.height, shown + height);
    NSApplication::shared().setMainMenu(nullptr);
}
