/*
 * Checks that a layer's border colour is worked out again whenever its dynamic colour or its
 * appearance changes, and that a copied layer does not carry that state along.
 */
#include "vynUI/DynamicAppearanceLayer.h"

#include <gtest/gtest.h>

using qo::DynamicAppearanceLayer;
using qo::DynamicColor;
using qo::SystemAppearance;

TEST(DynamicAppearanceLayer, BorderFollowsTheAssignedAppearance) {
    DynamicAppearanceLayer layer;
    EXPECT_EQ(layer.borderColor(), std::nullopt);
    EXPECT_EQ(layer.appearance(), SystemAppearance::light);

    auto light = NSColor::colorWithRed(1, 0, 0, 1), dark = NSColor::colorWithRed(0, 0, 1, 1);
    layer.setBorderDynamicColor(std::make_shared<DynamicColor>(light, dark));
    EXPECT_EQ(layer.borderColor(), light->cgColor());
    for (auto appearance : SystemAppearance::allCases()) {
        layer.setAppearance(appearance);
        EXPECT_EQ(layer.borderColor(), (appearance.isDark() ? dark : light)->cgColor()) << appearance.description();
    }

    // Clearing the dynamic colour also clears the resolved one, and later appearance changes must
    // not bring it back.
    layer.setBorderDynamicColor(nullptr);
    EXPECT_EQ(layer.borderColor(), std::nullopt);
    for (auto appearance : SystemAppearance::allCases()) {
        layer.setAppearance(appearance);
        EXPECT_EQ(layer.borderColor(), std::nullopt);
    }
}

TEST(DynamicAppearanceLayer, APresentationCopyStartsWithoutTheDynamicColour) {
    DynamicAppearanceLayer layer;
    layer.setBorderWidth(2);
    layer.setBorderDynamicColor(std::make_shared<DynamicColor>(NSColor::whiteColor(), NSColor::blackColor()));
    layer.setAppearance(SystemAppearance::dark);

    // Plain layer properties such as the border width are copied, but the appearance falls back to
    // light and the border colour is empty until a dynamic colour is assigned.
    DynamicAppearanceLayer copy(layer);
    EXPECT_EQ(copy.borderWidth(), 2);
    EXPECT_EQ(copy.borderDynamicColor(), nullptr);
    EXPECT_EQ(copy.appearance(), SystemAppearance::light);
    EXPECT_EQ(copy.borderColor(), std::nullopt);
}
