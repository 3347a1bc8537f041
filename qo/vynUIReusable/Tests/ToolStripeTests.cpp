#include "vynUIReusable/AppKit/Custom/ToolStripe/CToolStripeDropIndicatorView.h"
#include "vynUIReusable/AppKit/Custom/ToolStripe/CToolStripeView.h"

#include "../../vynRuntime/Tests/RecordingLogger.h"
#include "ShownWindowTest.h"

#include "AppKitQt/NSTextField.h"
#include "TestSupportGui/Grabs.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace qo;
using qo::testing::RecordingLogger;

namespace {

// A tab view of a fixed intrinsic size.
class SizedView : public NSView {
public:
    explicit SizedView(CGSize size) : NSView(CGRect(CGPoint(), size)), size_(size) {}
    CGSize intrinsicContentSize() const override { return size_; }

private:
    CGSize size_;
};

// A tab item whose view is a new sized view each time it is asked.
class TabItem {
public:
    using V = SizedView;
    TabItem(std::string id, CGSize size) : id_(std::move(id)), size_(size) {}
    const std::string& id() const { return id_; }
    SizedView* view() const { return new SizedView(size_); }

private:
    std::string id_;
    CGSize size_;
};

using Item = std::shared_ptr<TabItem>;
using DocumentView = C0ToolStripeDocumentView<TabItem>;
using StripeView = CToolStripeView<TabItem>;
using Orientation = EToolStripeOrientation;

Item tab(std::string id, CGSize size = {50, 24}) { return std::make_shared<TabItem>(std::move(id), size); }

std::vector<std::string> ids(const std::vector<Item>& items)
{
    std::vector<std::string> result;
    for (const Item& item : items) result.push_back(item->id());
    return result;
}

std::vector<CGRect> tabFrames(DocumentView& view)
{
    std::vector<CGRect> frames;
    for (CToolStripeTabItemContentView* wrapper : view._orderedTabItemContentViews()) frames.push_back(wrapper->frame());
    return frames;
}

std::unique_ptr<DocumentView> documentView(Orientation orientation, const std::vector<CGSize>& sizes)
{
    auto view = std::make_unique<DocumentView>(orientation);
    char id = 'A';
    for (CGSize size : sizes) view->appendTabItem(tab(std::string(1, id++), size));
    return view;
}

bool logged(const std::string& message)
{
    for (const auto& record : RecordingLogger::records())
        if (record.message == message) return true;
    return false;
}

} // namespace

TEST(RotatableView, TurnedItReportsExchangedSizesAndHangsItsContentFromTheTurnOrigin)
{
    struct Case {
        ERotatableViewRotation rotation;
        CGRect contentFrame;
        CGFloat degrees;
    };
    for (const Case& c : {Case{ERotatableViewRotation::clockwise, CGRect(0, 40, 40, 16), -90},
                          Case{ERotatableViewRotation::counterClockwise, CGRect(16, 0, 40, 16), 90}}) {
        SCOPED_TRACE(std::string(c.rotation.rawValue()));
        auto* content = new SizedView({40, 16});
        RotatableView<SizedView> view(content, c.rotation);
        // Created turned: the sizes are exchanged at once, the content is turned only later.
        EXPECT_EQ(view.intrinsicContentSize(), (CGSize{16, 40}));
        EXPECT_EQ(view.fittingSize(), (CGSize{16, 40}));
        EXPECT_EQ(content->frameRotation(), 0);

        view.setFrameOrigin({5, 7});
        view.update(c.rotation);
        EXPECT_EQ(view.frame(), CGRect(5, 7, 16, 40));
        EXPECT_EQ(content->frame(), c.contentFrame);
        EXPECT_EQ(content->frameRotation(), c.degrees);

        view.update(ERotatableViewRotation::none);
        EXPECT_EQ(content->frameRotation(), 0);
        EXPECT_EQ(content->frame(), view.bounds());
        EXPECT_EQ(view.frame(), CGRect(5, 7, 40, 16));
    }
}

TEST(RotatableView, SettingTheRotationOnlyStoresItUntilTheViewEntersAWindow)
{
    auto* content = new SizedView({40, 16});
    auto view = std::make_unique<RotatableView<SizedView>>(content, ERotatableViewRotation::none);
    view->setFrameSize({16, 40});
    view->setRotation(ERotatableViewRotation::clockwise);
    EXPECT_EQ(content->frameRotation(), 0);
    EXPECT_EQ(view->intrinsicContentSize(), (CGSize{16, 40}));

    NSWindow window(CGRect(0, 0, 100, 100), NSWindow::StyleMask::titled);
    window.contentView()->addSubview(view.release());
    EXPECT_EQ(content->frameRotation(), -90);
    EXPECT_EQ(content->frame(), CGRect(0, 40, 40, 16));
}

TEST(RotatableView, RawValuesAreTheCaseNamesExactly)
{
    for (ERotatableViewRotation rotation : ERotatableViewRotation::allCases())
        EXPECT_EQ(ERotatableViewRotation::fromRawValue(rotation.rawValue()), rotation);
    EXPECT_EQ(ERotatableViewRotation::fromRawValue("Clockwise"), std::nullopt);
    for (Orientation orientation : Orientation::allCases())
        EXPECT_EQ(Orientation::fromRawValue(orientation.rawValue()), orientation);
    EXPECT_EQ(Orientation::fromRawValue("rotatedClockwiseTopAligned"), std::nullopt);
    EXPECT_EQ(Orientation(Orientation::rotatedCounterClockwiseBottomAlligned).rawValue(),
              "rotatedCounterClockwiseBottomAlligned");
}

TEST(RotatableView, ATurnedLabelRunsDownTheStripe)
{
    auto* label = NSTextField::labelWithString("Explorer");
    CToolStripeTabItemContentView wrapper("explorer", label);
    wrapper.update(ERotatableViewRotation::clockwise);
    CGSize labelSize = label->intrinsicContentSize();
    ASSERT_GT(labelSize.width, labelSize.height);
    EXPECT_EQ(wrapper.frame().size, (CGSize{labelSize.height, labelSize.width}));

    NSView background(CGRect(0, 0, wrapper.frame().size.width + 8, wrapper.frame().size.height + 8));
    background.setWantsLayer(true);
    background.layer()->setBackgroundColor(CGColor::sRGB(1, 1, 1, 1));
    auto* placed = new CToolStripeTabItemContentView("explorer", NSTextField::labelWithString("Explorer"));
    placed->update(ERotatableViewRotation::clockwise);
    placed->setFrameOrigin({4, 4});
    background.addSubview(placed);
    QImage image = testsupport::grabToArtifact(background, "toolstripe-turned-label.png");

    // The ink spans the label's length downwards and only its height across.
    int top = image.height(), bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).lightness() > 128) continue;
            top = std::min(top, y), bottom = std::max(bottom, y);
            left = std::min(left, x), right = std::max(right, x);
        }
    ASSERT_GE(bottom, 0);
    EXPECT_GT(bottom - top, 2 * (right - left));
    EXPECT_LE(right - left, int(labelSize.height));
}

TEST(ToolStripeDocumentView, TabsLieEndToEndFromTheEndTheOrientationNames)
{
    struct Case {
        const char* name;
        Orientation orientation;
        std::vector<CGSize> tabs;
        CGSize area;
        std::vector<CGRect> frames;  // in stripe order
        CGSize documentSize;
    };
    const std::vector<CGSize> three = {{50, 24}, {60, 24}, {70, 24}};
    const Case cases[] = {
        {"empty", Orientation::horizontalLeading, {}, {200, 24}, {}, {200, 24}},
        {"leading", Orientation::horizontalLeading, three, {300, 24},
         {CGRect(0, 0, 50, 24), CGRect(50, 0, 60, 24), CGRect(110, 0, 70, 24)}, {300, 24}},
        {"trailing", Orientation::horizontalTrailing, three, {300, 24},
         {CGRect(250, 0, 50, 24), CGRect(190, 0, 60, 24), CGRect(120, 0, 70, 24)}, {300, 24}},
        {"leading, too many", Orientation::horizontalLeading, three, {100, 24},
         {CGRect(0, 0, 50, 24), CGRect(50, 0, 60, 24), CGRect(110, 0, 70, 24)}, {180, 24}},
        {"clockwise top", Orientation::rotatedClockwiseTopAlligned, {{50, 20}, {50, 20}}, {24, 400},
         {CGRect(0, 350, 24, 50), CGRect(0, 300, 24, 50)}, {24, 400}},
        {"counter-clockwise bottom", Orientation::rotatedCounterClockwiseBottomAlligned, {{50, 20}, {50, 20}},
         {24, 400}, {CGRect(0, 0, 24, 50), CGRect(0, 50, 24, 50)}, {24, 400}},
        {"clockwise top, too many", Orientation::rotatedClockwiseTopAlligned, {{50, 20}, {50, 20}}, {24, 60},
         {CGRect(0, 50, 24, 50), CGRect(0, 0, 24, 50)}, {24, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = documentView(c.orientation, c.tabs);
        view->updateLayout(c.area);
        EXPECT_EQ(tabFrames(*view), c.frames);
        EXPECT_EQ(view->frame().size, c.documentSize);
        EXPECT_EQ(view->_tabItemsContentView().frame(), view->bounds());
        EXPECT_EQ(view->_tabItemContentViews().size(), c.tabs.size());
        // Vertical tabs are turned the way the orientation says.
        for (CToolStripeTabItemContentView* wrapper : view->_tabItemContentViews())
            EXPECT_EQ(wrapper->rotation(), c.orientation.tabRotation());
    }
}

TEST(ToolStripeDocumentView, MovingTakesTheTargetAsTheGapBeforeTheMove)
{
    struct Case {
        std::size_t from, to;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {2, 0, {"C", "A", "B"}}, {0, 2, {"B", "A", "C"}}, {0, 3, {"B", "C", "A"}},
        {0, 1, {"A", "B", "C"}}, {1, 1, {"A", "B", "C"}}, {5, 0, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        auto view = documentView(Orientation::horizontalLeading, {{50, 24}, {60, 24}, {70, 24}});
        view->updateLayout({300, 24});
        RecordingLogger::clear();
        view->moveTabItem(c.from, c.to);
        EXPECT_EQ(ids(view->tabItems()), c.order);
        EXPECT_EQ(logged("moveTabItem"), c.from < 3 && c.from != c.to);
        // The layout follows the new order at once.
        CGFloat x = 0;
        for (CToolStripeTabItemContentView* wrapper : view->_orderedTabItemContentViews()) {
            EXPECT_EQ(wrapper->frame().origin.x, x) << wrapper->id();
            x += wrapper->frame().size.width;
        }
    }
}

TEST(ToolStripeDocumentView, InsertingAndRemovingKeepOneWrapperPerItem)
{
    auto view = documentView(Orientation::horizontalLeading, {{50, 24}, {60, 24}});
    view->updateLayout({300, 24});
    view->insertTabItem(tab("X", {30, 24}), 1);
    EXPECT_EQ(ids(view->tabItems()), (std::vector<std::string>{"A", "X", "B"}));
    EXPECT_EQ(tabFrames(*view)[2], CGRect(80, 0, 60, 24));

    EXPECT_EQ(view->removeTabItem("nobody"), nullptr);
    EXPECT_EQ(view->tabItems().size(), 3u);
    Item removed = view->removeTabItem("X");
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->id(), "X");
    EXPECT_EQ(ids(view->tabItems()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(view->_tabItemContentViews().size(), 2u);
    EXPECT_EQ(tabFrames(*view)[1], CGRect(50, 0, 60, 24));
    EXPECT_NE(view->id(), DocumentView(Orientation::horizontalLeading).id());
}

class ToolStripeClicks : public ShownWindowTest {};

TEST_F(ToolStripeClicks, AClickOnATabSelectsItsItemAndAWrapperWithoutAnItemSelectsNothing)
{
    struct Case {
        Orientation orientation;
        CGSize area;
        std::vector<CGSize> tabs;
    };
    for (const Case& c : {Case{Orientation::horizontalLeading, {300, 24}, {{50, 24}, {60, 24}, {70, 24}}},
                          Case{Orientation::rotatedClockwiseTopAlligned, {24, 240}, {{50, 20}, {60, 20}, {70, 20}}}}) {
        SCOPED_TRACE(std::string(c.orientation.rawValue()));
        DocumentView& view = add(documentView(c.orientation, c.tabs));
        view.updateLayout(c.area);
        std::vector<std::string> selected;
        view.onDidSelect().set(std::nullopt, [&](const Item& item) { selected.push_back(item->id()); });

        CToolStripeTabItemContentView* second = view._orderedTabItemContentViews()[1];
        QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_EQ(selected, (std::vector<std::string>{"B"}));

        // A wrapper of an id that no item has, beyond the tabs.
        auto* ghost = new CToolStripeTabItemContentView("ghost", new SizedView({20, 20}));
        ghost->setFrame(c.orientation.isHorizontal() ? CGRect(250, 0, 20, 24) : CGRect(0, 0, 24, 5));
        view._tabItemsContentView().addSubview(ghost);
        QTest::mouseClick(ghost, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(selected.size(), 1u);
        view.removeFromSuperview();
    }
}

TEST(ToolStripeView, ItIsAsThickAsItsRowAndScrollsOnlyAlongItself)
{
    StripeView horizontal(std::make_unique<DocumentView>(Orientation::horizontalLeading));
    EXPECT_EQ(horizontal.intrinsicContentSize(), (CGSize{noIntrinsicMetric, 24}));
    EXPECT_FALSE(horizontal.scrollView().hasVerticalScroller());
    EXPECT_TRUE(horizontal.scrollView().hasHorizontalScroller());
    EXPECT_EQ(horizontal.scrollView().horizontalScrollElasticity(), NSScrollElasticity::allowed);
    EXPECT_EQ(horizontal.scrollView().verticalScrollElasticity(), NSScrollElasticity::none);
    horizontal.setFrameSize({200, 30});
    horizontal.layoutSubtreeIfNeeded();
    horizontal.update(CGFloat(30));
    EXPECT_EQ(horizontal.intrinsicContentSize(), (CGSize{noIntrinsicMetric, 30}));
    EXPECT_EQ(horizontal.documentView().frame().size, (CGSize{200, 30}));

    StripeView vertical(std::make_unique<DocumentView>(Orientation::rotatedCounterClockwiseBottomAlligned));
    EXPECT_EQ(vertical.intrinsicContentSize(), (CGSize{24, noIntrinsicMetric}));
    CToolStripeScrollView& scrollView = vertical.scrollView();
    EXPECT_TRUE(scrollView.hasVerticalScroller());
    EXPECT_FALSE(scrollView.hasHorizontalScroller());
    EXPECT_NE(dynamic_cast<CToolStripeScroller*>(scrollView.verticalScroller()), nullptr);
    EXPECT_EQ(scrollView.verticalScroller()->alphaValue(), 0);
    EXPECT_EQ(scrollView.verticalScrollElasticity(), NSScrollElasticity::allowed);
    EXPECT_EQ(scrollView.horizontalScrollElasticity(), NSScrollElasticity::none);
    EXPECT_EQ(vertical.removeTabItem("nobody"), nullptr);
}

TEST(ToolStripeView, AResizeLaysTheTabsOutForTheNewSize)
{
    StripeView stripe(documentView(Orientation::horizontalTrailing, {{50, 24}, {60, 24}}));
    stripe.setFrameSize({200, 24});
    stripe.layoutSubtreeIfNeeded();
    EXPECT_EQ(tabFrames(stripe.documentView())[0], CGRect(150, 0, 50, 24));

    RecordingLogger::clear();
    stripe.setFrameSize({300, 24});
    stripe.layoutSubtreeIfNeeded();
    EXPECT_EQ(stripe.scrollView().frame().size, (CGSize{300, 24}));
    EXPECT_EQ(stripe.documentView().frame().size, (CGSize{300, 24}));
    EXPECT_EQ(tabFrames(stripe.documentView()), (std::vector<CGRect>{CGRect(250, 0, 50, 24), CGRect(190, 0, 60, 24)}));
    EXPECT_TRUE(logged("setFrameSize"));

    stripe.appendTabItem(tab("C", {70, 24}));
    EXPECT_EQ(ids(stripe.tabItems()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(tabFrames(stripe.documentView())[2], CGRect(120, 0, 70, 24));
}

namespace {

// A tab item shown as a label.
class LabelItem {
public:
    using V = NSTextField;
    explicit LabelItem(std::string title) : title_(std::move(title)) {}
    const std::string& id() const { return title_; }
    NSTextField* view() const { return NSTextField::labelWithString(title_); }

private:
    std::string title_;
};

// The ink of a grab: the box around its dark pixels, or none.
std::optional<QRect> inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 128) box |= QRect(x, y, 1, 1);
    if (box.isNull()) return std::nullopt;
    return box;
}

} // namespace

TEST(ToolStripeView, AVerticalStripeShowsItsTurnedLabelsFromItsTop)
{
    NSView ground(CGRect(0, 0, 24, 300));
    ground.setWantsLayer(true);
    ground.layer()->setBackgroundColor(CGColor::sRGB(1, 1, 1, 1));
    auto* stripe = new CToolStripeView<LabelItem>(
        std::make_unique<C0ToolStripeDocumentView<LabelItem>>(Orientation::rotatedClockwiseTopAlligned));
    resizingWithSuperview(*stripe);
    stripe->setFrameSize({24, 300});
    ground.addSubview(stripe);
    for (const char* title : {"Project", "Search"}) stripe->appendTabItem(std::make_shared<LabelItem>(title));
    QImage image = testsupport::grabToArtifact(ground, "toolstripe-vertical.png");

    // Both labels hang from the top, the first one first; the rest of the stripe stays empty.
    auto& documentView = stripe->documentView();
    std::vector<CToolStripeTabItemContentView*> tabs = documentView._orderedTabItemContentViews();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0]->frame().maxY(), 300);
    EXPECT_EQ(tabs[1]->frame().maxY(), tabs[0]->frame().minY());
    std::optional<QRect> ink = inkBox(image);
    ASSERT_TRUE(ink);
    EXPECT_LT(ink->top(), 10);
    EXPECT_LT(ink->bottom(), int(300 - tabs[1]->frame().minY()) + 2);
    EXPECT_GT(ink->height(), 2 * ink->width());
}

namespace {

// The band grabbed over a mid-grey ground.
QImage grabBand(CGSize size, bool isHorizontal, const std::string& artifact)
{
    NSView ground(CGRect(0, 0, size.width, size.height));
    ground.setWantsLayer(true);
    ground.layer()->setBackgroundColor(CGColor::sRGB(0.5, 0.5, 0.5, 1));
    auto* band = new CToolStripeDropIndicatorView();
    band->setIsHorizontal(isHorizontal);
    band->setFrameSize(size);
    ground.addSubview(band);
    return testsupport::grabToArtifact(ground, artifact);
}

bool isBandFill(const QColor& c) { return c.red() == 0xFA && c.green() == 0xFA && c.blue() == 0xFA; }
bool isDark(const QColor& c) { return c.lightness() < 100; }
bool isGround(const QColor& c) { return std::abs(c.red() - 128) <= 2 && c.red() == c.green(); }

} // namespace

TEST(ToolStripeDropIndicatorView, TheBandIsAZigZagOfStepsAboutTwoPointsLong)
{
    CToolStripeDropIndicatorView band;
    EXPECT_EQ(band.frame(), CGRect(0, 0, 6, 24));
    EXPECT_EQ(band.autoresizingMask(), LayoutView::AutoresizingMask::none);
    EXPECT_EQ(band.estimatedZigZagThikness(), 2);
    EXPECT_EQ(band.minZigZagThikness(), 1.75);

    struct Case {
        CGSize size;
        bool isHorizontal;
        std::size_t steps;
        CGFloat step;
    };
    for (const Case& c : {Case{{6, 24}, false, 12, 2}, Case{{300, 6}, true, 150, 2}, Case{{6, 25}, false, 12, 25.0 / 12},
                          Case{{6, 1.5}, false, 0, 0}}) {
        SCOPED_TRACE(toString(c.size));
        band.setIsHorizontal(c.isHorizontal);
        band.setFrameSize(c.size);
        const CGPath path = band.zigZagPath();
        const auto& elements = path.elements();
        // Move, one edge, the far corner, the other edge, close.
        ASSERT_EQ(elements.size(), 2 * c.steps + 3);
        EXPECT_EQ(elements.back().type, CGPathElementType::closeSubpath);
        CGFloat across = c.isHorizontal ? c.size.height : c.size.width;
        auto along = [&](CGPoint p) { return c.isHorizontal ? p.x : p.y; };
        auto side = [&](CGPoint p) { return c.isHorizontal ? p.y : p.x; };
        for (std::size_t i = 0; i < c.steps; ++i) {
            CGPoint first = elements[1 + i].points[0];
            CGPoint second = elements[c.steps + 2 + i].points[0];
            EXPECT_NEAR(along(first), (i + 1) * c.step, 1e-9);
            EXPECT_NEAR(side(first), i % 2 ? 0 : across / 2 - 0.875, 1e-9);
            EXPECT_NEAR(side(second), i % 2 ? across : across / 2 + 0.875, 1e-9);
        }
    }
    band.setIsHorizontal(false);
    band.setFrameSize({6, 24});
    const CGPath path = band.zigZagPath();
    const auto& elements = path.elements();
    EXPECT_EQ(elements[1].points[0], (CGPoint{2.125, 2}));
    EXPECT_EQ(elements[2].points[0], (CGPoint{0, 4}));
    EXPECT_EQ(elements[14].points[0], (CGPoint{3.875, 22}));
    EXPECT_EQ(elements[15].points[0], (CGPoint{6, 20}));

    // Without a graphics context there is nothing to draw into, and nothing fails.
    band.drawRect(band.bounds());
}

TEST(ToolStripeDropIndicatorView, TheBandIsFilledNearWhiteInsideABlackOutline)
{
    QImage vertical = grabBand({6, 24}, false, "toolstripe-drop-indicator.png");
    // The core column is the fill; the zig-zag leaves the ground showing at the edges between its teeth.
    EXPECT_GE(testsupport::countPixels(vertical.copy(3, 2, 1, 20), isBandFill), 10);
    EXPECT_GT(testsupport::countPixels(vertical, isDark), 0);
    EXPECT_GT(testsupport::countPixels(vertical.copy(0, 0, 1, 24), isGround), 0);

    QImage horizontal = grabBand({300, 6}, true, "toolstripe-drop-indicator-horizontal.png");
    EXPECT_GT(testsupport::countPixels(horizontal.copy(0, 3, 300, 1), isBandFill), 100);

    // A long axis under one step encloses nothing.
    QImage tooShort = grabBand({6, 1}, false, "toolstripe-drop-indicator-short.png");
    EXPECT_EQ(testsupport::countPixels(tooShort, [](const QColor& c) { return !isGround(c); }), 0);
}
