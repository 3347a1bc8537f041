/*
 * Checks a fresh visual effect view's default settings, the raw values of three enumerators after
 * setting them, and the flat colour it paints under the light and the dark appearance.
 */
#include "Artifacts.h"

#include "AppKitQt/NSVisualEffectView.h"

#include <gtest/gtest.h>

TEST(NSVisualEffectView, KeepsItsSettingsAndPaintsTheWindowBackgroundOfItsAppearance)
{
    NSVisualEffectView view(CGRect(0, 0, 20, 20));
    EXPECT_EQ(view.material(), NSVisualEffectView::Material::appearanceBased);
    EXPECT_EQ(view.blendingMode(), NSVisualEffectView::BlendingMode::behindWindow);
    EXPECT_EQ(view.state(), NSVisualEffectView::State::followsWindowActiveState);
    view.setMaterial(NSVisualEffectView::Material::sidebar);
    view.setBlendingMode(NSVisualEffectView::BlendingMode::withinWindow);
    view.setState(NSVisualEffectView::State::active);
    // The casts compare the enumerators' underlying numbers: renumbering one fails here, even
    // though setter and getter would still agree with each other.
    EXPECT_EQ(long(view.material()), 7);
    EXPECT_EQ(long(view.blendingMode()), 1);
    EXPECT_EQ(long(view.state()), 1);

    struct Case {
        std::string_view appearance;
        QColor colour;
    } cases[] = {{NSAppearanceNameAqua, QColor(236, 236, 236)}, {NSAppearanceNameDarkAqua, QColor(50, 50, 50)}};
    for (const Case& c : cases) {
        view.setAppearance(NSAppearance::appearanceNamed(c.appearance));
        // Grabbing paints the view without a window; (10, 10) is its middle.
        EXPECT_EQ(view.grab().toImage().pixelColor(10, 10), c.colour) << c.appearance;
    }
}
