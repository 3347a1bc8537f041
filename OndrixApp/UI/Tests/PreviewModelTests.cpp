#include "OndrixAppUI/Preview/ColorThemeDataSource.h"
#include "OndrixAppUI/Preview/PreviewModel.h"

#include "OndrixApp/App.h"
#include "OndrixApp/Settings/Persisted/AppAppearance.h"

#include "AppKit/NSAppearance.h"
#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSStringDrawing.h"
#include "Dispatch/MainLoop.h"
#include "vynTextTheming/SolarizedColorTheme.h"
#include "vynTextTheming/SystemColorTheme.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

class Model : public PreviewModel {
    friend class PreviewModel;
};

template <class Theme>
std::shared_ptr<qo::ColorTheme> theme(CGFloat fontSize)
{
    auto made = std::make_shared<Theme>();
    made->setFontSize(fontSize);
    return made;
}

// Every test starts and ends with the System theme at 13 points, published and delivered.
class PreviewModelTest : public ::testing::Test {
protected:
    void SetUp() override { publish(theme<qo::SystemColorTheme>(13)); }
    void TearDown() override { publish(theme<qo::SystemColorTheme>(13)); }

    static void publish(std::shared_ptr<qo::ColorTheme> theme)
    {
        App::shared().appearance().setTheme(std::move(theme));
        MainLoop::drain();
    }
};

TEST_F(PreviewModelTest, CallsBackOnlyWhenTheKindOrTheFontSizeChanges)
{
    auto model = PreviewModel::make<Model>();
    int calls = 0;
    model->setOnThemeDidChanged([&] { ++calls; });
    EXPECT_EQ(model->colorTheme(), App::shared().appearance().theme());
    MainLoop::drain();
    EXPECT_EQ(calls, 0) << "the first delivery";

    struct Case {
        const char* what;
        std::shared_ptr<qo::ColorTheme> theme;
        int calls;
    };
    for (auto& c : std::vector<Case>{
             // Light to dark with both appearances on the System theme: a new object of the same kind and size.
             {"same kind and size", theme<qo::SystemColorTheme>(13), 0},
             {"font size", theme<qo::SystemColorTheme>(15), 1},
             {"system to solarized", theme<qo::SolarizedColorTheme>(15), 1},
             {"solarized again", theme<qo::SolarizedColorTheme>(15), 0},
         }) {
        calls = 0;
        App::shared().appearance().setTheme(c.theme);
        EXPECT_NE(model->colorTheme(), c.theme) << c.what << ": delivered on the main queue, not at once";
        MainLoop::drain();
        EXPECT_EQ(model->colorTheme(), c.theme) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
    }
}

TEST_F(PreviewModelTest, AGoneModelIgnoresLaterThemes)
{
    auto model = PreviewModel::make<Model>();
    int calls = 0;
    model->setOnThemeDidChanged([&] { ++calls; });
    App::shared().appearance().setTheme(theme<qo::SolarizedColorTheme>(20));
    model.reset();
    EXPECT_NO_THROW(MainLoop::drain());
    EXPECT_EQ(calls, 0);
}

NSColor::Ptr resolved(const NSColor::Ptr& color, std::string_view appearance)
{
    NSColor::Ptr result;
    NSAppearance::appearanceNamed(appearance)->performAsCurrentDrawingAppearance([&] { result = color->colorUsingType(NSColor::ColorType::componentBased); });
    return result;
}

// Measures every text as its font's point size wide and twice as high, and notes what it was asked.
class FakeMeasurer : public NSTextMeasurer {
public:
    CGRect boundingRect(const NSAttributedString& string, CGSize, NSStringDrawingOptions) const override
    {
        measured = string.string().utf8();
        auto font = string.attributesAtIndex(0).find(NSFontAttributeName)->as<NSFont>();
        return CGRect(0, 0, font->pointSize(), 2 * font->pointSize());
    }
    mutable std::string measured;
};

TEST(ColorThemeDataSource, GivesTheThemesFontColoursAndDigitSize)
{
    auto measurer = std::make_shared<FakeMeasurer>();
    NSTextMeasurer::setShared(measurer);
    ColorThemeDataSource small(theme<qo::SystemColorTheme>(13));
    ColorThemeDataSource large(theme<qo::SystemColorTheme>(20));
    const CGFloat smallFont = small.font().pointSize(), largeFont = large.font().pointSize();
    EXPECT_EQ(smallFont, small.theme()->font().pointSize());
    EXPECT_EQ(small.symbolSize(), CGSize(smallFont, 2 * smallFont));
    EXPECT_EQ(measurer->measured, "8");
    EXPECT_EQ(large.symbolSize(), CGSize(largeFont, 2 * largeFont));
    EXPECT_GT(largeFont, smallFont);
    NSTextMeasurer::setShared(nullptr);
    EXPECT_GT(large.symbolSize().width, small.symbolSize().width) << "also by the built-in estimate";

    using V = qo::ColorTheme::ViewColor;
    ColorThemeDataSource solarized(theme<qo::SolarizedColorTheme>(13));
    const auto& t = *solarized.theme();
    auto same = [](const NSColor::Ptr& a, const qo::DynamicColor& b) {
        return resolved(a, NSAppearanceNameAqua)->isEqual(*b.light()->colorUsingType(NSColor::ColorType::componentBased)) &&
               resolved(a, NSAppearanceNameDarkAqua)->isEqual(*b.dark()->colorUsingType(NSColor::ColorType::componentBased));
    };
    EXPECT_TRUE(same(solarized.textColor(), t.color(V::textForeground)));
    EXPECT_TRUE(same(solarized.backgroundColor(), t.color(V::textBackground)));
    EXPECT_TRUE(same(solarized.insertionPointColor(), t.color(V::textInsertionPoint)));
    auto selected = solarized.selectedTextAttributes();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_TRUE(same(selected.find(NSBackgroundColorAttributeName)->as<NSColor::Ptr>().value(),
                     t.color(V::selectedTextBackground)));
}

}  // namespace
}  // namespace ondrix
