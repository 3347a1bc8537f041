/*
 * Checks the texts given for platform enumeration values, including numbers that match no named
 * case. Such values fall back to an unknown text, and for the authorization status the fallback
 * also logs an error. To observe that, ErrorLines is installed as the logger class for one call
 * and collects the error messages in a static list.
 */
#include "vynFoundationExtensions/PlatformValueTexts.h"

#include "vynRuntime/Logger.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// Turns a plain number into an enumeration value, which also allows values without a named case,
// such as 9 for the path status.
template <class T>
T raw(std::int64_t value) {
    return static_cast<T>(value);
}

TEST(PlatformValueTextsTests, EnumerationTexts) {
    // The fallback for NSKeyValueChange is capitalised, "Unknown", while the other types use
    // "unknown". For WKNavigationType, -1 is a named case, "other", and only 5 falls through.
    const std::pair<std::string, std::string> cases[] = {
        {description(raw<NSKeyValueChange>(1)), "setting"},
        {description(raw<NSKeyValueChange>(2)), "insertion"},
        {description(raw<NSKeyValueChange>(3)), "removal"},
        {description(raw<NSKeyValueChange>(4)), "replacement"},
        {description(raw<NSKeyValueChange>(0)), "Unknown"},
        {description(NWPath::Status::satisfied), "satisfied"},
        {description(NWPath::Status::unsatisfied), "unsatisfied"},
        {description(NWPath::Status::requiresConnection), "requiresConnection"},
        {description(raw<NWPath::Status>(9)), "unknown"},
        {description(raw<UNAuthorizationStatus>(0)), "notDetermined"},
        {description(raw<UNAuthorizationStatus>(1)), "denied"},
        {description(raw<UNAuthorizationStatus>(2)), "authorized"},
        {description(raw<UNAuthorizationStatus>(3)), "provisional"},
        {description(raw<UNAuthorizationStatus>(4)), "ephemeral"},
        {description(raw<WKNavigationType>(0)), "linkActivated"},
        {description(raw<WKNavigationType>(1)), "formSubmitted"},
        {description(raw<WKNavigationType>(2)), "backForward"},
        {description(raw<WKNavigationType>(3)), "reload"},
        {description(raw<WKNavigationType>(4)), "formResubmitted"},
        {description(raw<WKNavigationType>(-1)), "other"},
        {description(raw<WKNavigationType>(5)), "unknown"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// Keeps the messages of error lines instead of printing them.
class ErrorLines : public Logger {
public:
    using Logger::Logger;
    // Static because the logger is registered as a class through a factory, so the test holds no
    // instance to ask. The function-local list is created on first use.
    static std::vector<std::string>& messages() {
        static std::vector<std::string> instance;
        return instance;
    }
    void log(LogLevel level, std::string_view, std::string_view message, Tag, Tag, const std::optional<LogDetails>&,
             std::string_view, std::string_view, std::uint64_t, ImageHandle) override {
        // Lines of other levels are dropped. The message arrives as a view, so it is copied into a
        // string that outlives the call.
        if (level == LogLevel::error) messages().emplace_back(message);
    }
};

TEST(PlatformValueTextsTests, AnUnknownAuthorizationStatusIsReported) {
    Logger::setLoggerClass(Logger::factory<ErrorLines>());
    // The list lasts as long as the process, so lines from earlier use are removed before
    // counting.
    ErrorLines::messages().clear();
    EXPECT_EQ(description(raw<UNAuthorizationStatus>(7)), "unknown");
    // The plain logger goes back in before the assertion, which would leave the test early on
    // failure and keep the recording class installed.
    Logger::setLoggerClass(Logger::factory<Logger>());
    ASSERT_EQ(ErrorLines::messages().size(), 1u);
    // Finding the text at position 0 makes this a prefix check; whatever follows in the message is
    // left open.
    EXPECT_EQ(ErrorLines::messages()[0].rfind("Unknown value: \"7\".", 0), 0u) << ErrorLines::messages()[0];
}

}  // namespace
}  // namespace qo
