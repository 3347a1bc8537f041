/*
 * Covers reading notification payloads and posting on a chosen centre, where delivery is checked
 * straight after the post.
 */
#include "vynFoundationExtensions/NotificationExtensions.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(NotificationExtensionsTests, PayloadAndIntegers) {
    NSNotification plain("plain");
    EXPECT_TRUE(payload(plain).empty());
    EXPECT_EQ(integerForKey(plain, "n"), std::nullopt);

    // Only the stored integer is read as one: the text "5" is not parsed and the double 5.0 is not
    // converted, though both look like 5.
    NSNotification withInfo("info", nullptr,
                            NSNotification::UserInfo{{"n", std::int64_t(5)}, {"text", std::string("5")}, {"small", 5.0}});
    EXPECT_EQ(payload(withInfo).size(), 3u);
    EXPECT_EQ(integerForKey(withInfo, "n"), 5);
    EXPECT_EQ(integerForKey(withInfo, "text"), std::nullopt);
    EXPECT_EQ(integerForKey(withInfo, "small"), std::nullopt);
    EXPECT_EQ(integerForKey(withInfo, "missing"), std::nullopt);
}

TEST(NotificationExtensionsTests, PostsOnTheGivenCentre) {
    NSNotificationCenter center;
    std::vector<std::string> received;
    // With no queue given, the block runs during the post, so received can be checked without
    // waiting.
    auto token = center.addObserverForName("ping", nullptr, nullptr,
                                           [&](const NSNotification& n) { received.push_back(n.name()); });
    post(NSNotification("ping"), center);
    post(NSNotification("other"), center);
    center.removeObserver(token);
    EXPECT_EQ(received, std::vector<std::string>{"ping"});
}

}  // namespace
}  // namespace qo
