#include "OndrixKit/Generation/EncodingSettings.h"

#include "Support/TokenInvariant.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

// 2026-12-14 10:00:00 UTC.
const Date date = Date::fromTimeIntervalSince1970(1797242400);

// Reduces the lines to plain text so that a whole header can be compared at once; tokens are lost
// here and are checked separately.
std::vector<std::string> texts(const std::vector<SourceCode>& lines) {
    std::vector<std::string> result;
    for (const auto& line : lines) result.push_back(line.string());
    return result;
}

TEST(EncodingSettingsTests, DefaultsAndTheDateInTheGivenLocale) {
    const EncodingSettings settings("Author", "Company", "Project", date, "en_GB", "UTC");
    EXPECT_EQ(settings.swiftVersion(), SwiftVersion::v5_0_0);
    EXPECT_EQ(settings.indent(), "   ");
    EXPECT_EQ(settings.date(), "14/12/2026");
    EXPECT_EQ(settings.copyright(), (Copyright{"2026", "Company"}));
    EXPECT_EQ(settings.author(), "Author");
    EXPECT_EQ(settings.project(), "Project");

    const EncodingSettings american("A", "C", "P", date, "en_US", "UTC");
    EXPECT_EQ(american.date(), "12/14/26");
    EXPECT_EQ(american.copyright().year, "2026");
    const EncodingSettings earlier("A", "C", "P", Date::fromTimeIntervalSince1970(1750000000), "de_DE", "UTC");
    EXPECT_EQ(earlier.copyright().year, "2025");
}

TEST(HeaderTemplateTests, WritesSevenCommentLines) {
    const EncodingSettings settings("Author", "Company", "Project", date, "en_GB", "UTC");
    const auto lines =
        HeaderTemplate("MainViewController.swift", settings.project(), settings.author(), settings.date(), settings.copyright()).code();
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"//", "//  MainViewController.swift", "//  Project", "//",
                                                      "//  Created by Author on 14/12/2026.",
                                                      "//  Copyright \xC2\xA9 2026 Company. All rights reserved.", "//"}));
    // Equal text doesn't prove sound tokens, so every line is checked for those as well.
    for (const auto& line : lines) EXPECT_TRUE(testing::tokensAreWellFormed(line));

    const auto& copyright = lines[5].tokens();
    ASSERT_EQ(copyright.size(), 5u);
    const auto year = std::dynamic_pointer_cast<const qo::SwiftCommentToken>(copyright[2]);
    ASSERT_TRUE(year);
    EXPECT_EQ(year->id(), qo::SwiftCommentTokenID::copyrightYear);
    EXPECT_EQ(year->range(), qo::QORTextRange(qo::QORTextMode::utf16, 16, 20));
    EXPECT_EQ(copyright[3]->range().lowerBound, 21);  // after the untokenised space
    EXPECT_EQ(lines[1].tokens()[1]->range().lowerBound, 4);
    EXPECT_EQ(lines[1].substrings(), (std::vector<std::string>{"//  ", "MainViewController.swift"}));
}

TEST(HeaderTemplateTests, EmptyAuthorAndCompanyLeaveEmptyTokens) {
    const auto lines = HeaderTemplate("F.swift", "P", "", "1/2/26", Copyright{"2026", ""}).code();
    EXPECT_EQ(lines[4].string(), "//  Created by  on 1/2/26.");
    // An empty author still gets a token, so the token positions in the line don't shift. "//  "
    // is 4 long and "Created by " 11, which puts the empty range at 15.
    EXPECT_EQ(lines[4].tokens()[2]->range(), qo::QORTextRange(qo::QORTextMode::utf16, 15, 15));
    // The space before the company is written even when the company is empty, hence the gap before
    // the full stop.
    EXPECT_EQ(lines[5].string(), "//  Copyright \xC2\xA9 2026 . All rights reserved.");
    for (const auto& line : lines) EXPECT_TRUE(testing::tokensAreWellFormed(line));
}

}  // namespace
}  // namespace ondrix
