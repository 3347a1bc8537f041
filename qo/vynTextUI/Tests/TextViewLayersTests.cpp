/*
 * Checks the text view's layers without a window, by comparing frames, recorded drawing calls and
 * painted pixels. Fragment layers are built over a PlacedFragment, whose frame a test sets by
 * hand, or over LaidOutText when real glyphs are needed. paintOnWhite() turns a layer into an
 * image, and that paint is also what makes a marked layer draw. The remaining tests cover repaint
 * counts, transactions, autoresizing, default colours and the refusal to decode.
 */
#include "vynTextUI/TextKit2/TextViewLayers.h"

#include "PlacedFragment.h"

#include "AppKitGui/QtLayerPainter.h"
#include "AppKitQt/NSView.h"
#include "Foundation/NSKeyedArchiver.h"
#include "QuartzCore/CATransaction.h"
#include "TestSupport/RecordingCGContext.h"
#include "TestSupportGui/Grabs.h"
#include "TextKit/NSTextLayoutManager.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace qo;
using qo::testing::PlacedFragment;

namespace {

// A laid-out fragment of real text, as a view's layout manager gives it.
struct LaidOutText {
    // The fragment is looked up last, once storage, layout manager and a container 300 points wide
    // are connected. Location 0 yields the first fragment, so longer text would be covered only in
    // part.
    explicit LaidOutText(const NSString& text)
    {
        content->textStorage()->replaceCharactersInRange({0, 0}, text);
        content->addTextLayoutManager(layoutManager);
        layoutManager->setTextContainer(std::make_shared<NSTextContainer>(CGSize(300, NSTextContainerLargestSize)));
        fragment = layoutManager->textLayoutFragmentForLocation(NSTextLocation(0));
    }
    std::shared_ptr<NSTextContentStorage> content = std::make_shared<NSTextContentStorage>();
    std::shared_ptr<NSTextLayoutManager> layoutManager = std::make_shared<NSTextLayoutManager>();
    std::shared_ptr<NSTextLayoutFragment> fragment;
};

// The size is in points and the image in pixels: 300 x 17 at scale 2 gives 600 x 34. The pixel
// ratio has to be set before the painter is made, so that the layer can paint in points.
QImage paintOnWhite(CALayer& layer, QSize size, qreal scale)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintLayer(layer, painter);
    return image;
}

} // namespace

TEST(TextViewFragmentLayer, GeometryFollowsTheFragmentFrameComparedAtXZero)
{
    auto fragment = std::make_shared<PlacedFragment>(CGRect(0, 40, 300, 17));
    TextViewFragmentLayer layer(fragment);
    EXPECT_TRUE(layer.updateGeometry());
    EXPECT_EQ(layer.frame(), CGRect(0, 40, 300, 17));
    // With the anchor at the top left corner, position equals the frame's origin; a centred anchor
    // would give (150, 48.5) here.
    EXPECT_EQ(layer.anchorPoint(), (CGPoint{0, 0}));
    EXPECT_EQ(layer.position(), (CGPoint{0, 40}));

    struct Step {
        CGRect fragmentFrame;
        bool changed;
        CGRect layerFrame;
    };
    // Repeating a frame must report no change, moving y from 40 to 57 reports one, and repeating
    // 57 reports none again.
    for (const auto& step : {Step{{0, 40, 300, 17}, false, {0, 40, 300, 17}}, Step{{0, 57, 300, 17}, true, {0, 57, 300, 17}},
                             Step{{0, 57, 300, 17}, false, {0, 57, 300, 17}}}) {
        fragment->frame = step.fragmentFrame;
        EXPECT_EQ(layer.updateGeometry(), step.changed) << step.fragmentFrame.origin.y;
        EXPECT_EQ(layer.frame(), step.layerFrame);
    }

    // Away from x 0 the layer never matches the rectangle it compares against.
    TextViewFragmentLayer indented(std::make_shared<PlacedFragment>(CGRect(8, 57, 300, 17)));
    // The frame stays right while each call still returns true, so true does not prove that the
    // layer moved.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(indented.updateGeometry()) << i;
        EXPECT_EQ(indented.frame(), CGRect(8, 57, 300, 17));
    }
}

TEST(TextViewFragmentLayer, ACopyTakesTheFragmentAndTheFlagAndIsPlacedAndMarked)
{
    auto fragment = std::make_shared<PlacedFragment>(CGRect(0, 40, 300, 17));
    TextViewFragmentLayer layer(fragment);
    layer.setShouldShowLayerFrames(true);
    // Changed after the original was built, so the expected copy frame can come only from the
    // fragment and not from the source layer.
    fragment->frame = CGRect(0, 60, 200, 17);
    TextViewFragmentLayer copy(layer);
    EXPECT_EQ(copy.layoutFragment(), fragment);
    EXPECT_TRUE(copy.shouldShowLayerFrames());
    EXPECT_EQ(copy.frame(), CGRect(0, 60, 200, 17));
    EXPECT_TRUE(copy.needsDisplay());
    // Setting the flag on the original did not mark it; whoever turns the outline on must also
    // call setNeedsDisplay(), as the grab test does.
    EXPECT_FALSE(layer.needsDisplay());
}

TEST(TextViewFragmentLayer, TheFrameOutlineIsDashedHalfAPointInside)
{
    auto fragment = std::make_shared<PlacedFragment>(CGRect(0, 40, 300, 17));
    TextViewFragmentLayer layer(fragment);
    ondrix::testing::RecordingCGContext plain;
    layer.drawInContext(plain);
    // The placed fragment draws nothing itself, so the calls recorded below belong to the outline
    // alone.
    EXPECT_TRUE(plain.calls.empty());

    layer.setShouldShowLayerFrames(true);
    ondrix::testing::RecordingCGContext outlined;
    layer.drawInContext(outlined);
    std::vector<std::string> expected{"save", "line width 1",
                                      "stroke colour " + ondrix::testing::RecordingCGContext::text(*NSColor::systemYellowColor()->cgColor()),
                                      "line dash 0 2 2", "stroke rect (0.5, 0.5, 299, 16)", "restore"};
    EXPECT_EQ(outlined.calls, expected);
}

TEST(TextViewFragmentLayer, AGrabAtScaleTwoShowsTheTextAndTheDashedOutline)
{
    LaidOutText text("Fragment layer");
    auto layer = std::make_shared<TextViewFragmentLayer>(text.fragment);
    layer->updateGeometry();
    layer->setContentsScale(2);
    layer->setShouldShowLayerFrames(true);
    layer->setNeedsDisplay();
    CGRect frame = layer->frame();
    QImage image = paintOnWhite(*layer, QSize(int(frame.size.width), int(frame.size.height)), 2);
    testsupport::saveArtifact(image, "fragment-layer-scale-2.png");

    // White fails on blue and dark text on red, so only the outline's colour passes. In the row
    // tested next, x 1 to 4 give (x - 1) / 4 = 0 and must be yellow, x 5 to 8 give 1 and must not.
    auto isYellowish = [](QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) > 150 && qBlue(pixel) < 120; };
    // Along the top edge from half a point in: 2 points (4 pixels) on, 2 off.
    for (int x = 1; x < 40; ++x) EXPECT_EQ(isYellowish(image.pixel(x, 1)), ((x - 1) / 4) % 2 == 0) << "x " << x;
    // The left edge is dashed too.
    int on = 0;
    // Two pixel rows are left out at each end, where the top and bottom edges would count as well.
    // That leaves height - 4 rows, and a dashed edge must hit some but not all of them.
    for (int y = 2; y < image.height() - 2; ++y) on += isYellowish(image.pixel(1, y));
    EXPECT_GT(on, 0);
    EXPECT_LT(on, image.height() - 4);
    // Dark text inside.
    int dark = 0;
    // Starting 4 pixels in keeps clear of the outline, which is 2 pixels thick at this scale.
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < 200; ++x) dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50);
}

TEST(TextViewLayers, DrawingRunsOnceUntilTheLayerIsMarkedAgain)
{
    struct Counting : TextViewBaseLayer {
        void drawInContext(CGContext&) override { ++draws; }
        int draws = 0;
    };
    Counting layer;
    layer.setBounds(CGRect(0, 0, 20, 10));
    layer.setNeedsDisplay();
    // The first paint uses up the mark, so the second must show the earlier result without another
    // drawInContext().
    paintOnWhite(layer, {20, 10}, 1);
    paintOnWhite(layer, {20, 10}, 1);
    EXPECT_EQ(layer.draws, 1);
    layer.setNeedsDisplay();
    paintOnWhite(layer, {20, 10}, 1);
    EXPECT_EQ(layer.draws, 2);
}

TEST(TextViewLayers, ChangesPaintAtOnceUnanimatedAndTransactionsHoldThem)
{
    std::vector<std::shared_ptr<CALayer>> family{
        std::make_shared<TextViewBaseLayer>(), std::make_shared<TextViewContentHostingLayer>(),
        std::make_shared<TextViewCursorsHostingLayer>(), std::make_shared<TextViewSelectionHostingBaseLayer>(),
        std::make_shared<TextViewCursorLayer>(), std::make_shared<TextViewSelectionLayer>(),
        std::make_shared<TextViewFragmentLayer>(std::make_shared<PlacedFragment>(CGRect(0, 0, 10, 10)))};
    for (const auto& layer : family) {
        CALayer root;
        root.setBounds(CGRect(0, 0, 40, 40));
        root.setAnchorPoint({0, 0});
        int repaints = 0;
        root.setDisplayObserver([&] { ++repaints; });
        root.addSublayer(layer);
        layer->setAnchorPoint({0, 0});
        layer->setBounds(CGRect(0, 0, 10, 10));
        // Adding and sizing the layer may already have notified the observer, so counting starts
        // afresh here.
        repaints = 0;

        layer->setPosition({20, 20});
        layer->setBounds(CGRect(0, 0, 15, 15));
        layer->setBackgroundColor(CGColor::genericGray(0, 1));
        // Outside a transaction each of the three changes is reported by itself.
        EXPECT_EQ(repaints, 3);
        for (const char* key : {"position", "bounds", "backgroundColor", "opacity"}) EXPECT_EQ(layer->actionForKey(key), nullptr);
        EXPECT_TRUE(layer->animationKeys().empty());
        QImage image = paintOnWhite(root, {40, 40}, 1);
        // The layer now covers 20 to 35 on both axes. An animated move could still show it at (5,
        // 5), inside its old place.
        EXPECT_EQ(image.pixel(22, 22), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));

        CATransaction::begin();
        layer->setPosition({0, 0});
        layer->setBackgroundColor(CGColor::genericGray(1, 1));
        // Both changes are held back while the transaction is open, and the commit reports them as
        // a single repaint, taking the count from 3 to 4.
        EXPECT_EQ(repaints, 3);
        CATransaction::commit();
        EXPECT_EQ(repaints, 4);
    }
}

TEST(TextViewLayers, HostingLayersFillTheirSuperlayerAndColouredLayersTakeTheirColour)
{
    // 18 is 2 + 16, Core Animation's flags for sizable width and sizable height.
    EXPECT_EQ(unsigned(TextViewContentHostingLayer().autoresizingMask()), 18u);
    CALayer root;
    root.setAnchorPoint({0, 0});
    auto hosting = std::make_shared<TextViewCursorsHostingLayer>();
    // Added while the root is still empty and never given a frame, so its size can come only from
    // following the root.
    root.addSublayer(hosting);
    root.setBounds(CGRect(0, 0, 300, 200));
    EXPECT_EQ(hosting->frame(), CGRect(0, 0, 300, 200));
    root.setBounds(CGRect(0, 0, 250, 400));
    EXPECT_EQ(hosting->frame(), CGRect(0, 0, 250, 400));

    NSView view(CGRect(0, 0, 120, 80));
    view.setWantsLayer(true);
    auto content = std::make_shared<TextViewContentHostingLayer>();
    content->setFrame(view.layer()->bounds());
    view.layer()->addSublayer(content);
    view.setFrameSize({320, 90});
    EXPECT_EQ(content->frame(), CGRect(0, 0, 320, 90));

    EXPECT_EQ(TextViewCursorLayer().backgroundColor(), NSColor::yellowColor()->cgColor());
    EXPECT_EQ(TextViewSelectionLayer().backgroundColor(), NSColor::selectedTextBackgroundColor()->cgColor());
    TextViewCursorLayer source;
    source.setBackgroundColor(std::nullopt);
    // The cast picks the constructor taking a CALayer over the plain copy constructor. It must set
    // yellow itself, as the source has no colour to hand on.
    EXPECT_EQ(TextViewCursorLayer(static_cast<const CALayer&>(source)).backgroundColor(), NSColor::yellowColor()->cgColor());
}

TEST(TextViewLayersDeathTest, DecodingIsAFatalError)
{
    NSCoder coder;
    // Each statement runs in a child process whose error output must match the text. The braces
    // matter: with parentheses the statement would declare a variable named coder.
    EXPECT_DEATH(TextViewSelectionLayer{coder}, "Fatal error");
    EXPECT_DEATH(TextViewContentHostingLayer{coder}, "Fatal error");
}
