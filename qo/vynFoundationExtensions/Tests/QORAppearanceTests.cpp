/*
 * Looks up eight named appearances and checks that the dark ones, including the vibrant and
 * high-contrast variants, are told from the light ones.
 */
#include "vynFoundationExtensions/NSAppearance+QOR.h"

#include <gtest/gtest.h>

TEST(NSAppearanceQOR, DarkIsDecidedByTheAppearancesOwnName) {
    struct Case {
        std::string_view name;
        bool isDark;
    };
    for (const auto& c : {Case{NSAppearanceNameAqua, false}, Case{NSAppearanceNameDarkAqua, true},
                          Case{NSAppearanceNameVibrantLight, false}, Case{NSAppearanceNameVibrantDark, true},
                          Case{NSAppearanceNameAccessibilityHighContrastAqua, false},
                          Case{NSAppearanceNameAccessibilityHighContrastDarkAqua, true},
                          Case{NSAppearanceNameAccessibilityHighContrastVibrantLight, false},
                          Case{NSAppearanceNameAccessibilityHighContrastVibrantDark, true}}) {
        auto appearance = NSAppearance::appearanceNamed(c.name);
        // An assertion rather than an expectation, because the next line dereferences the pointer
        // and a null one would crash the whole run.
        ASSERT_NE(appearance, nullptr) << c.name;
        EXPECT_EQ(qo::qor_isDark(*appearance), c.isDark) << c.name;
    }
}
