#include "OndrixAppUI/Preview/OverlayMenuView.h"

#include "PreviewViewTest.h"

#include "OndrixApp/MediaAsset.h"

#include "AppKit/NSAppearance.h"
#include "AppKit/NSImage.h"
#include "AppKitQt/NSCursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ondrix {
namespace {

using test::PreviewViewTest;
using Kind = OverlayMenuView::Kind;

std::unique_ptr<OverlayMenuView> makeMenu(Kind kind)
{
    auto menu = qo::make<OverlayMenuView>(NSTrackingArea::Options::mouseEnteredAndExited);
    menu->setKind(kind);
    return menu;
}

// The names of the shown buttons, left to right.
std::vector<std::string> shownButtons(OverlayMenuView& menu)
{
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

std::string imageName(const NSButton& button)
{
    return button.image() && button.image()->name() ? *button.image()->name() : "";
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
        AppSettings::shared()->setShouldHighlightDocument(c.highlighting);
        auto menu = makeMenu(c.kind);
        EXPECT_EQ(shownButtons(*menu), c.shown);
        EXPECT_EQ(menu->highlightObserver()->isSuspended(), c.kind == Kind::swift);
    }
}

TEST_F(PreviewViewTest, TheHighlightToggleOfOneXmlMenuReachesEveryXmlMenuButNoSwiftMenu)
{
    OverlayMenuView* first = makeMenu(Kind::xml).release();
    OverlayMenuView* second = makeMenu(Kind::xml).release();
    OverlayMenuView* swift = makeMenu(Kind::swift).release();
    for (OverlayMenuView* menu : {first, second, swift}) content().addSubview(menu);
    EXPECT_EQ(imageName(first->highlightButton()), MediaAsset::Editor::highlightOn.value());

    QTest::mouseClick(first->highlightButton().qtButton(), Qt::LeftButton);
    EXPECT_TRUE(AppSettings::shared()->shouldHighlightDocument());
    for (OverlayMenuView* menu : {first, second}) {
        EXPECT_TRUE(menu->isHighlighted());
        EXPECT_EQ(imageName(menu->highlightButton()), MediaAsset::Editor::highlightOff.value());
        EXPECT_FALSE(menu->infoButton().isHidden());
    }
    EXPECT_FALSE(swift->isHighlighted());
    EXPECT_TRUE(swift->infoButton().isHidden());

    QTest::mouseClick(second->highlightButton().qtButton(), Qt::LeftButton);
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
    EXPECT_DOUBLE_EQ(root().isFlipped() ? pane.maxY() - frame.maxY() : frame.minY() - pane.minY(), 8);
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
    moveTo(root(), {20, 20});
    EXPECT_DOUBLE_EQ(menu.alphaValue(), 0.5);

    const CGRect frame = menu.frame();
    moveTo(root(), {frame.midX(), frame.midY()});
    EXPECT_DOUBLE_EQ(menu.alphaValue(), 1.0);
    EXPECT_EQ(shapeUnderPointer(), Qt::ArrowCursor);
    EXPECT_EQ(NSCursor::currentCursor(), NSCursor::arrowCursor());
    moveTo(root(), {frame.minX() + 3, frame.midY()});
    EXPECT_EQ(shapeUnderPointer(), Qt::ArrowCursor);

    // Back over the text, whose cursor is the I-beam.
    moveTo(root(), {frame.minX() - 40, frame.midY()});
    EXPECT_DOUBLE_EQ(menu.alphaValue(), 0.5);
    EXPECT_EQ(shapeUnderPointer(), Qt::IBeamCursor);
}

// The darkest, or the lightest, pixel of the image.
QColor extreme(const QImage& image, bool darkest)
{
    QColor found = image.pixelColor(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor color = image.pixelColor(x, y);
            if (darkest ? color.lightness() < found.lightness() : color.lightness() > found.lightness()) found = color;
        }
    return found;
}

TEST_F(PreviewViewTest, TheButtonsAreTintedForTheAppearanceAndTheOutlineFollowsIt)
{
    struct Case {
        std::string_view appearance;
        int tint;
        CGFloat outline;
        const char* file;
    };
    for (const Case& c : {Case{NSAppearanceNameAqua, 0x14, 0xD5, "overlay-menu-light.png"},
                          Case{NSAppearanceNameDarkAqua, 0xDE, 0x54, "overlay-menu-dark.png"}}) {
        SCOPED_TRACE(c.file);
        window.setAppearance(NSAppearance::appearanceNamed(c.appearance));
        auto made = makeMenu(Kind::swift);
        OverlayMenuView& menu = *made;
        content().addSubview(made.release());
        content().layoutSubtreeIfNeeded();
        menu.setAlphaValue(1);
        QImage image = grabToArtifact(menu.copyButton(), c.file);
        grabToArtifact(menu, std::string("whole-") + c.file);
        QColor ink = extreme(image, c.tint < 0x80);
        EXPECT_NEAR(ink.red(), c.tint, 3);
        EXPECT_NEAR(ink.green(), c.tint, 3);
        auto border = menu.layer()->borderColor();
        ASSERT_TRUE(border);
        EXPECT_NEAR(border->components()[0] * 255, c.outline, 1);
        menu.removeFromSuperview();
    }
    window.setAppearance(nullptr);
}

}  // namespace
}  // namespace ondrix
