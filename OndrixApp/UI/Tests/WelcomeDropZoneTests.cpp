/*
 * Tests the two parts of the welcome window that deal with dropped documents: the zone that takes
 * a drag, and the capsule that invites one. Drags are synthetic, carry only URLs and go through a
 * fixed order of move, then drop or leave. The zone's answers are read from the drop action, its
 * receiving flag, the names its handler collects and the pixels of its frame. The capsule is laid
 * out as in the welcome window, then measured and grabbed in both appearances.
 */
#include "OndrixAppUI/Welcome/Views/WelcomeDropFilesView.h"
#include "OndrixAppUI/Welcome/Views/WelcomeMiddleView.h"

#include "WelcomeViewTest.h"

#include "OndrixApp/L10n.h"

#include "vynUI/Extensions/LayoutConstraint.h"

#include "AppKitGui/QtConversions.h"
#include "TestSupport/SyntheticDrag.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace ondrix {
namespace {

// A name with "://" in it is used as a complete URL; any other becomes a local file URL under one
// folder. No file is created, so the tests depend on names alone.
std::unique_ptr<QMimeData> fileDrag(const std::vector<std::string>& names)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const std::string& name : names) {
        const QString text = QString::fromStdString(name);
        urls.push_back(text.contains("://") ? QUrl(text) : QUrl::fromLocalFile("/work/docs/" + text));
    }
    data->setUrls(urls);
    return data;
}

std::vector<std::string> names(const std::vector<URL>& urls)
{
    std::vector<std::string> result;
    for (const URL& url : urls) result.push_back(url.lastPathComponent());
    return result;
}

// Compares each colour channel separately and ignores alpha. With the default of 3, a channel of
// 213 matches 210 to 216.
bool isNear(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class WelcomeDropZoneTest : public test::WelcomeViewTest {
protected:
    WelcomeDropFilesView& showDropZone(bool withHandler = true)
    {
        WelcomeDropFilesView& zone = fill(qo::make<WelcomeDropFilesView>());
        // Each call of the handler adds one inner list. Three files in one drop give one list of
        // three names, while three calls would give three lists.
        if (withHandler) zone.handleOpenURLs = [this](const std::vector<URL>& urls) { drops.push_back(names(urls)); };
        return zone;
    }
    // Over the middle of the zone.
    QPoint middle() { return QPoint(int(content().bounds().size.width / 2), int(content().bounds().size.height / 2)); }

    std::vector<std::vector<std::string>> drops;
};

TEST_F(WelcomeDropZoneTest, OnlyExactDocumentExtensionsAreTakenAndAllOfThemInOneDrop)
{
    struct Case {
        std::vector<std::string> dragged;
        bool accepted;
        std::vector<std::string> dropped;
    };
    // One fitting file is enough for the drag to be accepted, and the others are left out of the
    // drop. Case counts, so "XIB" is refused, and only the last extension matters:
    // "Main.storyboard.txt" is a txt file and plain "xib" has no extension.
    const Case cases[] = {
        {{"Main.storyboard"}, true, {"Main.storyboard"}},
        {{"Main.xib", "notes.txt"}, true, {"Main.xib"}},
        {{"a.xib", "b.storyboard", "c.xib"}, true, {"a.xib", "b.storyboard", "c.xib"}},
        {{"Main.XIB"}, false, {}},
        {{"Main.nib"}, false, {}},
        {{"Main.storyboard.txt", "xib"}, false, {}},
        // A web link is no document, whatever its name.
        {{"https://example.com/Web.storyboard", "Main.xib"}, true, {"Main.xib"}},
    };
    WelcomeDropFilesView& zone = showDropZone();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragged.front());
        drops.clear();
        // The drag gets a bare pointer to this data, which is declared first so that it is
        // destroyed last.
        auto data = fileDrag(c.dragged);
        SyntheticDrag drag(data.get());
        EXPECT_EQ(drag.moveTo(content(), middle()), c.accepted);
        EXPECT_EQ(zone.isReceivingDrag(), c.accepted);
        EXPECT_EQ(drag.drop(), c.accepted ? Qt::CopyAction : Qt::IgnoreAction);
        // A drop ends the receiving state just as leaving does, whether or not it was accepted.
        EXPECT_FALSE(zone.isReceivingDrag());
        // A refused drag expects no call of the handler at all, which differs from one call with
        // an empty list.
        const std::vector<std::vector<std::string>> expected =
            c.accepted ? std::vector<std::vector<std::string>>{c.dropped} : std::vector<std::vector<std::string>>{};
        EXPECT_EQ(drops, expected);
    }
}

TEST_F(WelcomeDropZoneTest, AnAcceptedDragFramesTheColumnInTheSelectedControlColourUntilItLeaves)
{
    WelcomeDropFilesView& zone = showDropZone();
    const int height = int(zone.bounds().size.height), width = int(zone.bounds().size.width);
    // Grabbed before the drag starts, as the reference for pixels that must not change.
    const QImage before = grabToArtifact(zone, "welcome-drop-zone.png");
    auto data = fileDrag({"Main.storyboard"});
    SyntheticDrag drag(data.get());
    ASSERT_TRUE(drag.moveTo(content(), middle()));
    const QImage framed = grabToArtifact(zone, "welcome-drop-zone-highlighted.png");
    // The system colour is converted to components first, so that its channels can be compared
    // with those of the image.
    const QColor selected = toQColor(*NSColor::selectedControlColor()->colorUsingType(NSColor::ColorType::componentBased)->cgColor());
    // Two points along every edge, nothing further in.
    for (QPoint edge : {QPoint(0, height / 2), QPoint(1, height / 2), QPoint(width - 1, height / 2), QPoint(width - 2, height / 2),
                        QPoint(width / 2, 0), QPoint(width / 2, 1), QPoint(width / 2, height - 1), QPoint(width / 2, height - 2)})
        EXPECT_TRUE(isNear(framed.pixelColor(edge), selected)) << edge.x() << "," << edge.y() << " "
                                                               << framed.pixelColor(edge).name().toStdString();
    // Index 2 is the first pixel past the two-point frame. It is compared exactly, because nothing
    // there may be redrawn differently.
    for (QPoint inside : {QPoint(2, height / 2), QPoint(width / 2, 2), QPoint(width / 2, height / 2)})
        EXPECT_EQ(framed.pixelColor(inside), before.pixelColor(inside)) << inside.x() << "," << inside.y();

    drag.leave();
    EXPECT_FALSE(zone.isReceivingDrag());
    const QImage left = grabToArtifact(zone, "welcome-drop-zone-left.png");
    EXPECT_EQ(left.pixelColor(0, height / 2), before.pixelColor(0, height / 2));
    EXPECT_TRUE(drops.empty());
}

TEST_F(WelcomeDropZoneTest, ARefusedDragDrawsNoFrame)
{
    WelcomeDropFilesView& zone = showDropZone();
    const int height = int(zone.bounds().size.height);
    // This point on the left edge is one that an accepted drag would paint.
    const QColor before = grabToArtifact(zone, "welcome-drop-zone.png").pixelColor(0, height / 2);
    auto data = fileDrag({"Main.XIB"});
    SyntheticDrag drag(data.get());
    EXPECT_FALSE(drag.moveTo(content(), middle()));
    EXPECT_EQ(grabToArtifact(zone, "welcome-drop-zone-refused.png").pixelColor(0, height / 2), before);
    drag.leave();
}

TEST_F(WelcomeDropZoneTest, ADropWithoutAHandlerIsAcceptedAndOpensNothing)
{
    WelcomeDropFilesView& zone = showDropZone(false);
    auto data = fileDrag({"Main.storyboard"});
    SyntheticDrag drag(data.get());
    ASSERT_TRUE(drag.moveTo(content(), middle()));
    // Acceptance depends on the files and not on the handler, so the source still sees a copy
    // although nothing is opened.
    EXPECT_EQ(drag.drop(), Qt::CopyAction);
    EXPECT_FALSE(zone.isReceivingDrag());
    EXPECT_TRUE(drops.empty());
}

class WelcomeDropHintTest : public test::WelcomeViewTest {
protected:
    // A column 480 wide makes the hint 480 - 2 * 67 = 346 wide.
    WelcomeDropHintTest() : WelcomeViewTest({480, 240}) {}

    // The hint 67 points inside a column of the window's width, centred vertically, as the welcome window
    // places it.
    WelcomeMiddleView& showHint()
    {
        auto hint = qo::make<WelcomeMiddleView>();
        // The reference is taken before release, which leaves the pointer empty.
        WelcomeMiddleView& placed = *hint;
        content().addSubview(hint.release());
        // The constraints set only the width and the vertical centre. The height of 76 has to come
        // from the hint itself.
        qo::activate(qo::LayoutConstraint::constraintsWithVisualFormat("H:|-67-[*]-67-|", 0, {}, {&placed}));
        qo::activate(placed.centerYAnchor().constraintEqualToAnchor(content().centerYAnchor()));
        // Frames are set only by a layout pass, so it has to run before a test measures anything.
        content().layoutSubtreeIfNeeded();
        return placed;
    }
};

TEST_F(WelcomeDropHintTest, TheHintIsACapsule76HighAndAsWideAsTheColumnLess134)
{
    WelcomeMiddleView& hint = showHint();
    EXPECT_EQ(hint.frame().size.height, 76);
    EXPECT_EQ(hint.frame().size.width, content().bounds().size.width - 134);
    // Half the height of 76, which makes both ends full half circles.
    EXPECT_EQ(hint.layer()->cornerRadius(), 38);
    EXPECT_EQ(hint.textLabel().stringValue(), L10n::Welcome::Dnd::hint());
    EXPECT_EQ(hint.plusIconView().frame().size, CGSize(18, 18));
    EXPECT_EQ(hint.plusIconView().frame().origin.x, 26);
    // The icon is 18 high and centred at 38, so it reaches from 29 to 47.
    EXPECT_EQ(hint.plusIconView().frame().midY(), 38);
    const CGRect text = hint.textLabel().frame();
    EXPECT_NEAR(text.midX(), hint.bounds().midX(), 0.5);
    EXPECT_NEAR(text.midY(), hint.bounds().midY(), 0.5);
    // The border runs half a line inside the edge; the fill reaches the line's inner edge.
    EXPECT_EQ(hint.shapeLayer()->frame(), CGRect(0.75, 0.75, hint.bounds().size.width - 1.5, 74.5));
    EXPECT_EQ(hint.fillLayer()->frame(), CGRect(1.5, 1.5, hint.bounds().size.width - 3, 73));
    EXPECT_EQ(hint.shapeLayer()->lineDashPattern(), (std::vector<CGFloat>{11, 11}));
    EXPECT_FALSE(hint.shapeLayer()->fillColor());
}

TEST_F(WelcomeDropHintTest, TheBorderAndFillFollowTheAppearance)
{
    WelcomeMiddleView& hint = showHint();
    // The points below follow from the hint's geometry. The first dash runs from 38 to 49, so 43
    // is well inside it, and the plus sign starts at 26 and is 18 wide, so its centre is at 35.
    const int width = int(hint.bounds().size.width);
    // Inside the first dash of the top edge, which starts where the left rounded end stops.
    const QPoint border(38 + 5, 0);
    // Right of the text, half-way down.
    const QPoint inside(width - 30, 38);
    // Where the plus sign's arms cross.
    const QPoint plus(26 + 9, 38);
    struct Case {
        std::string_view appearance;
        QColor border;
        QColor fill;
        const char* file;
    };
    for (const Case& c : {Case{NSAppearanceNameAqua, QColor(0xD5, 0xD5, 0xD5), QColor(0xFF, 0xFF, 0xFF), "welcome-drop-hint-light.png"},
                          Case{NSAppearanceNameDarkAqua, QColor(0x54, 0x54, 0x54), QColor(0x2F, 0x2F, 0x2F), "welcome-drop-hint-dark.png"}}) {
        SCOPED_TRACE(c.file);
        // The appearance is set on the window and reaches the hint by inheritance, so it has to
        // change before the grab.
        window.setAppearance(NSAppearance::appearanceNamed(c.appearance));
        const QImage grab = grabToArtifact(hint, c.file);
        EXPECT_TRUE(isNear(grab.pixelColor(border), c.border)) << grab.pixelColor(border).name().toStdString();
        EXPECT_TRUE(isNear(grab.pixelColor(inside), c.fill)) << grab.pixelColor(inside).name().toStdString();
        // The plus sign has the border's colour but a wider tolerance. In the light case that
        // accepts 173 to 253, so the white fill at 255 still fails.
        EXPECT_TRUE(isNear(grab.pixelColor(plus), c.border, 40)) << grab.pixelColor(plus).name().toStdString();
    }
}

}  // namespace
}  // namespace ondrix
