/*
 * Runs drags of tabs within and between tool stripes without a real pointer, checking drop
 * position, indicator, dragged image and final tab order. Pointer sends the press and moves that
 * make a stripe start a session; a drag loop installed by the test then takes the platform loop's
 * place and plays the rest with SyntheticDrag, returning the drop action. Posted events must be
 * processed after the starting move before results are read. Drags from elsewhere skip the session
 * and supply just their pasteboard data. The drag loop and the start-drag distance are global, so
 * ShortStartDragDistance puts both back.
 */
#include "vynUIReusable/AppKit/Custom/ToolStripe/C1ToolStripeDocumentView.h"

#include "AppKit/NSImage.h"
#include "AppKitQt/QtImageDrawing.h"
#include "TestSupport/SyntheticDrag.h"
#include "TestSupportGui/Grabs.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace qo;

namespace {

// A white tab whose left 10 points are red, so that an image of it shows which way it was turned.
class MarkedTabView : public NSView {
public:
    explicit MarkedTabView(CGSize size) : NSView(CGRect(CGPoint(), size)), size_(size)
    {
        setWantsLayer(true);
        layer()->setBackgroundColor(CGColor::sRGB(1, 1, 1, 1));
        // The mark spans the full height, so a quarter turn makes it a 24 × 10 band at the top or
        // bottom of the image, depending on the direction.
        auto* mark = new NSView(CGRect(0, 0, 10, size.height));
        mark->setWantsLayer(true);
        mark->layer()->setBackgroundColor(CGColor::sRGB(1, 0, 0, 1));
        addSubview(mark);
    }
    // Keeps the unturned size given at construction, even when the stripe shows the tab turned.
    CGSize intrinsicContentSize() const override { return size_; }

private:
    CGSize size_;
};

// A tab that keeps its view and travels as its id and width.
class DragTab {
public:
    using V = MarkedTabView;
    DragTab(std::string id, CGFloat width) : id_(std::move(id)), width_(width) {}

    const std::string& id() const { return id_; }
    MarkedTabView* view() const
    {
        // Made on first request, so a tab rebuilt from a pasteboard has no view until one is asked
        // for. The QPointer turns null if the view is deleted elsewhere, and the next call then
        // makes a new one.
        if (!view_) view_ = new MarkedTabView({width_, 24});
        return view_;
    }

    // Must match the key that pasteboardDictionary writes and fromPasteboardDictionary reads.
    static std::string pasteboardIdKey() { return "id"; }
    AnyDictionary pasteboardDictionary() const { return {{Any("id"), Any(id_)}, {Any("width"), Any(width_)}}; }
    // Gives null when a key is missing or its value has the wrong type, which is how a stripe
    // learns that a dictionary is no tab of its kind. Otherwise the result is a new object with
    // the same id and width, not the dragged one.
    static std::shared_ptr<DragTab> fromPasteboardDictionary(const AnyDictionary& dictionary)
    {
        const Any* id = dictionary.find(Any("id"));
        const Any* width = dictionary.find(Any("width"));
        if (!id || !id->stringValue() || !width || !width->doubleValue()) return nullptr;
        return std::make_shared<DragTab>(*id->stringValue(), *width->doubleValue());
    }

private:
    std::string id_;
    CGFloat width_;
    mutable QPointer<MarkedTabView> view_;
};

using Stripe = C1ToolStripeDocumentView<DragTab>;
using Orientation = EToolStripeOrientation;

std::vector<std::string> ids(const Stripe& stripe)
{
    std::vector<std::string> result;
    for (const auto& item : stripe.tabItems()) result.push_back(item->id());
    return result;
}

// A stripe of tabs in a shown window of its own, laid out to the window's size.
struct StripeWindow {
    StripeWindow(Orientation orientation, const std::vector<std::pair<std::string, CGFloat>>& tabs, CGSize size,
                 QPoint at = {0, 0})
        : window(CGRect(CGPoint(), size))
    {
        stripe = new Stripe(orientation);
        window.addSubview(stripe);
        for (const auto& [id, width] : tabs) stripe->appendTabItem(std::make_shared<DragTab>(id, width));
        // Laid out after the tabs are added, so their frames are settled before a test presses on
        // them or asks for a drop index.
        stripe->updateLayout(size);
        window.move(at);
        window.show();
    }
    NSView window;
    Stripe* stripe;
};

// A press and moves with fractional positions, sent to the widget under the press as Qt does.
class Pointer {
public:
    Pointer(QWidget& window, QPointF at) : window_(window)
    {
        // Found once at the press and kept for the later moves, as Qt keeps sending moves to the
        // pressed widget even when the pointer leaves it.
        target_ = window.childAt(at.toPoint());
        if (!target_) target_ = &window;
        // The window's origin in the target's coordinates. Adding it to a window position gives
        // the local one and keeps the fraction, which the 26.9 against 27 check depends on.
        offset_ = QPointF(target_->mapFrom(&window, QPoint(0, 0)));
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    }
    void moveTo(QPointF at) { send(QEvent::MouseMove, at, Qt::NoButton); }

private:
    // The button argument is the one that changed, so moves pass NoButton, while the left button
    // is reported as held throughout.
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button)
    {
        QPointF local = at + offset_;
        QMouseEvent event(type, local, window_.mapToGlobal(at), button, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target_, &event);
    }

    QWidget& window_;
    QWidget* target_;
    QPointF offset_;
};

// The click recognizer holds the mouse events back from the stripe until the pointer has gone Qt's start-drag
// distance; a short one hands the stripe every move.
class ShortStartDragDistance {
public:
    ShortStartDragDistance() : saved_(QGuiApplication::styleHints()->startDragDistance())
    {
        // With 1, a move of 1.9 points already reaches the stripe, so a test sees the stripe's own
        // two-point threshold and not Qt's.
        QGuiApplication::styleHints()->setStartDragDistance(1);
    }
    ~ShortStartDragDistance()
    {
        QGuiApplication::styleHints()->setStartDragDistance(saved_);
        // The installed loop captures the test's locals by reference, so it must not stay behind
        // for a later drag.
        NSDraggingSession::setDragLoop(nullptr);
    }

private:
    int saved_;
};

// The dragged frame of the running session, in the view.
std::optional<CGRect> sessionFrame(NSView& view)
{
    std::optional<CGRect> frame;
    NSDraggingSession::current()->enumerateDraggingItemsWithOptions(
        NSDraggingItemEnumerationOptions(0), &view, {"NSPasteboardItem"}, {},
        [&](NSDraggingItem& item, std::int64_t, bool&) { frame = item.draggingFrame(); });
    return frame;
}

// Also needs a running session. No view is passed because just the image is wanted, not its frame.
std::shared_ptr<NSImage> sessionImage()
{
    std::shared_ptr<NSImage> image;
    NSDraggingSession::current()->enumerateDraggingItemsWithOptions(
        NSDraggingItemEnumerationOptions(0), nullptr, {"NSPasteboardItem"}, {},
        [&](NSDraggingItem& item, std::int64_t, bool&) { image = item.imageContents(); });
    return image;
}

// The window that shows the running session's images, grabbed; its global geometry.
std::optional<QRect> grabOverlay(const char* fileName)
{
    QWidget* window = NSDraggingSession::current()->imagesWindow();
    if (!window || !window->isVisible()) return std::nullopt;
    testsupport::grabToArtifact(*window, fileName);
    return window->geometry();
}

// Leaves room for small colour shifts in rendering, while white fails on its green and blue.
bool isRed(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

}  // namespace

TEST(ToolStripeDrag, TwoPointsStartADragAndADropInTheSameStripeMovesTheTab)
{
    struct Case {
        const char* name;
        int pointerX;  // the tab was pressed 25 from its left edge
        std::vector<std::string> order;
        Qt::DropAction answer;
    };
    // Pressed 25 into A, the pointer at 25 puts the dragged left edge at 0, A's own place, so
    // nothing moves. At 125 the edge is at 100, in front of C; with A taken out of its old place
    // the order is B, A, C.
    const Case cases[] = {
        {"onto its own gap", 25, {"A", "B", "C"}, Qt::IgnoreAction},
        {"before the third tab", 125, {"B", "A", "C"}, Qt::MoveAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShortStartDragDistance shortDistance;
        StripeWindow shown(Orientation::horizontalLeading, {{"A", 50}, {"B", 50}, {"C", 50}}, {300, 24});
        Stripe& stripe = *shown.stripe;
        MarkedTabView* tabA = stripe.tabItems()[0]->view();
        std::optional<CGFloat> alphaDuringDrag;
        std::optional<Qt::DropAction> answer;
        // Plays the whole drag in one call. The action it returns is what the source side gets as
        // the drag's result.
        NSDraggingSession::setDragLoop([&](QDrag& drag, Qt::DropActions) {
            alphaDuringDrag = tabA->alphaValue();
            SyntheticDrag synthetic(drag.mimeData());
            synthetic.moveTo(shown.window, {c.pointerX, 12});
            testsupport::grabToArtifact(shown.window, std::string("toolstripe-drag-indicator-at-") + std::to_string(c.pointerX) + ".png");
            answer = synthetic.drop();
            return *answer;
        });

        Pointer pointer(shown.window, {25, 12});
        // 1.9 points from the press at 25, just short of the threshold; the next move makes it
        // exactly 2 and must start the session.
        pointer.moveTo({26.9, 12});
        EXPECT_EQ(NSDraggingSession::current(), nullptr);
        pointer.moveTo({27, 12});
        ASSERT_NE(NSDraggingSession::current(), nullptr);
        // The session is still current after the move and gone after this call, so the results
        // below can be read only now.
        QApplication::sendPostedEvents();

        // An empty optional equals no value, so this and the next check also fail if the drag loop
        // never ran.
        EXPECT_EQ(alphaDuringDrag, 0.25);
        EXPECT_EQ(answer, c.answer);
        // The tab is dimmed to 0.25 during the drag and must be opaque again whether it moved or
        // stayed.
        EXPECT_EQ(tabA->alphaValue(), 1);
        EXPECT_EQ(ids(stripe), c.order);
        EXPECT_EQ(NSDraggingSession::current(), nullptr);
    }
}

TEST(ToolStripeDrag, TheDraggedFrameNamesTheGapAndTheIndicatorMarksIt)
{
    StripeWindow shown(Orientation::horizontalLeading, {{"A", 50}, {"B", 60}, {"C", 70}}, {300, 24});
    Stripe& stripe = *shown.stripe;
    struct Case {
        CGFloat minX;
        std::size_t index;
        CGFloat indicatorX;
    };
    // The tabs span 0 to 50, 50 to 110 and 110 to 180, with middles at 25, 80 and 145. The
    // expected index is the number of middles left of the dragged left edge: 100 passes two and
    // gives 2, while 25 only equals A's middle and still gives 0. After the last tab the six-point
    // indicator is pulled back inside its end, 180 - 6 = 174.
    for (const Case& c : {Case{100, 2, 110}, Case{160, 3, 174}, Case{25, 0, 0}, Case{50, 1, 50}}) {
        SCOPED_TRACE(c.minX);
        CGRect dragged(c.minX, 0, 50, 24);
        EXPECT_EQ(stripe._calculateDropIndex(dragged), c.index);
        stripe._updateDropIndicator(dragged);
        EXPECT_FALSE(stripe.dropIndicatorView().isHidden());
        EXPECT_EQ(stripe.dropIndicatorView().frame(), CGRect(c.indicatorX, 0, 6, 24));
    }
    // No dragged frame means nothing to mark, so the indicator is hidden.
    stripe._updateDropIndicator(std::nullopt);
    EXPECT_TRUE(stripe.dropIndicatorView().isHidden());
}

TEST(ToolStripeDrag, AnEmptyStripeShowsTheIndicatorAtItsStartAndTakesADropAtZero)
{
    StripeWindow shown(Orientation::horizontalLeading, {}, {300, 24});
    Stripe& stripe = *shown.stripe;
    std::vector<std::pair<std::string, std::string>> moved;
    stripe.onDidMove().set(std::nullopt, [&](const Stripe::MovedItem& item) { moved.emplace_back(item.first->id(), item.second); });
    // With no tabs there is no gap to choose, so a frame at 140 still puts the indicator at 0.
    stripe._updateDropIndicator(CGRect(140, 0, 50, 24));
    EXPECT_EQ(stripe.dropIndicatorView().frame(), CGRect(0, 0, 6, 24));

    // A drag from elsewhere carrying a tab.
    NSPasteboardItem item;
    // The test starts no session here, so the stripe has to rebuild the tab from this dictionary.
    item.setPropertyListForType(Any::dictionary(DragTab("X", 40).pasteboardDictionary()), SToolStripePasteboardType::tabTarItem);
    QMimeData data;
    writePasteboardObjects(data, {Any(item)});
    SyntheticDrag drag(&data);
    EXPECT_TRUE(drag.moveTo(shown.window, {150, 12}));
    EXPECT_EQ(drag.drop(), Qt::MoveAction);
    EXPECT_EQ(ids(stripe), std::vector<std::string>{"X"});
    // The move is reported once, with the rebuilt tab and the id of the stripe that received it.
    EXPECT_EQ(moved, (std::vector<std::pair<std::string, std::string>>{{"X", stripe.id()}}));
    EXPECT_TRUE(stripe.dropIndicatorView().isHidden());
}

TEST(ToolStripeDrag, ATabDroppedOnAStripeThatTurnsItsTabsMovesThereRedrawnInItsTurn)
{
    ShortStartDragDistance shortDistance;
    StripeWindow source(Orientation::horizontalLeading, {{"A", 50}, {"B", 60}}, {300, 24});
    StripeWindow destination(Orientation::rotatedClockwiseTopAlligned, {{"C", 40}}, {24, 300}, {0, 100});
    std::vector<std::pair<std::string, std::string>> moved;
    destination.stripe->onDidMove().set(std::nullopt, [&](const Stripe::MovedItem& item) {
        moved.emplace_back(item.first->id(), item.second);
    });
    std::optional<CGRect> before, after;
    std::shared_ptr<NSImage> image;
    std::optional<QRect> overlay;
    NSDraggingSession::setDragLoop([&](QDrag& drag, Qt::DropActions) {
        // Read before the pointer enters the destination, while the frame still has the source's
        // unturned size.
        before = sessionFrame(*source.stripe);
        SyntheticDrag synthetic(drag.mimeData());
        // SyntheticDrag counts y from the top and the stripe's frames from the bottom, so 100 down
        // in a window 300 high is y 200. The turned frame is 50 high and centred there, so it
        // starts at 175.
        synthetic.moveTo(destination.window, {12, 100});
        after = sessionFrame(*destination.stripe);
        image = sessionImage();
        overlay = grabOverlay("toolstripe-drag-image-overlay.png");
        return synthetic.drop();
    });

    Pointer pointer(source.window, {25, 12});
    pointer.moveTo({30, 12});
    QApplication::sendPostedEvents();

    // Both stay empty if the loop did not run or the session had no matching item, and the lines
    // below dereference them.
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->size, (CGSize{50, 24}));
    // The image follows the pointer over the screen: 0 to 24 across the window, 75 to 125 down from its top.
    EXPECT_EQ(overlay, QRect(destination.window.mapToGlobal(QPoint(0, 75)), QSize(24, 50)));
    // 24 × 50, centred on the pointer at (12, 200) in the destination.
    EXPECT_EQ(*after, CGRect(0, 175, 24, 50));
    ASSERT_TRUE(image);
    QImage pixels = renderedImage(*image, QSize(24, 50));
    testsupport::saveArtifact(pixels, "toolstripe-drag-image-clockwise.png");
    // Turned clockwise, the tab's left edge is at the top.
    EXPECT_GT(testsupport::countPixels(pixels.copy(0, 0, 24, 10), isRed), 150);
    EXPECT_EQ(testsupport::countPixels(pixels.copy(0, 40, 24, 10), isRed), 0);

    // C takes the first 40 points from the top and the dragged frame starts at 75, so A lands
    // after it.
    EXPECT_EQ(ids(*destination.stripe), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(moved, (std::vector<std::pair<std::string, std::string>>{{"A", destination.stripe->id()}}));
    EXPECT_EQ(ids(*source.stripe), std::vector<std::string>{"B"});
}

TEST(ToolStripeDrag, BetweenTwoTurnedStripesTheImageIsRedrawnAndTheFrameKept)
{
    ShortStartDragDistance shortDistance;
    StripeWindow source(Orientation::rotatedClockwiseTopAlligned, {{"A", 50}}, {24, 300});
    // Has the source's size but turns its tabs the other way, so the frame can stay equal while
    // the image must change.
    StripeWindow destination(Orientation::rotatedCounterClockwiseBottomAlligned, {}, {24, 300}, {100, 0});
    std::optional<CGRect> before, after;
    std::shared_ptr<NSImage> original, redrawn;
    NSDraggingSession::setDragLoop([&](QDrag& drag, Qt::DropActions) {
        // Taken before any move, so it is the image the source stripe made for its own turn.
        original = sessionImage();
        SyntheticDrag synthetic(drag.mimeData());
        // The same place from the pointer in both windows: the first move lands where the press was.
        synthetic.moveTo(source.window, {12, 25});
        before = sessionFrame(*source.stripe);
        synthetic.moveTo(destination.window, {12, 25});
        after = sessionFrame(*destination.stripe);
        redrawn = sessionImage();
        // Leaves without dropping, so the source must keep its tab although the image was redrawn
        // for another stripe.
        synthetic.leave();
        return Qt::IgnoreAction;
    });
    // The tab stands at the top of the source stripe: y 250 to 300, 0 to 50 from the top.
    Pointer pointer(source.window, {12, 25});
    pointer.moveTo({12, 30});
    QApplication::sendPostedEvents();

    ASSERT_TRUE(before && after);
    EXPECT_EQ(*after, *before);
    ASSERT_TRUE(original && redrawn);
    // Compares the pointers: the destination must supply a new image object, and the pixels below
    // show its direction.
    EXPECT_NE(original, redrawn);
    QImage pixels = renderedImage(*redrawn, QSize(24, 50));
    // Turned counter-clockwise, the tab's left edge is at the bottom.
    EXPECT_GT(testsupport::countPixels(pixels.copy(0, 40, 24, 10), isRed), 150);
    EXPECT_EQ(testsupport::countPixels(pixels.copy(0, 0, 24, 10), isRed), 0);
    EXPECT_EQ(ids(*source.stripe), std::vector<std::string>{"A"});
}

TEST(ToolStripeDrag, AForeignOrUnreadableDragChangesNoStripe)
{
    struct Case {
        const char* name;
        std::function<void(QMimeData&)> fill;
    };
    // The cases fail at successive stages: the stripe's type is absent, then a readable dictionary
    // lacks the width and fromPasteboardDictionary gives null, then the type is present but its
    // bytes cannot be read.
    const Case cases[] = {
        {"without the stripe's type", [](QMimeData& data) { data.setText("A"); }},
        {"a dictionary the item type refuses",
         [](QMimeData& data) {
             NSPasteboardItem item;
             item.setPropertyListForType(Any::dictionary({{Any("id"), Any("X")}}), SToolStripePasteboardType::tabTarItem);
             writePasteboardObjects(data, {Any(item)});
         }},
        {"bytes that are no property list",
         [](QMimeData& data) { data.setData(QString::fromStdString(SToolStripePasteboardType::tabTarItem), "<plist"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stripe for each case, so a change made by one cannot hide in the next.
        StripeWindow shown(Orientation::horizontalLeading, {{"A", 50}, {"B", 50}}, {300, 24});
        bool moved = false;
        shown.stripe->onDidMove().set(std::nullopt, [&](const Stripe::MovedItem&) { moved = true; });
        QMimeData data;
        c.fill(data);
        SyntheticDrag drag(&data);
        // The pointer is over B, where a readable tab could be dropped, so the refusal comes from
        // the data and not from the place.
        drag.moveTo(shown.window, {60, 12});
        EXPECT_EQ(drag.drop(), Qt::IgnoreAction);
        EXPECT_EQ(ids(*shown.stripe), (std::vector<std::string>{"A", "B"}));
        EXPECT_FALSE(moved);
    }
}
