/*
 * Checks how documents are embedded in scroll views, and how the stack and scroll controllers
 * built on that place their content. A document is handed over to a factory, the outer view is
 * resized, a layout pass is forced, and the resulting frames are compared with the clip view's.
 * Resizing alone proves nothing here: frames are read after layoutSubtreeIfNeeded. Where the
 * constraints themselves matter, they are turned into short strings that can be compared as lists.
 */
#include "vynUIReusable/AppKit/Composites/Views/ScrollableStackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0Label.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ClipView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/NSScrollView+Embedding.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ScrollViewController.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackViewController.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"

#include "AppKit/NSFont.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSCollectionView.h"
#include "AppKitQt/NSTableView.h"
#include "AppKitQt/NSTextView.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

using Attribute = NSLayoutConstraint::Attribute;

void printTo(const CGRect& rect, std::ostream* os)
{
    *os << "(" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << ", " << rect.size.height << ")";
}

// Comparing text instead of numbers hides tiny rounding differences from the layout, because a
// stream prints six significant digits by default: 283.9999999 and 284 both read "284".
std::string describe(const CGRect& rect)
{
    std::ostringstream text;
    printTo(rect, &text);
    return text.str();
}

// "first.attribute = second.attribute" for each constraint between the two items.
std::vector<std::string> relations(const NSLayoutConstraint::List& constraints, const LayoutItem& a,
                                   const LayoutItem& b)
{
    // Items are told apart by address, so a and b must be the very objects that the constraints
    // refer to, not equal copies.
    auto name = [&](const LayoutItem* item) { return item == &a ? "a" : item == &b ? "b" : "?"; };
    std::vector<std::string> result;
    for (const auto& constraint : constraints) {
        const LayoutItem* first = constraint->firstItem();
        const LayoutItem* second = constraint->secondItem();
        // Accepts the pair in either order and skips the rest, including a constraint on a
        // constant, which has no second item.
        if (!((first == &a && second == &b) || (first == &b && second == &a))) continue;
        // Attributes appear as their enum numbers and the equals sign is fixed text. Relation,
        // multiplier and constant are not part of the result, so a change in those goes unnoticed
        // here.
        result.push_back(std::string(name(first)) + "." + std::to_string(int(constraint->firstAttribute())) + " = " +
                         name(second) + "." + std::to_string(int(constraint->secondAttribute())));
    }
    return result;
}

// It has to be wider than the 300 point scroll views below, otherwise wrapping and non-wrapping
// text would look alike.
const std::string longLine =
    "This single line of text is much longer than the scroll view is wide, so it either wraps or scrolls.";

// Counts the layout passes it receives.
class CountingView : public NSView {
public:
    using NSView::NSView;
    void layout() override
    {
        // Counts the call first and then runs the normal layout, so counting leaves the view's
        // behaviour as it was.
        ++layouts;
        NSView::layout();
    }
    int layouts = 0;
};

}  // namespace

TEST(ScrollEmbedding, TextTableAndCollectionViewsFollowTheScrollViewByTheirMasks)
{
    // Factories rather than views, because each document is moved into its scroll view and every
    // kind needs two: one for the plain and one for the full embedding.
    const std::vector<std::pair<std::string, std::function<std::unique_ptr<NSView>()>>> kinds = {
        {"text view", [] { return std::make_unique<NSTextView>(); }},
        {"table view", [] { return std::make_unique<NSTableView>(); }},
        {"collection view", [] { return std::make_unique<NSCollectionView>(); }},
    };
    for (const auto& [kind, document] : kinds) {
        SCOPED_TRACE(kind);
        // It starts at the scroll view's frame; text and collection views then take their content's height.
        auto plain = makePlainScrollView(document());
        EXPECT_EQ(plain->documentView()->frame().origin, plain->frame().origin);
        EXPECT_EQ(plain->documentView()->frame().size.width, plain->frame().size.width);

        auto scrollView = makeScrollView(document());
        NSView& embedded = *scrollView->documentView();
        EXPECT_EQ(embeddingMode(embedded), QORDocumentEmbedingMode::byUsingAutoresizingMask);
        EXPECT_EQ(scrollView->frame(), CGRect(0, 0, 10, 10));
        EXPECT_TRUE(embedded.translatesAutoresizingMaskIntoConstraints());
        EXPECT_EQ(embedded.autoresizingMask(), 18u);
        EXPECT_TRUE(scrollView->hasVerticalScroller());
        EXPECT_FALSE(scrollView->hasHorizontalScroller());
        auto* clipView = dynamic_cast<ClipView*>(scrollView->contentView());
        // This check aborts the test because the pointer is dereferenced right below. It also
        // shows that makeScrollView installed a ClipView in place of the platform's clip view.
        ASSERT_NE(clipView, nullptr);
        EXPECT_TRUE(clipView->isFlipped());
        EXPECT_EQ(clipView->autoresizingMask(), 18u);

        // From 10 by 10 to 300 by 200: the document must end up as large as the clip view, which
        // may be smaller than the scroll view by the room of the scroller.
        scrollView->setFrameSize({300, 200});
        scrollView->layoutSubtreeIfNeeded();
        EXPECT_EQ(describe(embedded.frame()), describe(CGRect(CGPoint(), clipView->frame().size)));
    }
}

TEST(ScrollEmbedding, APlainViewFollowsTheClipWidthByAutoLayoutAndKeepsItsHeight)
{
    auto document = make<View>();
    View& embedded = *document;
    // The embedding ties the document to the clip view with three constraints that leave its
    // height open, so the document has to bring a height of its own.
    activate(embedded.heightAnchor().constraintEqualToConstant(1000));
    auto scrollView = makeScrollView<ScrollView>(std::move(document));
    EXPECT_EQ(embeddingMode(embedded), QORDocumentEmbedingMode::byUsingAutolayout);
    EXPECT_FALSE(embedded.translatesAutoresizingMaskIntoConstraints());
    NSClipView& clipView = *scrollView->contentView();
    // Here a is the document and b the clip view. Lists are compared element by element, so the
    // order of the constraints counts, as does which item comes first: the second one starts from
    // the clip view.
    EXPECT_EQ(relations(clipView.constraints(), embedded, clipView),
              (std::vector<std::string>{"a.5 = b.5", "b.6 = a.6", "a.3 = b.3"}));

    // Two widths, so that a document which merely happened to fit the first one would fail at the
    // second.
    for (CGFloat width : {300.0, 500.0}) {
        scrollView->setFrameSize({width, 200});
        scrollView->layoutSubtreeIfNeeded();
        EXPECT_EQ(embedded.frame().size.width, clipView.frame().size.width) << width;
        EXPECT_EQ(embedded.frame().size.height, 1000) << width;
    }
    // After the last pass the scroll view is 500 wide, so the scroller may take less than 50 of
    // it.
    EXPECT_GT(clipView.frame().size.width, 450);

    // It scrolls vertically over its own height.
    clipView.scrollToPoint({0, 300});
    // 300 is well inside the range: the document is 1000 high and the clip view at most 200, so
    // the request is not clamped.
    EXPECT_EQ(clipView.bounds().origin, CGPoint(0, 300));
}

TEST(ScrollEmbedding, MakeAddsAVerticalScrollerAndMakePlainLeavesThePlatformsScrollers)
{
    // An untouched platform scroll view supplies the expected values, so the test does not depend
    // on what the platform's defaults are.
    NSScrollView platform;
    auto plain = makePlainScrollView(std::make_unique<NSView>());
    EXPECT_EQ(plain->hasVerticalScroller(), platform.hasVerticalScroller());
    EXPECT_EQ(plain->hasHorizontalScroller(), platform.hasHorizontalScroller());
    // With asIs the document keeps its autoresizing translation, so no Auto Layout embedding took
    // place, yet the vertical scroller is still added.
    auto made = makeScrollView(std::make_unique<NSView>(), QORDocumentEmbedingMode::asIs);
    EXPECT_TRUE(made->hasVerticalScroller());
    EXPECT_TRUE(made->documentView()->translatesAutoresizingMaskIntoConstraints());

    setMasksToBounds(*made, true);
    // One call on the scroll view has to reach three views: the scroll view, its clip view and the
    // document. Each needs a layer before masking can be read from it.
    for (NSView* view : {static_cast<NSView*>(made.get()), static_cast<NSView*>(made->contentView()),
                         made->documentView()}) {
        EXPECT_TRUE(view->wantsLayer());
        EXPECT_TRUE(view->layer()->masksToBounds());
    }
}

TEST(ScrollEmbedding, AWrappingTextViewBreaksLinesAtTheContentWidthAndANonWrappingOneScrolls)
{
    NSWindow window(CGRect(100, 100, 640, 400), NSWindow::StyleMask::titled);
    auto textScrollView = [&](QORTextViewConfiguration configuration, CGFloat y) -> NSScrollView& {
        auto text = std::make_unique<NSTextView>();
        text->setFont(NSFont::systemFontOfSize(13));
        text->setString(NSString(longLine));
        auto scrollView = makeScrollView(std::move(text), configuration);
        // The reference is taken before release() gives up the pointer, and it stays usable while
        // the window's content view holds the scroll view.
        NSScrollView& added = *scrollView;
        window.contentView()->addSubview(scrollView.release());
        added.setFrame(CGRect(10, y, 300, 120));
        added.layoutSubtreeIfNeeded();
        return added;
    };
    window.makeKeyAndOrderFront();
    NSScrollView& wrapping = textScrollView(QORTextViewConfiguration::wrapping, 10);
    NSScrollView& nonWrapping = textScrollView(QORTextViewConfiguration::nonWrapping, 150);

    // Both configurations share these settings. They differ in whether the text container follows
    // the width of the text view, which is checked separately below.
    for (NSScrollView* scrollView : {&wrapping, &nonWrapping}) {
        auto& text = static_cast<NSTextView&>(*scrollView->documentView());
        EXPECT_TRUE(scrollView->hasHorizontalScroller());
        EXPECT_TRUE(scrollView->hasVerticalScroller());
        EXPECT_TRUE(text.isHorizontallyResizable());
        EXPECT_TRUE(text.isVerticallyResizable());
        EXPECT_EQ(text.maxSize().width, std::numeric_limits<CGFloat>::max());
        EXPECT_EQ(text.textContainer()->size().height, std::numeric_limits<CGFloat>::max());
    }

    auto& wrapped = static_cast<NSTextView&>(*wrapping.documentView());
    EXPECT_TRUE(wrapped.textContainer()->widthTracksTextView());
    // The wrapping view is as wide as the visible content, so its lines break there and nothing is
    // left to scroll sideways.
    EXPECT_EQ(wrapped.frame().size.width, wrapping.contentSize().width);
    CGRect wrappedUsed = wrapped.layoutManager()->usedRectForTextContainer(*wrapped.textContainer());
    EXPECT_LE(wrappedUsed.size.width, wrapping.contentSize().width);

    auto& unwrapped = static_cast<NSTextView&>(*nonWrapping.documentView());
    EXPECT_FALSE(unwrapped.textContainer()->widthTracksTextView());
    CGRect unwrappedUsed = unwrapped.layoutManager()->usedRectForTextContainer(*unwrapped.textContainer());
    EXPECT_GT(unwrapped.frame().size.width, nonWrapping.contentSize().width);
    // The permitted width is the largest CGFloat, so this upper bound shows that the frame took
    // the width of the line and not that of the limit.
    EXPECT_LT(unwrapped.frame().size.width, 10000);
    EXPECT_LT(unwrapped.width(), 10000);
    // The wrapped text takes several lines of the height the one line takes.
    EXPECT_GT(wrappedUsed.size.height, 2 * unwrappedUsed.size.height);
    // Qt kept the caret in sight while the clip view had no width; the line is read from its start.
    nonWrapping.contentView()->scrollToPoint({0, 0});
    testsupport::grabToArtifact(*window.contentView(), "text-scroll-views.png");

    nonWrapping.contentView()->scrollToPoint({200, 0});
    // Scrolling the clip view moves the content; this call then brings the scrollers in line with
    // the new origin, so that the horizontal one reads above 0.
    nonWrapping.reflectScrolledClipView(*nonWrapping.contentView());
    EXPECT_EQ(nonWrapping.contentView()->bounds().origin, CGPoint(200, 0));
    EXPECT_GT(nonWrapping.horizontalScroller()->doubleValue(), 0);
    testsupport::grabToArtifact(*window.contentView(), "text-scroll-views-scrolled.png");
    window.close();
}

TEST(ScrollView, ItsLayoutPassLaysOutTheDocumentView)
{
    auto document = std::make_unique<CountingView>(CGRect(0, 0, 100, 400));
    // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
    // reference stays valid while the scroll view holds the document.
    CountingView& counting = *document;
    auto scrollView = makeScrollView<ScrollView>(std::move(document), QORDocumentEmbedingMode::asIs);
    EXPECT_FALSE(scrollView->translatesAutoresizingMaskIntoConstraints());
    scrollView->setFrameSize({100, 100});
    scrollView->layoutSubtreeIfNeeded();

    // The first pass has settled all frames, so the counter starts from zero and the next pass is
    // caused by the scroll view's own flag alone.
    counting.layouts = 0;
    scrollView->setNeedsLayout(true);
    scrollView->layoutSubtreeIfNeeded();
    // The document itself was not marked, so the one layout it receives comes from ScrollView
    // passing its own pass on. The second half repeats the same steps with makeScrollView's
    // default class and expects 0.
    EXPECT_EQ(counting.layouts, 1);

    // A platform scroll view leaves a document that needs no layout alone.
    auto other = std::make_unique<CountingView>(CGRect(0, 0, 100, 400));
    CountingView& untouched = *other;
    auto platform = makeScrollView(std::move(other), QORDocumentEmbedingMode::asIs);
    platform->layoutSubtreeIfNeeded();
    untouched.layouts = 0;
    platform->setNeedsLayout(true);
    platform->layoutSubtreeIfNeeded();
    EXPECT_EQ(untouched.layouts, 0);
}

TEST(ScrollableStackView, ItScrollsAlongTheStacksOrientationOnly)
{
    for (auto orientation : {NSUserInterfaceLayoutOrientation::vertical, NSUserInterfaceLayoutOrientation::horizontal}) {
        bool vertical = orientation == NSUserInterfaceLayoutOrientation::vertical;
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        auto view = make<ScrollableStackView>(orientation);
        StackView& stack = view->stackView();
        // Thirty labels overflow the 200 by 150 view in both orientations: stacked they exceed 400
        // in height, side by side 1000 in width.
        for (int i = 0; i < 30; ++i) stack.addArrangedSubview(C0Label::label("Label number " + std::to_string(i)).release());
        view->setFrameSize({200, 150});
        view->layoutSubtreeIfNeeded();

        ScrollView& scroll = view->scrollView();
        NSClipView& clip = *scroll.contentView();
        EXPECT_EQ(scroll.superview(), view.get());
        EXPECT_EQ(scroll.frame(), view->bounds());
        // The scroller takes its room beside the clip view.
        NSScroller& scroller = vertical ? *scroll.verticalScroller() : *scroll.horizontalScroller();
        // What the clip view leaves free across the scrolling direction: its width is taken from
        // 200 for a vertical stack, its height from 150 for a horizontal one. That strip must
        // match the thickness of the scroller exactly.
        CGFloat room = vertical ? 200 - clip.frame().size.width : 150 - clip.frame().size.height;
        EXPECT_GT(room, 0);
        EXPECT_EQ(room, vertical ? scroller.frame().size.width : scroller.frame().size.height);
        EXPECT_EQ(scroll.documentView(), &stack);
        EXPECT_EQ(stack.orientation(), orientation);
        EXPECT_EQ(scroll.hasVerticalScroller(), vertical);
        EXPECT_EQ(scroll.hasHorizontalScroller(), !vertical);
        EXPECT_FALSE(scroll.drawsBackground());
        if (vertical) {
            // Across the orientation the stack is as large as the clip view, which leaves no
            // distance to scroll that way.
            EXPECT_EQ(stack.frame().size.width, clip.frame().size.width);
            EXPECT_GT(stack.frame().size.height, 400);
        } else {
            EXPECT_EQ(stack.frame().size.height, clip.frame().size.height);
            EXPECT_GT(stack.frame().size.width, 1000);
        }
        if (vertical) testsupport::grabToArtifact(*view, "scrollable-stack-vertical.png");

        // A scroll across the orientation stays at the edge.
        clip.scrollToPoint({120, 120});
        // The point asks for 120 in both directions, but just the coordinate along the orientation
        // is taken over; the other stays 0 because the stack fits there.
        EXPECT_EQ(clip.bounds().origin, vertical ? CGPoint(0, 120) : CGPoint(120, 0));
    }
}

TEST(StackViewController, SettingTheInsetsTwiceLeavesOneSetOfInsetConstraints)
{
    class Recording : public StackViewController {
    public:
        bool stackPlacedAtSetupUI = false;

    protected:
        // Notes whether the stack already sits in the root view when the hook runs, so that
        // subclasses may rely on it in their own setupUI.
        void setupUI() override { stackPlacedAtSetupUI = østackView().superview() == view(); }
    };
    auto controller = std::make_shared<Recording>();
    // The stack, its spacing and the insets can be read before the root view has been asked for.
    StackView& stack = controller->østackView();
    EXPECT_EQ(stack.orientation(), NSUserInterfaceLayoutOrientation::vertical);
    EXPECT_EQ(stack.spacing(), 8);
    EXPECT_EQ(controller->øedgeInsets(), (NSEdgeInsets{8, 8, 8, 8}));

    NSView& root = *controller->view();
    EXPECT_TRUE(controller->stackPlacedAtSetupUI);
    root.setFrameSize({300, 200});
    controller->setØedgeInsets({20, 20, 20, 20});
    // The block changes the insets in place through the reference. This is the second change after
    // the view exists, so constraints left over from an earlier value would add to the count
    // below.
    controller->modifyØedgeInsets([](NSEdgeInsets& insets) { insets = {8, 8, 8, 8}; });
    EXPECT_EQ(stack.superview(), &root);
    // One constraint for each edge. If a change added new ones without removing the old, there
    // would be eight or more.
    EXPECT_EQ(relations(root.constraints(), stack, root).size(), 4u);
    root.layoutSubtreeIfNeeded();
    // Insets of 8 on both sides leave 300 - 16 = 284 by 200 - 16 = 184, so the last insets set are
    // the ones in force.
    EXPECT_EQ(describe(stack.frame()), describe(CGRect(8, 8, 284, 184)));
}

TEST(ScrollViewController, ItsScrollViewFillsTheRootViewBeforeTheSetUp)
{
    class Recording : public ScrollViewController {
    public:
        using ScrollViewController::ScrollViewController;
        bool scrollViewPlacedAtSetupUI = false;

    protected:
        // Same check as for the stack controller: the scroll view must already be in the root view
        // when a subclass's hook runs.
        void setupUI() override { scrollViewPlacedAtSetupUI = scrollView().superview() == view(); }
    };
    auto controller = std::make_shared<Recording>(std::make_unique<NSTableView>());
    // The scroll view is built with the controller and already holds the table before the root
    // view is asked for.
    ScrollView& scroll = controller->scrollView();
    EXPECT_EQ(scroll.borderType(), NSBorderType::noBorder);
    EXPECT_FALSE(scroll.drawsBackground());
    EXPECT_FALSE(scroll.translatesAutoresizingMaskIntoConstraints());
    EXPECT_NE(dynamic_cast<NSTableView*>(scroll.documentView()), nullptr);

    NSView& root = *controller->view();
    EXPECT_TRUE(controller->scrollViewPlacedAtSetupUI);
    root.setFrameSize({320, 240});
    root.layoutSubtreeIfNeeded();
    // No insets here: the scroll view covers the root view's bounds completely.
    EXPECT_EQ(scroll.frame(), root.bounds());
}
