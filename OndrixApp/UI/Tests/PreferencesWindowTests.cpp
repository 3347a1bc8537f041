#include "OndrixAppUI/Preferences/Pages/AppearancePreferencesTabView.h"
#include "OndrixAppUI/Preferences/Pages/DefaultsPreferencesTabView.h"
#include "OndrixAppUI/Preferences/Pages/FeedbackPreferencesTabView.h"
#include "OndrixAppUI/Preferences/PreferencesWindowController.h"

#include "ScreenTesting.h"

#include "OndrixApp/App.h"
#include "OndrixApp/Document/DocumentProcessingModel.h"
#include "OndrixApp/Settings/Persisted/AppAppearance.h"
#include "OndrixApp/Settings/Persisted/GenerationSettings.h"
#include "OndrixApp/Settings/Persisted/UISettings.h"
#include "OndrixApp/State.h"

#include "TestSupport/TemporaryDirectory.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "Dispatch/MainLoop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace ondrix {
namespace {

class PreferencesWindowTest : public test::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        UISettings().setFontSize(13);
    }
    void open()
    {
        preferences = qo::make<PreferencesWindowController>();
        preferences->onClose().set([this] { ++closes; });
        show(*preferences->øwindow());
    }
    void TearDown() override
    {
        if (preferences) preferences->øwindow()->close();
        ScreenTest::TearDown();
    }

    NSWindow& window() { return *preferences->øwindow(); }
    template <class Page>
    Page& page(PreferencesPageID id)
    {
        auto& items = preferences->viewController()->tabViewItems();
        return dynamic_cast<Page&>(*items.at(long(id))->viewController()->view());
    }
    void select(const QString& label)
    {
        for (auto* button : window().qtWidget()->findChildren<QToolButton*>())
            if (button->text() == label) return QTest::mouseClick(button, Qt::LeftButton);
        FAIL() << "no tab " << label.toStdString();
    }
    CGSize contentSize() { return window().contentRectForFrameRect(window().frame()).size; }
    // A label's last baseline and its control's, in the window.
    static void expectSameLastBaseline(NSView& label, NSView& control)
    {
        NSView& common = *label.superview();
        auto baseline = [&](NSView& view) {
            CGRect frame = view.convertRectToView(view.bounds(), &common);
            CGFloat offset = view.lastBaselineOffsetFromBottom();
            return common.isFlipped() ? frame.maxY() - offset : frame.minY() + offset;
        };
        EXPECT_NEAR(baseline(label), baseline(control), 0.5);
    }

    std::shared_ptr<PreferencesWindowController> preferences;
    int closes = 0;
};

TEST_F(PreferencesWindowTest, TheTitleAndSizeFollowThePageOnShow)
{
    test::TestLogCapture capture;
    open();
    QTest::qWait(10);
    EXPECT_EQ(window().title(), "Preferences – Defaults");
    EXPECT_EQ(window().styleMask(), NSWindow::StyleMask::titled | NSWindow::StyleMask::closable);
    EXPECT_EQ(window().collectionBehavior(), 4354u);
    EXPECT_GE(contentSize().width, 280);
    auto& defaults = page<DefaultsPreferencesTabView>(PreferencesPageID::defaults);
    expectSameLastBaseline(defaults.authorLabel(), defaults.authorField());
    expectSameLastBaseline(defaults.companyLabel(), defaults.companyField());
    test::grabToArtifact(*window().contentView(), "Preferences-defaults.png");

    select("Appearance");
    QTest::qWait(10);
    EXPECT_EQ(window().title(), "Preferences – Appearance");
    EXPECT_GE(contentSize().width, 340);
    auto& appearance = page<AppearancePreferencesTabView>(PreferencesPageID::appearance);
    expectSameLastBaseline(appearance.fontSizeLabel(), appearance.fontSizeStepper());
    expectSameLastBaseline(appearance.darkThemesLabel(), appearance.darkThemesPopup());
    test::grabToArtifact(*window().contentView(), "Preferences-appearance.png");

    preferences->viewController()->setSelectedTabViewItemIndex(long(PreferencesPageID::feedback));
    QTest::qWait(10);
    EXPECT_EQ(window().title(), "Preferences – Privacy");
    EXPECT_GE(contentSize().width, 360);
    test::grabToArtifact(*window().contentView(), "Preferences-privacy.png");

    EXPECT_EQ(screenEvents(capture),
              std::vector<std::string>{R"(Will collect: action=screen; parameters=["screenName": "preferences"])"});
    window().close();
    EXPECT_EQ(closes, 1);
}

TEST_F(PreferencesWindowTest, SavingStoresTheAuthorAndCompanyAndAWindowMadeLaterReadsThem)
{
    GenerationSettings elsewhere;
    elsewhere.setAuthor("Ann");
    elsewhere.setCompany("Acme");
    open();
    auto& defaults = page<DefaultsPreferencesTabView>(PreferencesPageID::defaults);
    EXPECT_EQ(defaults.authorField().stringValue(), "Ann");
    EXPECT_FALSE(defaults.applyButton().isEnabled());

    window().makeFirstResponder(&defaults.authorField());
    QLineEdit* author = defaults.authorField().qtLineEdit();
    QTest::keyClick(author, Qt::Key_End);
    QTest::keyClicks(author, "e");
    EXPECT_TRUE(defaults.applyButton().isEnabled());
    QTest::keyClick(author, Qt::Key_Backspace);
    EXPECT_FALSE(defaults.applyButton().isEnabled()) << "the stored text again";
    QTest::keyClicks(author, "a");

    elsewhere.setCompany("Bolt");
    EXPECT_EQ(defaults.companyField().stringValue(), "Bolt");
    EXPECT_EQ(defaults.viewModel()->author(), "Anna") << "the edited value stays";

    testsupport::TemporaryDirectory folder;
    auto document = DocumentProcessingModel::make(URL::fileURLWithPath(folder.writeFile("Plain.xib", R"(<?xml version="1.0" encoding="UTF-8"?>
<document type="com.apple.InterfaceBuilder3.CocoaTouch.XIB" version="3.0" toolsVersion="21701" targetRuntime="iOS.CocoaTouch">
    <objects>
        <view id="a"/>
    </objects>
</document>
)")));
    document->process(false);
    auto header = [&] {
        const auto& files = document->onGeneration().value().result.files;
        return files.empty() ? std::string() : files.front().text();
    };
    MainLoop::runUntil([&] { return !header().empty(); }, std::chrono::seconds(5));
    ASSERT_NE(header().find("Ann"), std::string::npos);

    QTest::mouseClick(defaults.applyButton().findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_EQ(elsewhere.author(), "Anna");
    EXPECT_EQ(elsewhere.company(), "Acme") << "the page saves what it holds";
    EXPECT_FALSE(defaults.applyButton().isEnabled());
    EXPECT_TRUE(MainLoop::runUntil([&] { return header().find("Anna") != std::string::npos; }, std::chrono::seconds(5)));

    window().close();
    open();
    EXPECT_EQ(page<DefaultsPreferencesTabView>(PreferencesPageID::defaults).authorField().stringValue(), "Anna");
}

TEST_F(PreferencesWindowTest, TheFontSizeBoxStoresOnlyWholeStandardSizes)
{
    UISettings settings;
    settings.setFontSize(13.7);
    open();
    select("Appearance");
    auto& appearance = page<AppearancePreferencesTabView>(PreferencesPageID::appearance);
    qo::ComboBox& combo = appearance.fontSizeStepper();
    EXPECT_EQ(combo.stringValue(), "13");
    QLineEdit* editor = combo.qtComboBox()->lineEdit();

    struct Case {
        const char* typed;
        const char* logged;
    } refused[] = {{"300", "300.0"}, {"8", "8.0"}, {"12.5", "-1.0"}, {"", "-1.0"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed);
        test::TestLogCapture capture;
        QTest::mouseClick(editor, Qt::LeftButton);
        ASSERT_TRUE(combo.isEditing());
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, c.typed);
        EXPECT_EQ(combo.textColor(), NSColor::systemRedColor());
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(combo.isEditing()) << "editing cannot end on it";
        EXPECT_EQ(settings.fontSize(), 13.7);
        auto lines = capture.messages("App");
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "Validated font size \"" + std::string(c.logged) + "\": isValid=false"),
                  lines.end());
        QTest::keyClick(editor, Qt::Key_Escape);
    }

    QTest::mouseClick(editor, Qt::LeftButton);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, "12");
    EXPECT_EQ(combo.textColor(), NSColor::textColor());
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(combo.isEditing());
    EXPECT_EQ(settings.fontSize(), 12);

    // Picking from the list stores at once, and the code views' theme follows.
    test::TestLogCapture capture;
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(settings.fontSize(), 14);
    EXPECT_EQ(App::shared().appearance().theme()->fontSize(), 14);
    EXPECT_EQ(combo.stringValue(), "14");
    auto lines = capture.messages("App");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Font size did selected: 14.0"), lines.end());
    QTest::keyClick(editor, Qt::Key_Escape);
}

TEST_F(PreferencesWindowTest, PopUpsShowTheStoredAppearanceAndThemesAndStoreTheChoice)
{
    UISettings settings;
    settings.setAppearanceType(std::nullopt);
    open();
    auto& appearance = page<AppearancePreferencesTabView>(PreferencesPageID::appearance);
    EXPECT_EQ(appearance.themeSettingsPopup().selectedValue(), AppearanceType::system);
    EXPECT_EQ(appearance.lightThemesPopup().itemTitles(), (std::vector<std::string>{"System", "Solarized"}));
    EXPECT_EQ(appearance.darkThemesPopup().itemTitles(), (std::vector<std::string>{"System", "Solarized"}));

    appearance.themeSettingsPopup().onSelected.fire(AppearanceType::system);
    EXPECT_EQ(settings.appearanceType(), AppearanceType::system);
    settings.setDarkTheme(qo::ColorThemeID::solarized);
    EXPECT_EQ(appearance.darkThemesPopup().selectedValue(), qo::ColorThemeID::solarized);
    settings.setAppearanceType(AppearanceType::dark);
    EXPECT_EQ(appearance.themeSettingsPopup().selectedValue(), AppearanceType::dark);
}

TEST_F(PreferencesWindowTest, ThePrivacyPageStoresItsSwitchesAtOnceAndShowsTheUserId)
{
    AnalyticsSettings settings;
    settings.setTrackingEnabled(false);
    open();
    preferences->viewController()->setSelectedTabViewItemIndex(long(PreferencesPageID::feedback));
    auto& privacy = page<FeedbackPreferencesTabView>(PreferencesPageID::feedback);
    EXPECT_FALSE(privacy.isTrackingEnabledCheckbox().isChecked());
    QTest::mouseClick(privacy.isTrackingEnabledCheckbox().findChild<QCheckBox*>(), Qt::LeftButton);
    EXPECT_TRUE(settings.isTrackingEnabled());
    settings.setCrashReportingEnabled(true);
    EXPECT_TRUE(privacy.isCrashesEnabledCheckbox().isChecked());
    settings.setTrackingEnabled(false);
    EXPECT_FALSE(privacy.isTrackingEnabledCheckbox().isChecked());

    NSAttributedString uid = privacy.firebaseUserIdLabel().attributedStringValue();
    EXPECT_EQ(uid.string().utf8(), "UID: " + App::shared().serviceUserId());
    NSRange bold{0, 0};
    auto font = uid.attributesAtIndex(0, &bold).find(NSFontAttributeName)->as<NSFont>();
    EXPECT_GT(font->weight(), NSFontWeightRegular);
    EXPECT_EQ(bold.length, 4);
}

// The two selectable labels with a bold run allow editing of text attributes, and show the run bold.
TEST_F(PreferencesWindowTest, TheSelectableLabelsWithABoldRunAllowEditingOfTextAttributes)
{
    open();
    auto& appearance = page<AppearancePreferencesTabView>(PreferencesPageID::appearance);
    auto& privacy = page<FeedbackPreferencesTabView>(PreferencesPageID::feedback);
    struct Case {
        const char* name;
        qo::Label& label;
        const char* bold;
    } cases[] = {
        {"themeInfoLabel", appearance.themeInfoLabel(), "Default"},
        {"firebaseUserIdLabel", privacy.firebaseUserIdLabel(), "UID:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.label.isSelectable());
        EXPECT_TRUE(c.label.allowsEditingTextAttributes());
        EXPECT_FALSE(c.label.isEditable());
        NSAttributedString text = c.label.attributedStringValue();
        NSRange found = text.string().rangeOfString(NSString(c.bold));
        ASSERT_NE(found.location, NSNotFound);
        auto font = text.attributesAtIndex(found.location).find(NSFontAttributeName)->as<NSFont>();
        ASSERT_TRUE(font);
        EXPECT_GT(font->weight(), NSFontWeightRegular);
    }
    // The privacy page's other labels are plain.
    EXPECT_FALSE(privacy.trackingInfoLabel().allowsEditingTextAttributes());
}

TEST(FontSizeParsing, OnlyBaseTenIntegersWithAnOptionalSignParse)
{
    struct Case {
        const char* text;
        std::optional<int> size;
    } cases[] = {{"12", 12}, {"+12", 12}, {"-3", -3}, {"12.5", std::nullopt}, {"", std::nullopt},
                 {"abc", std::nullopt}, {"1e2", std::nullopt}, {" 12", std::nullopt}, {"+-1", std::nullopt},
                 {"-", std::nullopt}, {"99999999999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(parsedFontSize(c.text), c.size) << c.text;
}

TEST_F(PreferencesWindowTest, TabFromTheAuthorMovesToTheCompanyAndShiftTabComesBack)
{
    open();
    auto& defaults = page<DefaultsPreferencesTabView>(PreferencesPageID::defaults);
    qo::TextField& author = defaults.authorField();
    qo::TextField& company = defaults.companyField();
    QTest::mouseClick(author.qtLineEdit(), Qt::LeftButton);
    ASSERT_TRUE(author.isEditing());
    QTest::keyClicks(author.qtLineEdit(), "x");
    QTest::keyClick(author.qtLineEdit(), Qt::Key_Tab);
    EXPECT_EQ(window().firstResponder(), &company) << "past the selectable labels";
    EXPECT_TRUE(company.isEditing());
    EXPECT_NE(author.stringValue().find('x'), std::string::npos) << "the edit stays";
    QTest::keyClick(company.qtLineEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window().firstResponder(), &author);
    EXPECT_TRUE(author.isEditing());
}

}  // namespace
}  // namespace ondrix
