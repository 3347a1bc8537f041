#include "OndrixApp/L10n.h"
#include "OndrixApp/Settings/Persisted/GenerationSettings.h"

#include "InMemorySettingsTest.h"
#include "TestLogCapture.h"

#include "Foundation/NSLocalizedString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace ondrix {
namespace {

// The application's own resources, as the build copies them beside `ondrix`.
std::shared_ptr<Bundle> shippedBundle()
{
    static const auto bundle = std::make_shared<Bundle>(ONDRIX_SOURCE_DIR "/OndrixApp");
    return bundle;
}

class ShippedTextsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        unsetenv("LANG");
        L10n::setBundle(shippedBundle());
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ShippedTextsEnvironment);

// A bundle whose English table holds the given text.
class TableBundle {
public:
    explicit TableBundle(const std::string& table)
    {
        static int count = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("L10nTests-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        std::filesystem::create_directories(root_ / "Resources" / "en.lproj");
        std::ofstream(root_ / "Resources" / "en.lproj" / "Localizable.strings") << table;
        bundle_ = std::make_shared<Bundle>(root_.string());
    }
    ~TableBundle() { std::filesystem::remove_all(root_); }
    const std::shared_ptr<Bundle>& bundle() const { return bundle_; }

private:
    std::filesystem::path root_;
    std::shared_ptr<Bundle> bundle_;
};

TEST(L10n, EveryKeyIsInTheShippedTable)
{
    ASSERT_EQ(L10n::keys().size(), 35u);
    for (const auto& key : L10n::keys()) {
        SCOPED_TRACE(key);
        std::string text = NSLocalizedString(key, "Localizable", *shippedBundle());
        EXPECT_NE(text, key);
        EXPECT_FALSE(text.empty());
    }
}

TEST(L10n, AMissingKeyGivesTheKeyAndAConstantKeepsItsFirstText)
{
    TableBundle empty("");
    L10n::setBundle(empty.bundle());
    EXPECT_EQ(L10n::Report::Window::title(), "report.window.title");
    L10n::setBundle(shippedBundle());
    EXPECT_EQ(L10n::Report::Window::title(), "report.window.title");
    EXPECT_EQ(L10n::tr("report.window.title"), "Report a Problem");
}

TEST(L10n, MembersWithAnArgumentFormatItAtEachCall)
{
    EXPECT_EQ(L10n::StatusBar::errors(3), "Errors: 3");
    EXPECT_EQ(L10n::StatusBar::errors(0), "Errors: 0");
    EXPECT_EQ(L10n::Preferences::Window::title("Privacy"), "Preferences – Privacy");

    TableBundle other("statusBar.errors = %ld problems, 100%%\n");
    L10n::setBundle(other.bundle());
    EXPECT_EQ(L10n::StatusBar::errors(2), "2 problems, 100%");
    L10n::setBundle(shippedBundle());
}

TEST(L10n, AFaultyTextIsShownAsWrittenAndLogged)
{
    TableBundle faulty("statusBar.errors = %@ errors\nnot a line\npreferences.window.title = %@ and %@\n");
    L10n::setBundle(faulty.bundle());
    test::TestLogCapture capture;
    EXPECT_EQ(L10n::StatusBar::errors(3), "%@ errors");
    EXPECT_EQ(L10n::Preferences::Window::title("Privacy"), "Privacy and %@");
    L10n::setBundle(shippedBundle());
    auto lines = capture.messages("App");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("not a \"key = text\" line"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "Text \"statusBar.errors\": argument of another kind for \"%@\"");
    EXPECT_EQ(lines[2], "Text \"preferences.window.title\": no argument for \"%@\"");
}

class GenerationDefaultsTest : public test::InMemorySettingsTest {};

TEST_F(GenerationDefaultsTest, AuthorAndCompanyDefaultToTheirTableTexts)
{
    GenerationSettings settings;
    EXPECT_EQ(settings.author(), L10n::tr("preference.misc.author.title"));
    EXPECT_EQ(settings.company(), L10n::tr("preference.misc.company.title"));
    EXPECT_EQ(settings.author(), "Author");
    EXPECT_EQ(settings.company(), "Company");
}

}  // namespace
}  // namespace ondrix
