/*
 * Compares the descriptions of AppKit enumeration values with a table of expected texts, then
 * checks the list of bezel styles and the mirror of a presentation option.
 */
#include "vynUIExtensions/AppKit/Views/AppKitEnumDescriptions.h"

#include <gtest/gtest.h>

using namespace qo;

TEST(EnumDescriptions, PlatformEnumerationsDescribeByCase)
{
    // The descriptions are computed while the table is built, so the loop compares plain strings.
    // Most texts repeat the case name, but continue_ drops its underscore, OK becomes "ok" and
    // inlineStyle "inline". The cast NSBezelStyle(3) matches no case and gives "Unknown".
    struct Case {
        std::string text, expected;
    } cases[] = {
        {description(NSModalResponse::continue_), "continue"},
        {description(NSModalResponse::OK), "ok"},
        {description(NSBezelStyle::inlineStyle), "inline"},
        {description(NSBezelStyle(3)), "Unknown"},
        {description(NSCollectionViewLayoutAttributes::ElementCategory::supplementaryView), "supplementaryView"},
        {description(NSLineBreakMode::byClipping), "byClipping"},
        {description(NSPopoverBehavior::transient), "transient"},
        {description(NSProgressIndicator::Style::bar), "bar"},
        {description(NSStackViewDistribution::equalCentering), "equalCentering"},
        {description(NSTabViewControllerTabStyle::segmentedControlOnBottom), "segmentedControlOnBottom"},
        {description(NSTableView::Style::sourceList), "sourceList"},
        {description(NSUserNotificationActivationType::additionalActionClicked), "additionalActionClicked"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
    auto styles = allBezelStyles();
    // Asserted before front() and back(), which are undefined on an empty vector.
    ASSERT_EQ(styles.size(), 21u);
    EXPECT_EQ(styles.front(), NSBezelStyle::texturedRounded);
    EXPECT_EQ(styles.back(), NSBezelStyle::automatic);
    // The second child stands for hiding the Dock, and must be true when that option is set.
    EXPECT_EQ(customMirror(NSApplicationPresentationHideDock).children()[1].value.as<bool>(), true);
}
