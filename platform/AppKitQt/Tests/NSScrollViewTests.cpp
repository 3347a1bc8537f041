/*
 * Drives scroll views with synthetic wheel events, scroll bar actions and direct clip view
 * scrolling, and reads the result from the clip view's bounds origin, the scrollers and the
 * live-scroll notifications. That origin is the one position which wheel, scrollers and content
 * insets act on, while borders and scrollers decide how much room the clip view gets. Most tests
 * start from a 200 × 100 scroll view over a larger document, so the origin can travel by the
 * difference of their sizes. Others check the document's side: preparing content, growing to a
 * collection's content and resizing by its mask.
 */
#include "Artifacts.h"

#include "AppKitQt/NSCollectionView.h"
#include "AppKitQt/NSScrollView.h"
#include "Foundation/NSNotificationCenter.h"
#include "TestSupportGui/Grabs.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace {

class FlippedView : public NSView {
public:
    using NSView::NSView;
    // The origin is at the top, so scrolling down the page raises the clip view's y; in a plain
    // view it lowers it.
    bool isFlipped() const override { return true; }
};

// Counts the three live-scroll notifications of one scroll view.
class LiveScrollCounts {
public:
    // Observes the given view alone, so other scroll views do not disturb the counts. The
    // observers keep this pointer, so the object must stay where it was constructed.
    explicit LiveScrollCounts(NSScrollView& view)
    {
        for (const auto& name : {NSScrollViewWillStartLiveScrollNotification, NSScrollViewDidLiveScrollNotification,
                                 NSScrollViewDidEndLiveScrollNotification})
            tokens_.push_back(NSNotificationCenter::defaultCenter()->addObserverForName(
                name, &view, nullptr, [this, name](const NSNotification&) { ++counts[name]; }));
    }
    // The observers write to counts through this, so they have to go before it does.
    ~LiveScrollCounts()
    {
        for (const auto& token : tokens_) NSNotificationCenter::defaultCenter()->removeObserver(token);
    }
    // Indexing the map adds a 0 for a notification that has not been posted yet, which is why
    // these methods are not const.
    int willStart() { return counts[NSScrollViewWillStartLiveScrollNotification]; }
    int didLive() { return counts[NSScrollViewDidLiveScrollNotification]; }
    int didEnd() { return counts[NSScrollViewDidEndLiveScrollNotification]; }

    std::map<std::string, int> counts;

private:
    std::vector<NSNotificationCenter::Token> tokens_;
};

// A 200 × 100 scroll view over a document of the given size.
std::unique_ptr<NSScrollView> scrollViewOver(CGSize document, bool flipped = true)
{
    auto view = std::make_unique<NSScrollView>(CGRect(0, 0, 200, 100));
    view->setDocumentView(flipped ? new FlippedView(CGRect(CGPoint(), document)) : new NSView(CGRect(CGPoint(), document)));
    return view;
}

// A trackpad's pixel steps with a phase, or a wheel's angle steps without one.
void sendWheel(NSView& over, int deltaY, Qt::ScrollPhase phase)
{
    QPointF at(20, 20);
    // A step without a phase has no pixel delta, so the receiver has to work from the angle delta,
    // as with a plain wheel.
    QPoint pixels = phase == Qt::NoScrollPhase ? QPoint() : QPoint(0, deltaY);
    QWheelEvent event(at, over.mapToGlobal(at), pixels, QPoint(0, deltaY), Qt::NoButton, Qt::NoModifier, phase, false);
    // Delivered directly, before this call returns, so a test can check the counts right after it.
    QApplication::sendEvent(&over, &event);
}

class SmallScroller : public NSScroller {
public:
    using NSScroller::NSScroller;
    CGFloat scrollerWidthForControlSize(NSControlSize, NSScrollerStyle) const override
    {
        // The smallest positive normal double, not a negative number: greater than 0, yet lost
        // when subtracted from a width of 200.
        return std::numeric_limits<double>::min();
    }
};

} // namespace

TEST(NSScrollViewTest, WheelGestureWithPhasesIsOneLiveScrollClampedToTheDocument)
{
    auto view = scrollViewOver({200, 1000});
    LiveScrollCounts counts(*view);
    NSView* document = view->documentView();

    // The beginning carries no movement, so it announces the gesture without counting as a live
    // scroll.
    sendWheel(*document, 0, Qt::ScrollBegin);
    EXPECT_EQ(counts.willStart(), 1);
    // The steps would reach 400, 800 and 1200. The third moves just the 100 points that are left,
    // yet still counts as a live scroll.
    for (int step = 0; step < 3; ++step) sendWheel(*document, -400, Qt::ScrollUpdate);
    EXPECT_EQ(counts.didLive(), 3);
    EXPECT_EQ(counts.didEnd(), 0);
    sendWheel(*document, 0, Qt::ScrollEnd);

    EXPECT_EQ(counts.willStart(), 1);
    EXPECT_EQ(counts.didLive(), 3);
    EXPECT_EQ(counts.didEnd(), 1);
    // Three steps of 400 down a document 900 taller than the view stop at its end.
    EXPECT_EQ(view->contentView()->bounds().origin, CGPoint(0, 900));
    EXPECT_EQ(view->documentVisibleRect(), CGRect(0, 900, 200, 100));
}

TEST(NSScrollViewTest, WheelWithoutPhasesEndsAfterAPause)
{
    auto view = scrollViewOver({200, 1000});
    LiveScrollCounts counts(*view);
    sendWheel(*view->documentView(), -120, Qt::NoScrollPhase);
    sendWheel(*view->documentView(), -120, Qt::NoScrollPhase);
    // The second step arrives before the pause has run out, so it joins the live scroll that the
    // first one started.
    EXPECT_EQ(counts.willStart(), 1);
    EXPECT_EQ(counts.didLive(), 2);
    EXPECT_EQ(counts.didEnd(), 0);
    // Two wheel steps of three lines of 10 points each.
    EXPECT_EQ(view->contentView()->bounds().origin.y, 60);
    // Without a phase no event marks the end, so a timer has to. The wait outlasts it and runs the
    // event loop it needs.
    QTest::qWait(450);
    EXPECT_EQ(counts.didEnd(), 1);
    // Scrolling back past the top stops at it.
    for (int step = 0; step < 5; ++step) sendWheel(*view->documentView(), 120, Qt::NoScrollPhase);
    // Two steps of 30 use up the 60 points; the other three have nowhere to go.
    EXPECT_EQ(view->contentView()->bounds().origin.y, 0);
    // The first live scroll ended in the pause, so scrolling back starts a second one.
    EXPECT_EQ(counts.willStart(), 2);
}

TEST(NSScrollViewTest, UnflippedDocumentStartsScrolledToWhatTheScrollerCallsItsTop)
{
    auto view = scrollViewOver({200, 1000}, false);
    view->setHasVerticalScroller(true);
    // With y up, the top of a document 1000 high shows at 1000 - 100 = 900, and the scroller calls
    // that 0.
    view->contentView()->scrollToPoint({0, 900});
    EXPECT_DOUBLE_EQ(view->verticalScroller()->doubleValue(), 0);
    sendWheel(*view->documentView(), -120, Qt::NoScrollPhase);
    // Down the page is down the y axis of an unflipped document.
    EXPECT_EQ(view->contentView()->bounds().origin.y, 870);
    EXPECT_GT(view->verticalScroller()->doubleValue(), 0);
}

TEST(NSScrollViewTest, DraggingTheScrollerIsOneLiveScroll)
{
    auto view = scrollViewOver({200, 1000});
    view->setHasVerticalScroller(true);
    LiveScrollCounts counts(*view);
    QScrollBar& bar = view->verticalScroller()->scrollBar();
    ASSERT_TRUE(bar.isVisibleTo(view.get()));
    // The knob held down and moved halfway twice, as a drag does.
    bar.setSliderDown(true);
    // The bar stays pressed between the two moves, so they belong to one live scroll that ends on
    // release.
    bar.setSliderPosition(bar.maximum() / 4);
    bar.setSliderPosition(bar.maximum() / 2);
    bar.setSliderDown(false);
    EXPECT_EQ(counts.willStart(), 1);
    EXPECT_EQ(counts.didLive(), 2);
    EXPECT_EQ(counts.didEnd(), 1);
    // Half of the 900 points the document can travel.
    EXPECT_EQ(view->contentView()->bounds().origin.y, 450);
    // A click in the track pages without a drag: one live scroll of one step.
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(counts.willStart(), 2);
    EXPECT_EQ(counts.didLive(), 3);
    EXPECT_EQ(counts.didEnd(), 2);
    EXPECT_GT(view->contentView()->bounds().origin.y, 450);
}

TEST(NSScrollViewTest, LegacyScrollersTakeTheirWidthAndNearZeroOnesNone)
{
    auto plain = scrollViewOver({200, 1000});
    plain->setHasVerticalScroller(true);
    // Asks the scroller for its width because that depends on the platform's style; the test needs
    // it to be above 0 and taken from the content.
    CGFloat width = plain->verticalScroller()->scrollerWidthForControlSize(NSControlSize::regular, NSScrollerStyle::legacy);
    EXPECT_GT(width, 0);
    EXPECT_EQ(plain->contentSize(), CGSize(200 - width, 100));
    auto white = std::unique_ptr<NSView>(whiteBackground(CGRect(0, 0, 200, 100)));
    white->addSubview(plain.release());
    QImage shown = testsupport::grabToArtifact(*white, "scroll-view-legacy-scroller.png");
    // The Qt scroll bar stands at the right edge, over no white.
    EXPECT_NE(shown.pixelColor(shown.width() - 3, shown.height() / 2), QColor(Qt::white));

    auto hidden = scrollViewOver({200, 1000});
    hidden->setHasVerticalScroller(true);
    hidden->setHasHorizontalScroller(true);
    for (bool vertical : {true, false}) {
        // Invisible scrollers of near zero width have to leave the content its full size,
        // whichever style is set.
        auto* scroller = new SmallScroller(CGRect(0, 0, 10, 10));
        scroller->setScrollerStyle(NSScrollerStyle::overlay);
        scroller->setAlphaValue(0);
        vertical ? hidden->setVerticalScroller(scroller) : hidden->setHorizontalScroller(scroller);
    }
    // An exact comparison works, because 200 less the tiny width is 200 again in floating point.
    EXPECT_EQ(hidden->contentSize(), CGSize(200, 100));
    // Legacy scrollers take room beside the content, so this is where a width not taken from the
    // override would show.
    hidden->setScrollerStyle(NSScrollerStyle::legacy);
    EXPECT_EQ(hidden->contentSize(), CGSize(200, 100));
    hidden->contentView()->setBackgroundColor(NSColor::whiteColor());
    QImage grab = testsupport::grabToArtifact(*hidden, "scroll-view-invisible-scrollers.png");
    // Looks at the last 20 columns, where a vertical scroller would stand, in every seventh row. A
    // pixel that is not white means that something was drawn or left uncovered there.
    for (int y = 0; y < grab.height(); y += 7)
        for (int x = grab.width() - 20; x < grab.width(); ++x)
            ASSERT_EQ(grab.pixelColor(x, y), QColor(Qt::white)) << x << ", " << y;
}

TEST(NSScrollViewTest, AutohiddenScrollerShowsOnlyWhileTheDocumentOverflows)
{
    auto view = scrollViewOver({200, 80});
    view->setHasVerticalScroller(true);
    view->setAutohidesScrollers(true);
    EXPECT_TRUE(view->verticalScroller()->isHidden());
    EXPECT_EQ(view->contentSize(), CGSize(200, 100));
    // Resizing the document is enough to bring the scroller back; no layout call is needed.
    view->documentView()->setFrameSize({200, 500});
    EXPECT_FALSE(view->verticalScroller()->isHidden());
    EXPECT_LT(view->contentSize().width, 200);
    view->documentView()->setFrameSize({200, 0});
    EXPECT_TRUE(view->verticalScroller()->isHidden());

    // Content insets the document scrolls past count as its own: a document that fits only without them
    // overflows (and the scroll view settles on it rather than tiling without end).
    struct Case {
        const char* name;
        CGFloat documentHeight;
        bool shows;
    };
    // The insets add 10 + 40 = 50. A document of 50 then needs exactly the 100 points there are
    // and fits, while one of 80 needs 130 and overflows, though it would fit by itself.
    const Case cases[] = {{"empty", 0, false}, {"fits with its insets", 50, false}, {"overflows by its insets", 80, true}};
    for (NSScrollerStyle style : {NSScrollerStyle::overlay, NSScrollerStyle::legacy})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (style == NSScrollerStyle::legacy ? ", legacy" : ", overlay"));
            auto inset = scrollViewOver({150, 10});
            inset->setScrollerStyle(style);
            inset->setHasVerticalScroller(true);
            inset->setHasHorizontalScroller(true);
            inset->setAutohidesScrollers(true);
            // The insets below count just while the scroll view does not adjust them itself.
            inset->setAutomaticallyAdjustsContentInsets(false);
            inset->setContentInsets({10, 0, 40, 0});
            inset->documentView()->setFrameSize({150, c.documentHeight});
            EXPECT_EQ(inset->verticalScroller()->isHidden(), !c.shows);
            // The document leaves 50 of the 200 points free, so a vertical scroller taking its
            // width must not make the horizontal one appear.
            EXPECT_TRUE(inset->horizontalScroller()->isHidden());
            // At 140 high even the tallest case, 80 + 50 = 130, fits again.
            inset->setFrameSize({200, 140});
            EXPECT_TRUE(inset->verticalScroller()->isHidden());
        }
}

TEST(NSScrollViewTest, BorderInsetsTheClipView)
{
    auto view = scrollViewOver({200, 100});
    view->setBorderType(NSBorderType::lineBorder);
    // The border takes its width from both sides: 200 - 2 = 198 and 100 - 2 = 98. The groove is 2
    // wide and takes 4.
    EXPECT_EQ(view->contentView()->frame(), CGRect(1, 1, 198, 98));
    view->setBorderType(NSBorderType::grooveBorder);
    EXPECT_EQ(view->contentView()->frame(), CGRect(2, 2, 196, 96));
}

TEST(NSScrollViewTest, ClipViewFollowsItsDocument)
{
    NSClipView clip(CGRect(0, 0, 100, 100));
    EXPECT_FALSE(clip.isFlipped());
    auto* document = new FlippedView(CGRect(0, 0, 100, 400));
    clip.setDocumentView(document);
    // The clip view takes over the document's orientation, so the two agree on which way y grows.
    EXPECT_TRUE(clip.isFlipped());
    clip.scrollToPoint({0, 250});
    EXPECT_EQ(clip.documentVisibleRect(), CGRect(0, 250, 100, 100));
    // A shorter document pulls the origin back over it.
    document->setFrameSize({100, 300});
    // The furthest origin is now 300 - 100 = 200, so the earlier 250 is no longer allowed.
    EXPECT_EQ(clip.bounds().origin, CGPoint(0, 200));
    // Both axes are constrained: x goes from -5 up to 0 and y from 900 down to 200.
    EXPECT_EQ(clip.constrainBoundsRect(CGRect(-5, 900, 100, 100)), CGRect(0, 200, 100, 100));
}

TEST(NSScrollViewTest, EnclosingScrollViewIsTheNearestAbove)
{
    NSScrollView outer(CGRect(0, 0, 100, 100));
    auto* inner = new NSScrollView(CGRect(0, 0, 100, 100));
    outer.setDocumentView(inner);
    auto* leaf = new NSView(CGRect(0, 0, 10, 10));
    inner->setDocumentView(leaf);
    EXPECT_EQ(leaf->enclosingScrollView(), inner);
    // The search starts above the view itself, so a scroll view is not its own enclosing one.
    EXPECT_EQ(inner->enclosingScrollView(), &outer);
    EXPECT_EQ(outer.enclosingScrollView(), nullptr);
}

namespace {

// A document that records which rectangles it was asked to prepare and can opt out of responsive
// scrolling.
class ResponsiveView : public FlippedView {
public:
    using FlippedView::FlippedView;
    bool isCompatibleWithResponsiveScrolling() const override { return responsive; }
    void prepareContentInRect(const CGRect& rect) override
    {
        prepared.push_back(rect);
        // The base class keeps the prepared rectangle that the test reads back through
        // preparedContentRect().
        NSView::prepareContentInRect(rect);
    }
    bool responsive = true;
    std::vector<CGRect> prepared;
};

} // namespace

TEST(NSScrollViewTest, ResponsiveDocumentIsAskedToPrepareAroundTheVisibleRect)
{
    NSScrollView view(CGRect(0, 0, 100, 100));
    auto* document = new ResponsiveView(CGRect(0, 0, 100, 1000));
    view.setDocumentView(document);
    view.contentView()->scrollToPoint({0, 400});
    ASSERT_FALSE(document->prepared.empty());
    // The visible part, 400 to 500, grows by one view height above and below, which gives 300 to
    // 600.
    EXPECT_EQ(document->prepared.back(), CGRect(0, 300, 100, 300));
    EXPECT_EQ(document->preparedContentRect(), CGRect(0, 300, 100, 300));

    auto* plain = new ResponsiveView(CGRect(0, 0, 100, 1000));
    // Opting out before it becomes the document means that neither setting nor scrolling it may
    // ask for preparation.
    plain->responsive = false;
    view.setDocumentView(plain);
    view.contentView()->scrollToPoint({0, 100});
    EXPECT_TRUE(plain->prepared.empty());
}

namespace {

class WideLayout : public NSCollectionViewLayout {
public:
    // A fixed size: wider than the 200 point scroll view but lower than its 100 points, so that
    // both cases of growing are met.
    CGSize collectionViewContentSize() const override { return content; }
    CGSize content{500, 40};
};

class NoItems : public NSCollectionViewDataSource {
public:
    // Without items the collection's size can come from the layout alone.
    long numberOfItemsInSection(NSCollectionView&, long) override { return 0; }
    std::shared_ptr<NSCollectionViewItem> itemForRepresentedObjectAtIndexPath(NSCollectionView&, const NSIndexPath&) override
    {
        return nullptr;
    }
};

} // namespace

TEST(NSScrollViewTest, CollectionViewAsDocumentGrowsToItsContent)
{
    NSScrollView view(CGRect(0, 0, 200, 100));
    auto layout = std::make_shared<WideLayout>();
    NoItems source;
    auto* collection = new NSCollectionView(CGRect(0, 0, 10, 10));
    collection->setCollectionViewLayout(layout);
    collection->setDataSource(&source);
    view.setDocumentView(collection);
    collection->reloadData();
    // Wider than the clip view along the content, and at least as tall as it.
    EXPECT_EQ(collection->frame().size, CGSize(500, 100));
    view.contentView()->scrollToPoint({1000, 0});
    // The document is 500 wide and the clip view 200, so x stops at 300.
    EXPECT_EQ(view.contentView()->bounds().origin, CGPoint(300, 0));

    // Outside a scroll view the same layout must leave the frame as it was set.
    NSCollectionView alone(CGRect(0, 0, 10, 10));
    alone.setCollectionViewLayout(layout);
    alone.setDataSource(&source);
    alone.reloadData();
    EXPECT_EQ(alone.frame().size, CGSize(10, 10));
}

TEST(NSScrollViewTest, TheClipViewResizesItsDocumentByItsMaskAtOnce)
{
    struct Case {
        unsigned mask;
        CGRect resized;
    } cases[] = {
        {LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height, CGRect(0, 0, 300, 200)},
        {LayoutView::AutoresizingMask::width, CGRect(0, 0, 300, 100)},
        // Two flexible parts share the change in proportion to their lengths.
        {LayoutView::AutoresizingMask::minXMargin | LayoutView::AutoresizingMask::width, CGRect(0, 0, 300, 100)},
        {LayoutView::AutoresizingMask::none, CGRect(0, 0, 100, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        NSScrollView scrollView(CGRect(0, 0, 100, 100));
        auto* document = new FlippedView(CGRect(0, 0, 100, 100));
        document->setAutoresizingMask(c.mask);
        scrollView.setDocumentView(document);
        // No layout pass follows, so the document has to be resized within this call.
        scrollView.setFrameSize({300, 200});
        EXPECT_EQ(scrollView.contentView()->frame().size, CGSize(300, 200));
        EXPECT_EQ(document->frame(), c.resized);
    }

    // Sized to the clip view's width, the margin grows with it.
    NSScrollView scrollView(CGRect(0, 0, 100, 100));
    // The margin of 20 and the width of 60 share the 80 points gained as 1 to 3: 20 go to the
    // margin and 60 to the width, giving 40 and 120. The 20 points on the right stay fixed.
    auto* document = new FlippedView(CGRect(20, 0, 60, 100));
    document->setAutoresizingMask(LayoutView::AutoresizingMask::minXMargin | LayoutView::AutoresizingMask::width);
    scrollView.setDocumentView(document);
    scrollView.setFrameSize({180, 100});
    EXPECT_EQ(document->frame(), CGRect(40, 0, 120, 100));
}

TEST(NSScrollViewTest, ALayoutPassLeavesTheClipViewWhereTilingPutsIt)
{
    NSView parent(CGRect(0, 0, 200, 150));
    auto* scrollView = new NSScrollView;
    scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // A mask that would let a layout pass resize the clip view by itself, apart from the room that
    // the scroller takes.
    scrollView->contentView()->setAutoresizingMask(LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height);
    scrollView->setHasVerticalScroller(true);
    parent.addSubview(scrollView);
    NSLayoutConstraint::activateConstraints({
        scrollView->leadingAnchor().constraintEqualToAnchor(parent.leadingAnchor()),
        scrollView->trailingAnchor().constraintEqualToAnchor(parent.trailingAnchor()),
        scrollView->topAnchor().constraintEqualToAnchor(parent.topAnchor()),
        scrollView->bottomAnchor().constraintEqualToAnchor(parent.bottomAnchor()),
    });
    // The scroll view has no frame of its own; it gets one from the constraints in this pass and
    // has to tile to it.
    parent.layoutSubtreeIfNeeded();
    CGFloat scrollerWidth = scrollView->verticalScroller()->frame().size.width;
    EXPECT_GT(scrollerWidth, 0);
    // Clip view and scroller share the 200 points without overlap, and the scroller begins where
    // the clip view ends.
    EXPECT_EQ(scrollView->contentView()->frame(), CGRect(0, 0, 200 - scrollerWidth, 150));
    EXPECT_EQ(scrollView->verticalScroller()->frame().origin.x, 200 - scrollerWidth);
}

TEST(NSScrollViewTest, ContentInsetsLetTheDocumentScrollPastItsEdgesOnceTheOwnerSetsThem)
{
    struct Case {
        const char* name;
        bool flipped;
        bool adjusts;
        // The bounds origin's range from scrolling far up and far down.
        CGFloat first;
        CGFloat last;
    };
    // Without insets the origin runs from 0 to 1000 - 100 = 900. Flipped, the top inset of 10
    // extends the low end to -10 and the bottom inset of 40 the high end to 940. Unflipped, the
    // bottom lies at the low end, so the range is -40 to 910. While the scroll view adjusts the
    // insets itself, those set here have no effect.
    const Case cases[] = {
        {"adjusted by the scroll view", true, true, 0, 900},
        {"flipped", true, false, -10, 940},
        {"unflipped", false, false, -40, 910},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = scrollViewOver({200, 1000}, c.flipped);
        view->setHasVerticalScroller(true);
        view->setContentInsets({10, 0, 40, 0});
        view->setAutomaticallyAdjustsContentInsets(c.adjusts);
        // Both targets lie far outside the range, so the origin that results is the limit itself.
        view->contentView()->scrollToPoint({0, -500});
        EXPECT_EQ(view->contentView()->bounds().origin.y, c.first);
        view->contentView()->scrollToPoint({0, 5000});
        EXPECT_EQ(view->contentView()->bounds().origin.y, c.last);
        // The scroller's end is the last position, at the document's top or bottom.
        EXPECT_DOUBLE_EQ(view->verticalScroller()->doubleValue(), c.flipped ? 1 : 0);
    }
    // Insets set later move a clip view that lies past the new range.
    auto view = scrollViewOver({200, 1000});
    view->setAutomaticallyAdjustsContentInsets(false);
    view->setContentInsets({0, 0, 40, 0});
    view->contentView()->scrollToPoint({0, 5000});
    // The clip view stands at 940, which the inset allowed; taking the inset away has to bring it
    // back to 900.
    view->setContentInsets({0, 0, 0, 0});
    EXPECT_EQ(view->contentView()->bounds().origin.y, 900);
}

TEST(NSScrollViewTest, TheScrollersTakeTheDarkOrLightOfTheirAppearance)
{
    // Mean lightness of a scroller's track and knob as drawn.
    auto lightness = [](NSScroller& scroller) {
        QImage image = scroller.grab().toImage();
        long sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) sum += QColor(image.pixel(x, y)).lightness();
        // An average from 0 for black to 255 for white. The max avoids a division by zero when the
        // image is empty.
        return sum / std::max(1, image.width() * image.height());
    };
    for (const auto& name : {NSAppearanceNameAqua, NSAppearanceNameDarkAqua}) {
        SCOPED_TRACE(std::string(name));
        auto view = scrollViewOver({200, 80});
        view->setHasVerticalScroller(true);
        // The document outgrows the 100 point view, so the scroller has a knob to draw.
        view->documentView()->setFrameSize({200, 500});
        // Set on the scroll view and not on the scroller, which has to take it from there.
        view->setAppearance(NSAppearance::appearanceNamed(name));
        view->show();
        NSScroller& scroller = *view->verticalScroller();
        ASSERT_FALSE(scroller.isHidden());
        // The limits of 110 and 160 lie well apart, so a scroller that ignores the appearance
        // fails in at least one pass.
        long measured = lightness(scroller);
        if (name == NSAppearanceNameDarkAqua) {
            EXPECT_LT(measured, 110);
            testsupport::grabToArtifact(scroller, "scroller-dark.png");
        } else {
            EXPECT_GT(measured, 160);
        }
    }
}
