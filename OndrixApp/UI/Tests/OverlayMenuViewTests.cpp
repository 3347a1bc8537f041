/*
 * Checks a small floating button menu, both on its own and inside a hosted preview pane. The
 * menu's kind and a shared highlight setting together decide which buttons show, and menus of the
 * XML kind follow that setting while Swift ones ignore it. Further tests cover its place in the
 * corner, its opacity and cursor under the pointer, and its colours in the dark and light
 * appearances, which are read from grabbed pixels and the layer's border.
 */
#include "OndrixAppUI/Preview/OverlayMenuView.h"

#include "PreviewViewTest.h"

#include "OndrixApp/MediaAsset.h"

#include "AppKit/NSAppearance.h"
#include "AppKit/NSImage.h"
#include "AppKitQt/NSCursor.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ondrix {
namespace {

using test::PreviewViewTest;
using Kind = OverlayMenuView::Kind;

// The caller owns the menu. Tests that add it to a view give up the pointer with release() and do
// not delete it themselves.
std::unique_ptr<OverlayMenuView> makeMenu(Kind kind)
{
    auto menu = qo::make<OverlayMenuView>(NSTrackingArea::Options::mouseEnteredAndExited);
    menu->setKind(kind);
    return menu;
}

// The names of the shown buttons, left to right.
std::vector<std::string> shownButtons(OverlayMenuView& menu)
{
    // The order comes from the stack view, not from the table of names. Hidden buttons stay
    // arranged, hence the isHidden() check, and an arranged view missing from the table is skipped
    // silently.
    std::vector<std::string> shown;
    const std::vector<std::pair<NSView*, std::string>> names{{&menu.infoButton(), "info"},
                                                             {&menu.copyButton(), "copy"},
                                                             {&menu.highlightButton(), "highlight"},
                                                             {&menu.settingsButton(), "settings"}};
    for (NSView* arranged : menu.stackView().arrangedSubviews())
        for (const auto& [button, name] : names)
            if (arranged == button && !arranged->isHidden()) shown.push_back(name);
    return shown;
}

TEST_F(PreviewViewTest, EachKindOfMenuShowsItsButtons)
{
    struct Case {
        Kind kind;
        bool highlighting;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{Kind::swift, false, {"copy", "settings"}}, Case{Kind::swift, true, {"copy", "settings"}},
                          Case{Kind::xml, false, {"highlight", "settings"}},
                          Case{Kind::xml, true, {"info", "highlight", "settings"}}}) {
        SCOPED_TRACE(std::string(c.kind == Kind::xml ? "xml" : "swift") + (c.highlighting ? " highlighting" : ""));
        // Set before the menu is made, so the case tests the state a new menu starts with and not
        // its reaction to a change.
        AppSettings::shared()->setShouldHighlightDocument(c.highlighting);
        auto menu = makeMenu(c.kind);
        EXPECT_EQ(shownButtons(*menu), c.shown);
        // A suspended observer is what keeps a Swift menu unaffected when the setting changes.
        EXPECT_EQ(menu->highlightObserver()->isSuspended(), c.kind == Kind::swift);
    }
}

TEST_F(PreviewViewTest, TheHighlightToggleOfOneXmlMenuReachesEveryXmlMenuButNoSwiftMenu)
{
    OverlayMenuView* first = makeMenu(Kind::xml).release();
    OverlayMenuView* second = makeMenu(Kind::xml).release();
    OverlayMenuView* swift = makeMenu(Kind::swift).release();
    for (OverlayMenuView* menu : {first, second, swift}) content().addSubview(menu);
    EXPECT_TRUE(first->highlightButton().image());

    // The click toggles the setting, so expecting true relies on it being off at the start. Only
    // the first menu is clicked; the second has to follow through the shared setting.
    first->highlightButton().qtButton()->click();
    EXPECT_TRUE(AppSettings::shared()->shouldHighlightDocument());
    for (OverlayMenuView* menu : {first, second}) {
        EXPECT_TRUE(menu->isHighlighted());
        EXPECT_FALSE(menu->infoButton().isHidden());
    }
    EXPECT_FALSE(swift->isHighlighted());
    EXPECT_TRUE(swift->infoButton().isHidden());

    // Clicking the other menu turns the setting off again, which works only if that menu had taken
    // over the state set by the first.
    second->highlightButton().qtButton()->click();
    EXPECT_FALSE(AppSettings::shared()->shouldHighlightDocument());
    for (OverlayMenuView* menu : {first, second}) {
        EXPECT_FALSE(menu->isHighlighted());
        EXPECT_TRUE(menu->infoButton().isHidden());
    }
}

TEST_F(PreviewViewTest, TheMenuIsACapsuleInTheCornerOfThePane)
{
    SwiftPreviewView& view = host();
    OverlayMenuView& menu = view.menuView();
    ASSERT_EQ(menu.superview(), &root());
    const CGRect pane = root().bounds(), frame = menu.frame();
    EXPECT_GT(frame.size.width, frame.size.height);
    EXPECT_DOUBLE_EQ(pane.maxX() - frame.maxX(), 8);
    // The bottom edge is maxY in a flipped view and minY otherwise. In a flipped pane 300 high,
    // the menu must end at 292.
    EXPECT_DOUBLE_EQ(root().isFlipped() ? pane.maxY() - frame.maxY() : frame.minY() - pane.minY(), 8);
    // A radius of half the height rounds the ends into semicircles; the width check above rules
    // out a plain circle.
    EXPECT_DOUBLE_EQ(menu.layer()->cornerRadius(), frame.size.height / 2);
    EXPECT_TRUE(menu.layer()->masksToBounds());
    // Copy and settings, each inset by the stack's margins.
    EXPECT_DOUBLE_EQ(menu.copyButton().frame().minX(), 6.5);
    EXPECT_DOUBLE_EQ(menu.settingsButton().frame().minX() - menu.copyButton().frame().maxX(), 6.5);
}

TEST_F(PreviewViewTest, ThePointerOverTheMenuMakesItOpaqueAndShowsTheArrow)
{
    SwiftPreviewView& view = host();
    test::load(view, test::numberedWords(30));
    OverlayMenuView& menu = view.menuView();
    // Moves the pointer away from the menu first, to see its resting opacity.
    moveTo(root(), {20, 20});
    EXPECT_DOUBLE_EQ(menu.alphaValue(), 0.5);

    const CGRect frame = menu.frame();
    moveTo(root(), {frame.midX(), frame.midY()});
    EXPECT_DOUBLE_EQ(menu.alphaValue(), 1.0);
    EXPECT_EQ(shapeUnderPointer(), Qt::ArrowCursor);
    EXPECT_EQ(NSCursor::currentCursor(), NSCursor::arrowCursor());
    // Three points in is still left of the first button, which starts at 6.5, so the menu's own
    // background must show the arrow too.
    moveTo(root(), {frame.minX() + 3, frame.midY()});
    EXPECT_EQ(shapeUnderPointer(), Qt::ArrowCursor);

    // Back over the text, whose cursor is the I-beam.
    moveTo(root(), {frame.minX() - 40, frame.midY()});
    EXPECT_DOUBLE_EQ(menu.alphaValue(), 0.5);
    EXPECT_EQ(shapeUnderPointer(), Qt::IBeamCursor);
}

// How many pixels of the image are grey within 3 of the level.
int pixelsNear(const QImage& image, int level)
{
    // All three channels must be near the level, so coloured pixels do not count. For level 222, a
    // pixel of 220, 222, 225 counts and one of 222, 222, 200 does not.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor color = image.pixelColor(x, y);
            if (std::abs(color.red() - level) <= 3 && std::abs(color.green() - level) <= 3 && std::abs(color.blue() - level) <= 3)
                ++count;
        }
    return count;
}

TEST_F(PreviewViewTest, TheButtonsAreTintedForTheAppearanceAndTheOutlineFollowsIt)
{
    struct Case {
        std::string_view appearance;
        int tint;
        CGFloat outline;
        const char* file;
    };
    auto made = makeMenu(Kind::swift);
    // Taken before release() empties the pointer, so the menu can still be reached below.
    OverlayMenuView& menu = *made;
    content().addSubview(made.release());
    // The menu must already be in the content view, because constraints between two views need a
    // common ancestor.
    qo::activate({menu.leadingAnchor().constraintEqualToAnchor(content().leadingAnchor(), 10),
                  menu.topAnchor().constraintEqualToAnchor(content().topAnchor(), 10)});
    content().layoutSubtreeIfNeeded();
    // At its resting opacity of 0.5 the menu could blend with what lies behind it, and the grabbed
    // strokes would miss the tint.
    menu.setAlphaValue(1);
    for (const Case& c : {Case{NSAppearanceNameDarkAqua, 0xDE, 0x54, "overlay-menu-dark.png"},
                          Case{NSAppearanceNameAqua, 0x14, 0xD5, "overlay-menu-light.png"}}) {
        SCOPED_TRACE(c.file);
        // The same menu goes through both cases, so the second one shows that tint and outline
        // follow a change of the window's appearance.
        window.setAppearance(NSAppearance::appearanceNamed(c.appearance));
        QImage image = grabToArtifact(menu.copyButton(), c.file);
        grabToArtifact(menu, std::string("whole-") + c.file);
        // The icon's solid strokes are in the tint.
        EXPECT_GT(pixelsNear(image, c.tint), 10);
        auto border = menu.layer()->borderColor();
        ASSERT_TRUE(border);
        // Components run from 0 to 1, so the dark outline of 0x54, which is 84, is stored as about
        // 0.33. The tolerance of 1 absorbs rounding.
        EXPECT_NEAR(border->components()[0] * 255, c.outline, 1);
    }
    // Clears the override, so the window takes its inherited appearance again.
    window.setAppearance(nullptr);
}

}  // namespace
}  // namespace ondrix
