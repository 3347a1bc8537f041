#include "OndrixApp/App.h"
#include "OndrixApp/EnvironmentName.h"
#include "OndrixApp/Settings/Persisted/AnalyticsSettings.h"
#include "OndrixApp/Settings/Persisted/DeploymentSettings.h"
#include "OndrixApp/UReportWindowPresentationMode.h"
#include "OndrixApp/WebsiteURL.h"

#include "InMemorySettingsTest.h"
#include "TestLogCapture.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

// The application object is made before capturing, so its creation line stays out.
class WebsiteURLTest : public test::InMemorySettingsTest {
protected:
    void SetUp() override
    {
        InMemorySettingsTest::SetUp();
        App::shared();
    }
};

TEST_F(WebsiteURLTest, AddressesArePathsUnderTheConfiguredSite)
{
    const std::vector<std::pair<WebsiteURL, std::string>> cases = {
        {WebsiteURL::releases, "products/ondrix/releases.html"},
        {WebsiteURL::support, "products/ondrix/support.html"},
        {WebsiteURL::privacy, "products/ondrix/privacy.html"},
        {WebsiteURL::product, "products/ondrix.html"},
    };
    for (const auto& [page, pagePath] : cases)
        EXPECT_EQ(rawValue(page), "https://www.qo.example/" + pagePath);

    DeploymentSettings().setWebsiteBaseURL("https://site.test/");
    EXPECT_EQ(rawValue(WebsiteURL::privacy), "https://site.test/products/ondrix/privacy.html");
}

TEST_F(WebsiteURLTest, OpeningCountsTheEventThenLogsTheOutcome)
{
    AnalyticsSettings().setTrackingEnabled(true);
    const std::string address = "https://www.qo.example/products/ondrix/privacy.html";
    for (bool opens : {true, false}) {
        test::TestLogCapture capture;
        std::vector<std::string> opened;
        std::vector<std::string> failed;
        URLOpenCompletion answer;
        open(
            WebsiteURL::privacy,
            [&](const URL& url, URLOpenCompletion completion) {
                opened.push_back(url.absoluteString());
                answer = std::move(completion);
            },
            [&](const std::string& address) { failed.push_back(address); });
        EXPECT_EQ(opened, std::vector<std::string>{address});
        ASSERT_EQ(capture.messages("App").size(), 1u) << "the outcome is logged once it is known";
        answer(opens);
        auto lines = capture.messages("App");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(lines[0].starts_with("Will collect: action=url")) << lines[0];
        EXPECT_NE(lines[0].find("webUrl"), std::string::npos);
        EXPECT_NE(lines[0].find(address), std::string::npos);
        EXPECT_EQ(lines[1], (opens ? "Did open URL '" : "Can't open URL '") + address + "'");
        EXPECT_EQ(failed, opens ? std::vector<std::string>{} : std::vector<std::string>{address});
    }
}

// The browser gets a site's user name and password; the log and the event do not.
TEST_F(WebsiteURLTest, ASiteAddressWithAPasswordIsOpenedWholeAndLoggedWithoutIt)
{
    AnalyticsSettings().setTrackingEnabled(true);
    DeploymentSettings().setWebsiteBaseURL("https://ann:pa55word@site.test");
    test::TestLogCapture capture;
    std::vector<std::string> opened;
    open(WebsiteURL::privacy, [&](const URL& url, const URLOpenCompletion& completion) {
        opened.push_back(url.absoluteString());
        completion(true);
    });
    EXPECT_EQ(opened, std::vector<std::string>{"https://ann:pa55word@site.test/products/ondrix/privacy.html"});
    auto lines = capture.messages("App");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("https://site.test/products/ondrix/privacy.html"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "Did open URL 'https://site.test/products/ondrix/privacy.html'");
    for (const auto& line : lines)
        EXPECT_EQ(line.find("pa55word"), std::string::npos) << line;
}

TEST_F(WebsiteURLTest, WithTrackingOffNoEventIsCounted)
{
    test::TestLogCapture capture;
    open(WebsiteURL::support, [](const URL&, const URLOpenCompletion& completion) { completion(true); });
    EXPECT_EQ(capture.messages("App"),
              std::vector<std::string>{"Did open URL 'https://www.qo.example/products/ondrix/support.html'"});
}

TEST_F(WebsiteURLTest, AnAddressThatIsNoURLOpensNothing)
{
    DeploymentSettings().setWebsiteBaseURL("not a url");
    bool called = false;
    open(WebsiteURL::product, [&](const URL&, const URLOpenCompletion&) { called = true; });
    EXPECT_FALSE(called);
}

TEST_F(WebsiteURLTest, AnalyticsCollectorsAreSettingsPerEnvironment)
{
    EXPECT_EQ(analyticsBaseURL(EnvironmentName::offline), "http://127.0.0.1:6521");
    EXPECT_EQ(analyticsBaseURL(EnvironmentName::prod), "https://collector-prod.qo.example");
    EXPECT_EQ(analyticsBaseURL(EnvironmentName::dev), "https://collector-dev.qo.example");
    DeploymentSettings().setAnalyticsBaseURL(EnvironmentName::dev, "https://collector.test/");
    EXPECT_EQ(analyticsBaseURL(EnvironmentName::dev), "https://collector.test");
    EXPECT_EQ(analyticsBaseURL(EnvironmentName::prod), "https://collector-prod.qo.example");
}

TEST(EnvironmentNameTest, RawValuesMatchExactly)
{
    for (auto name : {EnvironmentName::offline, EnvironmentName::prod, EnvironmentName::dev})
        EXPECT_EQ(environmentNameFromRawValue(rawValue(name)), name);
    EXPECT_EQ(environmentNameFromRawValue("Prod"), std::nullopt);
    EXPECT_EQ(environmentNameFromRawValue(" dev"), std::nullopt);
}

TEST(UReportWindowPresentationModeTest, RawValuesAreTheCaseNames)
{
    EXPECT_EQ(uReportWindowPresentationModeFromRawValue("windowSheet"), UReportWindowPresentationMode::windowSheet);
    EXPECT_EQ(uReportWindowPresentationModeFromRawValue("appModal"), UReportWindowPresentationMode::appModal);
    EXPECT_EQ(uReportWindowPresentationModeFromRawValue("none"), UReportWindowPresentationMode::none);
    EXPECT_EQ(uReportWindowPresentationModeFromRawValue("sheet"), std::nullopt);
    EXPECT_EQ(rawValue(UReportWindowPresentationMode::appModal), "appModal");
}

}  // namespace
}  // namespace ondrix
