#include "OndrixAppUI/Acknowledgments/AcknowledgmentsListItemView.h"
#include "OndrixAppUI/Acknowledgments/AcknowledgmentsWindowController.h"

#include "TestApplication.h"
#include "TestLogCapture.h"

#include "OndrixApp/L10n.h"
#include "OndrixApp/MediaAsset.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSTextStorage.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/Bundle.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupportGui/Grabs.h"
#include "TestSupportGui/WindowClicks.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace ondrix {
namespace {

using Items = std::vector<AcknowledgmentItem>;

std::vector<std::string> ids(const Items& items)
{
    std::vector<std::string> result;
    for (const auto& item : items) result.push_back(item.id);
    return result;
}

// The texts and images stay with the application's folder while the main bundle is a test folder.
class AcknowledgmentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::application();
        appBundle_ = Bundle::mainBundle();
        L10n::setBundle(appBundle_);
        MediaAsset::setBundle(appBundle_);
    }
    void TearDown() override { Bundle::setMainBundle(appBundle_); }

    // The main bundle becomes a folder whose resources hold the text as "Acknowledgments.json", or nothing.
    void useFile(const std::optional<std::string>& text)
    {
        if (text) folder_.writeFile("Resources/Acknowledgments.json", *text);
        else folder_.makeDirectory("Resources");
        Bundle::setMainBundle(std::make_shared<Bundle>(folder_.path()));
    }

    std::shared_ptr<AcknowledgmentsWindowController> open()
    {
        auto controller = qo::make<AcknowledgmentsWindowController>();
        controller->showWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(controller->øwindow()->qtWidget()));
        return controller;
    }

    static std::string shownText(AcknowledgmentsViewController& controller)
    {
        return controller.textView().textStorage()->string().utf8();
    }

    // As the window system delivers it: to whatever is under the middle of the view.
    static void click(NSView& view, int clicks = 1)
    {
        testsupport::clickInWindow(view, QPoint(int(view.bounds().size.width / 2), int(view.bounds().size.height / 2)), clicks);
    }

private:
    std::shared_ptr<Bundle> appBundle_;
    testsupport::TemporaryDirectory folder_;
};

TEST_F(AcknowledgmentsTest, TheFileGivesTheItemsSortedInCanonicalOrder)
{
    struct Case {
        const char* name;
        std::optional<std::string> file;
        std::vector<std::string> ids;
        bool logsError;
    };
    const std::string precomposed = "caf\xC3\xA9", decomposed = "cafe\xCC\x81";
    const std::vector<Case> cases = {
        {"an object at the top", R"({"id": "a", "license": "A"})", {}, true},
        {"no file", std::nullopt, {}, true},
        {"not JSON", "[{\"id\": ", {}, true},
        {"a list of strings", R"(["a"])", {}, true},
        {"incomplete entries", R"([{"id": "kept", "license": "L"}, {"id": "no licence"}, {"id": 3, "license": "L"},
                                   {"license": "no id"}, {"id": "extra", "license": "L", "url": "x"}])",
         {"extra", "kept"}, false},
        {"descending ids", R"([{"id": "c", "license": "C"}, {"id": "b", "license": "B"}, {"id": "a", "license": "A"}])",
         {"a", "b", "c"}, false},
        // Equal once composed: file order, though their bytes would swap them.
        {"canonically equal ids", "[{\"id\": \"" + precomposed + "\", \"license\": \"1\"}, {\"id\": \"" + decomposed +
                                      "\", \"license\": \"2\"}, {\"id\": \"cafd\", \"license\": \"3\"}]",
         {"cafd", precomposed, decomposed}, false},
        {"an empty list", "[]", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useFile(c.file);
        test::TestLogCapture capture;
        const Items items = AcknowledgmentsViewController::readAcknowledgmentsFile();
        EXPECT_EQ(ids(items), c.ids);
        std::vector<std::string> errors;
        for (const auto& line : capture.lines())
            if (line.logger == "App" && line.level == qo::LogLevel::error) errors.push_back(line.message);
        ASSERT_EQ(errors.size(), c.logsError ? 1u : 0u);
        if (c.logsError) {
            EXPECT_EQ(errors[0].rfind("readAcknowledgmentsFile", 0), 0u) << errors[0];
        }
    }
    useFile(R"([{"id": "b", "license": "Licence of b"}, {"id": "a", "license": "Licence of a"}])");
    EXPECT_EQ(AcknowledgmentsViewController::readAcknowledgmentsFile(),
              (Items{{"a", "Licence of a"}, {"b", "Licence of b"}}));
}

TEST_F(AcknowledgmentsTest, AnUnreadableFileShowsAnEmptyWindowUnderThePlainTitle)
{
    useFile(R"({"id": "a", "license": "A"})");
    auto controller = open();
    AcknowledgmentsViewController& content = controller->viewController();
    EXPECT_TRUE(content.items().empty());
    EXPECT_TRUE(content.rows().empty());
    EXPECT_FALSE(content.selectedItem());
    EXPECT_EQ(shownText(content), "");
    EXPECT_EQ(controller->øwindow()->title(), L10n::Menu::Help::acknowledgments());
    controller->øwindow()->close();
}

TEST_F(AcknowledgmentsTest, TheFirstItemIsShownAtStartAndAClickShowsAnother)
{
    useFile(R"([{"id": "zlib", "license": "zlib licence"}, {"id": "ICU", "license": "ICU licence\nsecond line"},
                {"id": "libxml2", "license": "libxml2 licence"}])");
    auto controller = open();
    AcknowledgmentsViewController& content = controller->viewController();
    const std::string title = L10n::Menu::Help::acknowledgments();
    ASSERT_EQ(content.rows().size(), 3u);
    EXPECT_EQ(content.rows()[1]->titleLabel().stringValue(), "libxml2");
    EXPECT_EQ(content.selectedItem(), (AcknowledgmentItem{"ICU", "ICU licence\nsecond line"}));
    EXPECT_EQ(shownText(content), "ICU licence\nsecond line");
    EXPECT_EQ(controller->øwindow()->title(), title + ": ICU");

    click(*content.rows()[2]);
    EXPECT_EQ(content.selectedItem(), (AcknowledgmentItem{"zlib", "zlib licence"}));
    EXPECT_EQ(shownText(content), "zlib licence");
    EXPECT_EQ(controller->øwindow()->title(), title + ": zlib");
    const auto& attributes = content.textView().textStorage()->attributesAtIndex(0);
    ASSERT_TRUE(attributes.find(NSForegroundColorAttributeName));
    EXPECT_EQ(attributes.find(NSForegroundColorAttributeName)->as<std::shared_ptr<NSColor>>(), NSColor::textColor());
    EXPECT_FALSE(content.textView().isEditable());
    EXPECT_FALSE(content.textView().isRichText());
    click(*content.rows()[0]);
    EXPECT_EQ(shownText(content), "ICU licence\nsecond line");
    EXPECT_EQ(controller->øwindow()->title(), title + ": ICU");

    // Wherever the row is clicked: its name, the margin around it, with one click or two.
    struct Case {
        const char* name;
        std::function<void()> click;
        std::string shown;
    };
    AcknowledgmentsListItemView& libxml2 = *content.rows()[1];
    const std::vector<Case> cases = {
        {"the name", [&] { click(libxml2.titleLabel()); }, "libxml2"},
        {"the margin", [&] { testsupport::clickInWindow(*content.rows()[2], QPoint(3, 3)); }, "zlib"},
        {"the name twice", [&] { click(content.rows()[1]->titleLabel(), 2); }, "libxml2"},
        {"the first row's name", [&] { click(content.rows()[0]->titleLabel()); }, "ICU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.click();
        EXPECT_EQ(controller->øwindow()->title(), title + ": " + c.shown);
        EXPECT_EQ(content.selectedItem()->id, c.shown);
    }
    EXPECT_EQ(testsupport::widgetUnder(libxml2.titleLabel(), QPoint(5, 5))->parentWidget(), &libxml2.titleLabel())
        << "the name's own widget takes the click";

    using Behavior = NSWindow::CollectionBehavior;
    EXPECT_EQ(controller->øwindow()->collectionBehavior(),
              Behavior::moveToActiveSpace | Behavior::fullScreenAuxiliary | Behavior::fullScreenDisallowsTiling);
    controller->øwindow()->close();
}

// The list has the keyboard from the start and after a click: Up and Down show the licence of the row reached,
// and stop at the ends.
TEST_F(AcknowledgmentsTest, UpAndDownInTheListShowTheLicenceOfTheRowReached)
{
    useFile(R"([{"id": "zlib", "license": "zlib licence"}, {"id": "ICU", "license": "ICU licence"},
                {"id": "libxml2", "license": "libxml2 licence"}])");
    auto controller = open();
    AcknowledgmentsViewController& content = controller->viewController();
    NSWindow& window = *controller->øwindow();
    EXPECT_EQ(window.firstResponder(), &content.listView());
    QApplication::setActiveWindow(window.qtWidget());
    auto press = [](Qt::Key key) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key);
    };
    const struct {
        Qt::Key key;
        const char* shown;
    } steps[] = {
        {Qt::Key_Down, "libxml2"}, {Qt::Key_Down, "zlib"}, {Qt::Key_Down, "zlib"}, {Qt::Key_Up, "libxml2"},
        {Qt::Key_Up, "ICU"},       {Qt::Key_Up, "ICU"},
    };
    for (const auto& step : steps) {
        press(step.key);
        EXPECT_EQ(shownText(content), step.shown + std::string(" licence"));
        EXPECT_EQ(window.title(), L10n::Menu::Help::acknowledgments() + ": " + step.shown);
    }
    // The text pane takes the keyboard by Tab; a click on a row gives it back to the list.
    window.makeFirstResponder(&content.textView());
    click(*content.rows()[1]);
    EXPECT_EQ(window.firstResponder(), &content.listView());
    press(Qt::Key_Down);
    EXPECT_EQ(shownText(content), "zlib licence");
    window.close();
}

TEST_F(AcknowledgmentsTest, TheListIs180WideAndARowsHoverFollowsTheAppearance)
{
    useFile(R"([{"id": "DejaVu Sans Mono", "license": "Fonts licence"}, {"id": "Qt", "license": "Qt licence"}])");
    auto controller = open();
    AcknowledgmentsViewController& content = controller->viewController();
    NSView& root = *content.view();
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(content.listView().frame().size.width, 180);
    EXPECT_EQ(content.listView().frame().size.height, root.bounds().size.height);
    EXPECT_EQ(content.spacerView().frame().origin.x, 180);
    const CGSize fitting = root.fittingSize();
    EXPECT_GE(fitting.width, 500);
    EXPECT_GE(fitting.height, 240);
    AcknowledgmentsListItemView& row = *content.rows()[1];
    // As wide as the list inside its scroller.
    EXPECT_EQ(row.frame().size.width, content.listView().stackView().frame().size.width);
    EXPECT_GT(row.frame().size.width, 150);
    EXPECT_EQ(row.titleLabel().frame().origin.x, 10);

    struct Case {
        const char* name;
        std::string_view appearance;
        std::function<int(int)> hovered;
        QColor text;
    };
    const std::vector<Case> cases = {
        {"light", NSAppearanceNameAqua, [](int channel) { return int(std::lround(channel * 0.94)); }, QColor(255, 255, 255)},
        {"dark", NSAppearanceNameDarkAqua, [](int channel) { return int(std::lround(channel + (255 - channel) * 0.08)); },
         QColor(30, 30, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->øwindow()->setAppearance(NSAppearance::appearanceNamed(c.appearance));
        QTest::mouseMove(&content.textView(), QPoint(5, 5));
        ASSERT_FALSE(row.øisMouseOver());
        // Near the row's leading edge, half-way down, in the root's grab (y down).
        const CGPoint point = row.convertPointToView(CGPoint(3, row.bounds().size.height / 2), &root);
        const QPoint probe(int(point.x), int(root.bounds().size.height - point.y));
        const std::string name = std::string("acknowledgments-") + c.name;
        const QImage grab = testsupport::grabToArtifact(root, name + ".png");
        const QColor resting = grab.pixelColor(probe);
        // The licence pane follows the appearance too.
        const CGRect pane = content.scrollView().convertRectToView(content.scrollView().bounds(), &root);
        EXPECT_EQ(grab.pixelColor(int(pane.midX()), int(root.bounds().size.height - pane.midY())).name(), c.text.name());
        // Its text stands out from it: some pixel of the first line differs from the background in lightness.
        int contrast = 0;
        const int top = int(root.bounds().size.height - pane.maxY());
        for (int y = top; y < top + 16; ++y)
            for (int x = int(pane.minX()); x < int(pane.minX()) + 120; ++x)
                contrast = std::max(contrast, std::abs(grab.pixelColor(x, y).lightness() - c.text.lightness()));
        EXPECT_GT(contrast, 120);
        QTest::mouseMove(&row, QPoint(3, int(row.bounds().size.height / 2)));
        ASSERT_TRUE(row.øisMouseOver());
        const QColor hovered = testsupport::grabToArtifact(root, name + "-hovered.png").pixelColor(probe);
        for (auto [shown, before] : {std::pair{hovered.red(), resting.red()}, std::pair{hovered.green(), resting.green()},
                                     std::pair{hovered.blue(), resting.blue()}})
            EXPECT_NEAR(shown, c.hovered(before), 1) << resting.name().toStdString() << " " << hovered.name().toStdString();
    }
    controller->øwindow()->setAppearance(nullptr);
    controller->øwindow()->close();
}

TEST_F(AcknowledgmentsTest, ClosingFiresOnCloseOnceAndAReopenedWindowReadsTheFileAgain)
{
    useFile(R"([{"id": "first", "license": "1"}])");
    test::TestLogCapture capture;
    auto controller = open();
    int closes = 0;
    controller->onClose.set([&] { ++closes; });
    controller->øwindow()->close();
    EXPECT_EQ(closes, 1);
    controller->øwindow()->close();
    EXPECT_EQ(closes, 1);
    controller.reset();
    const auto lines = capture.messages("App");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "(Memory) +++"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "(Memory) ~~~"), 1);

    useFile(R"([{"id": "second", "license": "2"}])");
    auto reopened = open();
    EXPECT_EQ(ids(reopened->viewController().items()), std::vector<std::string>{"second"});
    EXPECT_EQ(reopened->øwindow()->title(), L10n::Menu::Help::acknowledgments() + ": second");
    reopened->øwindow()->close();
}

// Each outside library `ondrix` links, by the acknowledgment that covers it; system libraries need none.
const std::map<std::string, std::string>& acknowledgmentOfLinkedPackage()
{
    static const std::map<std::string, std::string> table = {
        {"CURL::libcurl", "libcurl"},   {"LibXml2::LibXml2", "libxml2"},        {"OpenSSL::Crypto", "OpenSSL"},
        {"OpenSSL::SSL", "OpenSSL"},    {"PkgConfig::ICU", "ICU"},              {"PkgConfig::PROTOBUF_C", "protobuf-c"},
        {"Qt6::Core", "Qt"},            {"Qt6::DBus", "Qt"},                    {"Qt6::Gui", "Qt"},
        {"Qt6::Network", "Qt"},         {"Qt6::Widgets", "Qt"},
        {"ZLIB::ZLIB", "zlib"},         {"nlohmann_json::nlohmann_json", "nlohmann-json"},
        {"Threads::Threads", ""},       {"dl", ""},
    };
    return table;
}

TEST(ShippedAcknowledgments, ParseAndNameEveryLibraryTheApplicationLinksAndBothFonts)
{
    test::application();
    const Items items = AcknowledgmentsViewController::readAcknowledgmentsFile();
    std::set<std::string> named;
    for (const auto& item : items) {
        EXPECT_GT(item.license.size(), 200u) << item.id;
        EXPECT_TRUE(named.insert(item.id).second) << "named twice: " << item.id;
    }

    std::ifstream linked(ONDRIX_APP_LINKED_PACKAGES);
    ASSERT_TRUE(linked) << ONDRIX_APP_LINKED_PACKAGES;
    std::set<std::string> needed = {"DejaVu Sans Mono", "Open Sans"};
    std::string package;
    int packages = 0;
    while (std::getline(linked, package)) {
        if (package.empty()) continue;
        ++packages;
        auto found = acknowledgmentOfLinkedPackage().find(package);
        if (found == acknowledgmentOfLinkedPackage().end()) {
            ADD_FAILURE() << "`ondrix` links " << package << ", which no acknowledgment covers";
            continue;
        }
        if (!found->second.empty()) needed.insert(found->second);
    }
    EXPECT_GT(packages, 5);
    for (const std::string& id : needed) EXPECT_TRUE(named.count(id)) << "not acknowledged: " << id;
    // Nothing the application does not ship.
    for (const std::string& id : named) EXPECT_TRUE(needed.count(id)) << "acknowledged but not shipped: " << id;
}

}  // namespace
}  // namespace ondrix
