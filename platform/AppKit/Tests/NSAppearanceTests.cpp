/*
 * Checks how appearances are looked up by name, how the best match is picked from a list of names,
 * and which appearance counts as current while drawing. The current one is taken from the
 * innermost running block on the calling thread, then from the installed source, and is Aqua when
 * there is neither. Since the source is shared by all threads, the test that installs one does so
 * through a guard that removes it again.
 */
#include "AppKit/NSAppearance.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// The candidates for the match table: light and dark, each in normal and high contrast, with no
// vibrant name among them.
const std::vector<NSAppearanceName> kFour{NSAppearanceName(NSAppearanceNameAqua), NSAppearanceName(NSAppearanceNameDarkAqua),
                                          NSAppearanceName(NSAppearanceNameAccessibilityHighContrastAqua),
                                          NSAppearanceName(NSAppearanceNameAccessibilityHighContrastDarkAqua)};

// A source that answers with one fixed appearance. It keeps its own copy of the name, so it does
// not depend on the caller's string_view staying valid.
class FixedSource : public NSAppearanceSource {
public:
    explicit FixedSource(std::string_view name) : mName(name) {}
    std::shared_ptr<NSAppearance> effectiveAppearance() const override { return NSAppearance::appearanceNamed(mName); }

private:
    std::string mName;
};

// Installs a source for the length of a scope. The destructor sets null rather than the source
// that was there before, so nesting two guards would leave none installed after the inner one
// ends.
struct SourceGuard {
    explicit SourceGuard(std::string_view name) { NSAppearance::setSource(std::make_shared<FixedSource>(name)); }
    ~SourceGuard() { NSAppearance::setSource(nullptr); }
};

}  // namespace

TEST(NSAppearance, NamedAppearancesAreShared) {
    auto dark = NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua);
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->name(), NSAppearanceNameDarkAqua);
    // Pointer equality: looking the name up again, here by its literal text, must return the same
    // object and not an equal copy.
    EXPECT_EQ(dark, NSAppearance::appearanceNamed("NSAppearanceNameDarkAqua"));
    // An unknown name gives null, not a default appearance.
    EXPECT_EQ(NSAppearance::appearanceNamed("NSAppearanceNameDark"), nullptr);
}

TEST(NSAppearance, BestMatchOverTheFourNames) {
    struct Case {
        std::string_view appearance, match;
    };
    // Vibrant names are not on offer, so they fall back to the plain name of the same lightness
    // and contrast: high contrast vibrant dark becomes high contrast dark Aqua.
    for (const auto& c : {
             Case{NSAppearanceNameAqua, NSAppearanceNameAqua},
             Case{NSAppearanceNameDarkAqua, NSAppearanceNameDarkAqua},
             Case{NSAppearanceNameVibrantLight, NSAppearanceNameAqua},
             Case{NSAppearanceNameVibrantDark, NSAppearanceNameDarkAqua},
             Case{NSAppearanceNameAccessibilityHighContrastAqua, NSAppearanceNameAccessibilityHighContrastAqua},
             Case{NSAppearanceNameAccessibilityHighContrastDarkAqua, NSAppearanceNameAccessibilityHighContrastDarkAqua},
             Case{NSAppearanceNameAccessibilityHighContrastVibrantLight, NSAppearanceNameAccessibilityHighContrastAqua},
             Case{NSAppearanceNameAccessibilityHighContrastVibrantDark, NSAppearanceNameAccessibilityHighContrastDarkAqua},
         }) {
        auto appearance = NSAppearance::appearanceNamed(c.appearance);
        EXPECT_EQ(appearance->bestMatchFromAppearancesWithNames(kFour), NSAppearanceName(c.match)) << c.appearance;
    }
}

TEST(NSAppearance, BestMatchNeverCrossesLightness) {
    auto aqua = NSAppearance::appearanceNamed(NSAppearanceNameAqua);
    // With just the opposite lightness on offer there is no match at all, the same answer as for
    // an empty list.
    EXPECT_EQ(aqua->bestMatchFromAppearancesWithNames({NSAppearanceName(NSAppearanceNameDarkAqua)}), std::nullopt);
    EXPECT_EQ(aqua->bestMatchFromAppearancesWithNames({}), std::nullopt);
    auto highContrastVibrantDark = NSAppearance::appearanceNamed(NSAppearanceNameAccessibilityHighContrastVibrantDark);
    // With no high contrast name on offer, contrast is given up before vibrancy. The winner stands
    // second in the list, so the order of the names does not decide.
    EXPECT_EQ(highContrastVibrantDark->bestMatchFromAppearancesWithNames(
                  {NSAppearanceName(NSAppearanceNameDarkAqua), NSAppearanceName(NSAppearanceNameVibrantDark)}),
              NSAppearanceName(NSAppearanceNameVibrantDark));
    EXPECT_EQ(highContrastVibrantDark->bestMatchFromAppearancesWithNames({NSAppearanceName(NSAppearanceNameAqua)}),
              std::nullopt);
}

TEST(NSAppearance, CurrentDrawingAppearanceComesFromTheInnermostBlockThenTheSource) {
    // Needs to run before the guard below, as it checks the default without a source.
    EXPECT_EQ(NSAppearance::currentDrawingAppearance()->name(), NSAppearanceNameAqua);

    SourceGuard source(NSAppearanceNameDarkAqua);
    EXPECT_EQ(NSAppearance::currentDrawingAppearance()->name(), NSAppearanceNameDarkAqua);

    auto vibrant = NSAppearance::appearanceNamed(NSAppearanceNameVibrantLight);
    vibrant->performAsCurrentDrawingAppearance([] {
        EXPECT_EQ(NSAppearance::currentDrawingAppearance()->name(), NSAppearanceNameVibrantLight);
        // The block's appearance belongs to its own thread; the new thread sees the source's dark
        // Aqua instead of vibrant light.
        std::thread([] {
            EXPECT_EQ(NSAppearance::currentDrawingAppearance()->name(), NSAppearanceNameDarkAqua);
        }).join();
    });

    // The block's appearance must be dropped when the block throws as well. Otherwise the next
    // line would still see vibrant light.
    EXPECT_THROW(vibrant->performAsCurrentDrawingAppearance([] { throw std::runtime_error("draw failed"); }),
                 std::runtime_error);
    EXPECT_EQ(NSAppearance::currentDrawingAppearance()->name(), NSAppearanceNameDarkAqua);
}
