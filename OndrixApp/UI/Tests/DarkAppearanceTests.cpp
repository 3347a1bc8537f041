// The windows a user meets in the dark appearance, read off what they show offscreen: every text stands out from
// its background by 4.5 to 1, a disabled control's title and a check box's edge by 3 to 1, and the lists that
// open from them are dark.
#include "OndrixAppUI/Feedback/FeedbackWindowController.h"
#include "OndrixAppUI/Preferences/Pages/AppearancePreferencesTabView.h"
#include "OndrixAppUI/Preferences/Pages/FeedbackPreferencesTabView.h"
#include "OndrixAppUI/Preferences/PreferencesWindowController.h"
#include "OndrixAppUI/Report/ReportViewController.h"
#include "OndrixAppUI/Report/ReportWindow.h"

#include "ScreenTesting.h"
#include "TestApplication.h"
#include "../../App/Tests/ApiTestSupport.h"

#include "OndrixApp/ShowcaseItem.h"
#include "OndrixAppTarget/Real/Models/AWSReportModel.h"

#include "AppKit/NSAppearance.h"
#include "AppKitQt/NSButton.h"
#include "AppKitQt/NSPopUpButton.h"
#include "AppKitQt/NSTextField.h"
#include "Dispatch/DispatchQueue.h"
#include "Dispatch/MainLoop.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QMenuBar>
#include <QStyle>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ondrix {
namespace {

using testsupport::countStandingOut;
using testsupport::highestContrast;
using testsupport::mostFrequentColor;

std::shared_ptr<NSAppearance> named(bool dark)
{
    return NSAppearance::appearanceNamed(dark ? NSAppearanceNameDarkAqua : NSAppearanceNameAqua);
}

// What the window shows on its screen, once laid out and painted.
QImage onScreen(NSWindow& window, const std::string& name)
{
    window.contentView()->layoutSubtreeIfNeeded();
    return testsupport::shownToArtifact(*window.qtWidget(), "dark-appearance-" + name + ".png");
}

// Glyph pixels that a short text has at the least.
constexpr int fewestGlyphPixels = 12;

// Each text of the window that does not stand out enough from what it lies on, as "what: why"; none when all read.
// Labels read at 4.5 to 1 against their background, push buttons' and pop-ups' titles against their face (3 to
// 1 when disabled), check boxes' boxes against the window at 3 to 1 and their titles as labels.
std::vector<std::string> unreadableTexts(NSWindow& window, const QImage& shown)
{
    std::vector<std::string> found;
    QWidget& host = *window.qtWidget();
    // The window's background, which most of it shows.
    const QColor background = mostFrequentColor(shown, shown.rect());
    auto report = [&](const std::string& what, const std::string& why) { found.push_back(what + ": " + why); };
    for (NSView* view : qo::allSubviews(*window.contentView())) {
        if (!view->isVisible() || view->width() < 4 || view->height() < 4) continue;
        const QRect area = QRect(view->mapTo(&host, QPoint(0, 0)), view->size()) & shown.rect();
        if (area.isEmpty()) continue;
        auto* control = dynamic_cast<NSControl*>(view);
        const double textRatio = control && !control->isEnabled() ? 3.0 : 4.5;
        if (auto* label = dynamic_cast<NSTextField*>(view)) {
            if (label->stringValue().empty() || label->isEditable()) continue;
            const QColor under = mostFrequentColor(shown, area);
            if (countStandingOut(shown, area, under, textRatio) < fewestGlyphPixels)
                report("label \"" + label->stringValue() + "\"", "on " + under.name().toStdString());
        } else if (auto* popUp = dynamic_cast<NSPopUpButton*>(view)) {
            const QRect face = area.adjusted(4, 4, -4, -4);
            const QColor under = mostFrequentColor(shown, face);
            if (countStandingOut(shown, face, under, textRatio) < fewestGlyphPixels)
                report("pop-up \"" + popUp->titleOfSelectedItem() + "\"", "on " + under.name().toStdString());
        } else if (auto* button = dynamic_cast<NSButton*>(view)) {
            if (button->title().empty()) continue;
            QAbstractButton* qt = button->qtButton();
            const bool indicator = button->buttonType() == NSButtonType::switchButton || button->buttonType() == NSButtonType::radio;
            if (indicator) {
                const int side = qt->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, qt);
                const QRect box(area.left(), area.top() + (area.height() - side) / 2, side + 1, side + 1);
                if (highestContrast(shown, box, background) < 3.0) report("check box \"" + button->title() + "\"", "its box");
                const QRect title = QRect(area.left() + side + 4, area.top(), area.width() - side - 4, area.height()) & area;
                if (countStandingOut(shown, title, background, textRatio) < fewestGlyphPixels)
                    report("check box \"" + button->title() + "\"", "its title");
            } else if (button->isBordered()) {
                const QRect face = area.adjusted(6, 6, -6, -6);
                const QColor under = mostFrequentColor(shown, face);
                if (countStandingOut(shown, face, under, textRatio) < fewestGlyphPixels)
                    report("button \"" + button->title() + "\"", "on its face " + under.name().toStdString());
                if (!button->isEnabled() && countStandingOut(shown, face, background, 3.0) < fewestGlyphPixels)
                    report("button \"" + button->title() + "\"", "against the window");
            }
        }
    }
    return found;
}

class DarkAppearanceTest : public test::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        test::application().setAppearance(named(true));
    }
    void TearDown() override
    {
        test::application().setAppearance(nullptr);
        ScreenTest::TearDown();
    }

    // The preferences shown at the page, which is answered.
    template <class Page>
    Page& showPreferences(PreferencesPageID id)
    {
        Application& app = test::application();
        app.showPreferences(id);
        show(*app.preferencesController()->window());
        return dynamic_cast<Page&>(*app.preferencesController()->viewController()->tabViewItems().at(long(id))->view());
    }

    // The window in dark and in light: nothing unreadable in dark, and in light the Qt widgets keep Qt's own palette.
    void expectReadable(NSWindow& window, const std::string& name)
    {
        SCOPED_TRACE(name);
        const QImage dark = onScreen(window, name + "-dark");
        EXPECT_EQ(unreadableTexts(window, dark), std::vector<std::string>{});
        EXPECT_EQ(dark.pixelColor(dark.width() - 2, dark.height() - 2).lightness() < 128, true) << "a dark window";
        test::application().setAppearance(named(false));
        onScreen(window, name + "-light");
        EXPECT_FALSE(window.qtWidget()->testAttribute(Qt::WA_SetPalette)) << "light is Qt's own palette";
        test::application().setAppearance(named(true));
    }
};

TEST_F(DarkAppearanceTest, TheAboutWindowsNameVersionAndCopyrightRead)
{
    Application& app = test::application();
    app.orderFrontStandardAboutPanel();
    NSWindow* about = app.aboutPanel();
    ASSERT_NE(about, nullptr);
    show(*about);
    expectReadable(*about, "about");
    about->performClose();
    DispatchQueue::main().async([] {});
    MainLoop::drain();
}

TEST_F(DarkAppearanceTest, FeedbackWithSubmitDisabledReadsAndItsDimmedSubmitIsVisible)
{
    auto feedback = qo::make<FeedbackWindowController>();
    show(*feedback->øwindow());
    ASSERT_FALSE(feedback->viewController()->submitButton().isEnabled()) << "nothing typed yet";
    expectReadable(*feedback->øwindow(), "feedback");
    feedback->øwindow()->close();
}

TEST_F(DarkAppearanceTest, AReportBeingSentReadsWithItsDisabledSubmitAndCheckBoxVisible)
{
    test::LoopbackService service;
    auto model = std::make_shared<AWSReportModel>(URL::fileURLWithPath("/work/Main.xib"), Data(std::string("<document/>")),
                                                  service.configuration(), test::LoopbackService::userId());
    model->setErrors({Failure("Processing the document", std::runtime_error("The document could not be read."))});
    auto report = ReportWindow::make(model, UReportWindowPresentationMode::none);
    show(*report);
    // As while it sends: Submit and the attachment box are disabled.
    report->viewController()->setBusy(true);
    ASSERT_FALSE(report->viewController()->continueButton().isEnabled());
    expectReadable(*report, "report");
    report->viewController()->setBusy(false);
    report->close();
}

TEST_F(DarkAppearanceTest, ThePrivacyPagesCheckBoxesAndTextsRead)
{
    auto& page = showPreferences<FeedbackPreferencesTabView>(PreferencesPageID::feedback);
    ASSERT_TRUE(page.isTrackingEnabledCheckbox().isVisible());
    NSWindow& window = *page.window();
    expectReadable(window, "privacy");
    window.close();
}

// The theme pop-up of the appearance page, opened: a dark list whose every row reads.
TEST_F(DarkAppearanceTest, ThePreferencesThemePopUpOpensAsADarkList)
{
    auto& page = showPreferences<AppearancePreferencesTabView>(PreferencesPageID::appearance);
    NSWindow& window = *page.window();
    expectReadable(window, "preferences-appearance");
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        test::application().setAppearance(named(dark));
        QComboBox* combo = page.themeSettingsPopup().qtComboBox();
        ASSERT_NE(combo, nullptr);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QWidget& popUp = *list->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popUp));
        QTest::qWait(30);
        const QImage image = testsupport::grabToArtifact(popUp, std::string("dark-appearance-theme-pop-up-") + (dark ? "dark" : "light") + ".png",
                                                         QImage::Format_RGB32);
        const QColor panel = mostFrequentColor(image, image.rect());
        EXPECT_EQ(panel.lightness() < 100, dark) << panel.name().toStdString();
        ASSERT_GE(list->model()->rowCount(), 3);
        // Under light, Qt's own list, whose chosen row is white on blue at less than 4.5 to 1.
        for (int row = 0; dark && row < list->model()->rowCount(); ++row) {
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            const QRect area(list->viewport()->mapTo(&popUp, rect.topLeft()), rect.size());
            const QColor under = mostFrequentColor(image, area);
            EXPECT_GE(countStandingOut(image, area, under, 4.5), fewestGlyphPixels)
                << "row " << row << " on " << under.name().toStdString();
        }
        combo->hidePopup();
    }
    window.close();
}

// A document window open in light while the application turns dark: its menu bar is painted dark with titles
// that read, as a window opened under dark has, and light again when the application turns back.
TEST_F(DarkAppearanceTest, ADocumentWindowOpenAcrossASwitchHasADarkMenuBarAndALightOneAfter)
{
    Application& app = test::application();
    app.setAppearance(named(false));
    app.handleMainMenuEvent(MainMenu::Event::openShowcase(ShowcaseItem::iOSStoryboard));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.documentsControllers().empty(); }, 5000));
    NSWindow& window = *app.documentsControllers().back()->window();
    show(window);
    QTest::qWait(1500);
    auto* bar = window.qtWidget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        app.setAppearance(named(dark));
        const QImage image = onScreen(window, std::string("document-switched-to-") + (dark ? "dark" : "light"));
        const QRect barArea = QRect(bar->mapTo(window.qtWidget(), QPoint(0, 0)), bar->size());
        const QColor background = image.pixelColor(barArea.right() - 3, barArea.center().y());
        EXPECT_EQ(background.lightness() < 128, dark) << background.name().toStdString();
        EXPECT_GE(countStandingOut(image, barArea, background, 4.5), 5 * fewestGlyphPixels) << "the menus' titles read";
        if (dark) {
            EXPECT_EQ(unreadableTexts(window, image), std::vector<std::string>{});
        }
    }
    window.performClose();
    QTest::qWait(100);
}

}  // namespace
}  // namespace ondrix
