/*
 * Runs drags through views without a real mouse and checks which calls the views and the drag's
 * source receive, and in what order. A synthetic drag delivers QMimeData to a shown view, whose
 * overrides write down what they hear. The destination tests cover acceptance, refusal, periodic
 * updates and views stacked above the target, and one test checks how data passes through the
 * pasteboard. The session tests replace the drag loop with a function that plays the drag, so the
 * source's side runs to its end within the test.
 */
#include "AppKitQt/NSDraggingPasteboard.h"
#include "AppKitQt/NSDraggingSession.h"
#include "AppKitQt/NSView.h"

#include "AppKit/NSImage.h"
#include "Foundation/URL.h"
#include "TestSupport/SyntheticDrag.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A destination for file drags that takes storyboards, as a drop zone would, and notes what it is told.
class FileDropView : public NSView {
public:
    // The periodic flag is fixed at construction. Tests that compare exact call lists can turn it
    // off, so that a resting pointer adds no "updated" entries.
    explicit FileDropView(const CGRect& frame, bool periodic = true) : NSView(frame), periodic_(periodic)
    {
        registerForDraggedTypes({NSPasteboardTypeFileURL});
    }

    std::vector<std::string> calls;
    std::vector<URL> dropped;

    NSDragOperation draggingEntered(NSDraggingInfo& sender) override
    {
        calls.push_back("entered");
        // The answer depends on the files carried: copy as soon as one storyboard is among them,
        // none otherwise.
        return storyboards(sender).empty() ? NSDragOperationNone : NSDragOperationCopy;
    }
    NSDragOperation draggingUpdated(NSDraggingInfo& sender) override
    {
        calls.push_back("updated");
        // The base class gives the answer here. The tests hold only if it agrees with what
        // draggingEntered returned, since a refused drag must stay refused on later moves.
        return NSView::draggingUpdated(sender);
    }
    void draggingExited(NSDraggingInfo*) override { calls.push_back("exited"); }
    bool prepareForDragOperation(NSDraggingInfo&) override
    {
        calls.push_back("prepare");
        return true;
    }
    bool performDragOperation(NSDraggingInfo& sender) override
    {
        calls.push_back("perform");
        // The URLs are read again at the drop, not kept from the entry, so dropped holds what the
        // pasteboard has at that moment. It stays empty for drags that never get this far.
        dropped = storyboards(sender);
        return !dropped.empty();
    }
    void concludeDragOperation(NSDraggingInfo*) override { calls.push_back("conclude"); }
    void draggingEnded(NSDraggingInfo&) override { calls.push_back("ended"); }
    bool wantsPeriodicDraggingUpdates() const override { return periodic_; }

private:
    static std::vector<URL> storyboards(NSDraggingInfo& sender)
    {
        std::vector<URL> urls;
        // A pasteboard that gives no objects is treated as an empty list. The extension must match
        // exactly, so from "Main.storyboard" and "notes.txt" only the first is returned.
        for (const Any& object : sender.draggingPasteboard().readObjectsForClasses({"NSURL"}, std::nullopt).value_or(AnyArray()))
            if (auto url = object.as<URL>(); url && url->pathExtension() == "storyboard") urls.push_back(*url);
        return urls;
    }

    bool periodic_;
};

// The files need not exist, because QUrl::fromLocalFile only builds a URL from the path. The
// caller must keep the data alive while a SyntheticDrag made from its pointer is in use.
std::unique_ptr<QMimeData> fileDrag(const std::vector<QString>& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths) urls.push_back(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

// A window holding the destination, a plain subview inside it, and a plain view beside it.
struct DropWindow {
    // The destination fills x 0 to 150 and the plain view x 150 to 300, so a move to x 200 leaves
    // the destination. Nothing but the destination is registered for a type.
    DropWindow(bool periodic = true) : window(CGRect(0, 0, 300, 200))
    {
        destination = new FileDropView(CGRect(0, 0, 150, 200), periodic);
        window.addSubview(destination);
        destination->addSubview(new NSView(CGRect(20, 20, 40, 40)));
        window.addSubview(new NSView(CGRect(150, 0, 150, 200)));
        window.show();
    }
    NSView window;
    FileDropView* destination;
};

}  // namespace

// Two files are carried, but only the storyboard is kept. The call list also fixes the order of a
// successful drop: prepare, perform, conclude, then ended.
TEST(NSDraggingDestination, AFileDragOverARegisteredViewIsTakenAndItsURLsReadBack)
{
    DropWindow drop;
    auto data = fileDrag({"/work/a/Main.storyboard", "/work/a/notes.txt"});
    SyntheticDrag drag(data.get());
    // Over a plain subview: the registered superview takes the drag.
    EXPECT_TRUE(drag.moveTo(drop.window, {40, 160}));
    EXPECT_EQ(drag.drop(), Qt::CopyAction);
    EXPECT_EQ(drop.destination->calls,
              (std::vector<std::string>{"entered", "updated", "prepare", "perform", "conclude", "ended"}));
    ASSERT_EQ(drop.destination->dropped.size(), 1u);
    EXPECT_TRUE(drop.destination->dropped[0].isFileURL());
    EXPECT_EQ(drop.destination->dropped[0].path(), "/work/a/Main.storyboard");
}

// No case may reach prepare or perform. A drag with text alone is not even announced to the view,
// because the view is registered for file URLs and not for strings, although the text looks like a
// file name.
TEST(NSDraggingDestination, RefusedAndLeavingDragsReachNoPerform)
{
    struct Case {
        const char* name;
        std::unique_ptr<QMimeData> data;
        bool leaves;
        std::vector<std::string> calls;
        // Dropped even though the view's last answer was none, as a drag may when that answer came late.
        bool forcesDrop = false;
    };
    auto text = std::make_unique<QMimeData>();
    text->setText("Main.storyboard");
    Case cases[] = {
        {"no file URL", std::move(text), false, {}},
        {"an answer of none", fileDrag({"/work/a/Main.nib"}), false, {"entered", "updated", "exited"}},
        {"leaving", fileDrag({"/work/a/Main.storyboard"}), true, {"entered", "updated", "exited"}},
        {"a drop after an answer of none", fileDrag({"/work/a/Main.XIB"}), false, {"entered", "updated", "exited", "ended"},
         true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Periodic updates are off, as a timed "updated" would break the exact comparison of the
        // call lists.
        DropWindow drop(false);
        SyntheticDrag drag(c.data.get());
        drag.moveTo(drop.window, {40, 100});
        // x 200 lies in the plain right half, so the destination sees the drag leave before the
        // drop.
        if (c.leaves) drag.moveTo(drop.window, {200, 100});
        if (c.forcesDrop) {
            // Sent straight to the view, this drop does not go through the synthetic drag, which
            // would have held it back after the answer of none. The view must refuse it by itself
            // and still close the drag with "exited" and "ended".
            QDropEvent forced(QPointF(40, 100), Qt::CopyAction, c.data.get(), Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(drop.destination, &forced);
            EXPECT_FALSE(forced.isAccepted());
        } else {
            EXPECT_EQ(drag.drop(), Qt::IgnoreAction);
        }
        EXPECT_EQ(drop.destination->calls, c.calls);
        EXPECT_TRUE(drop.destination->dropped.empty());
    }
}

// Runs the same drag with the flag on and off, so the extra calls can be put down to the flag
// alone.
TEST(NSDraggingDestination, AViewThatWantsPeriodicUpdatesHearsThemWhileThePointerRests)
{
    for (bool periodic : {true, false}) {
        SCOPED_TRACE(periodic);
        DropWindow drop(periodic);
        auto data = fileDrag({"/work/a/Main.storyboard"});
        SyntheticDrag drag(data.get());
        drag.moveTo(drop.window, {40, 100});
        // The calls caused by the move are counted first. Only what arrives during the wait can
        // then raise the number.
        std::size_t heard = drop.destination->calls.size();
        QTest::qWait(250);
        EXPECT_EQ(drop.destination->calls.size() > heard, periodic);
        drag.leave();
        // Counted again after the exit was noted. From here on nothing may be added, so periodic
        // updates have to stop with the drag.
        heard = drop.destination->calls.size();
        QTest::qWait(150);
        EXPECT_EQ(drop.destination->calls.size(), heard);
    }
}

TEST(NSDraggingDestination, ADragReachesTheDestinationBeneathViewsLaidOverIt)
{
    // The drop zone fills the left half; over it lie a plain view, and a view registered for text only that
    // holds a plain view of its own. The right half holds only a plain view.
    NSView window(CGRect(0, 0, 300, 200));
    auto* zone = new FileDropView(CGRect(0, 0, 150, 200));
    window.addSubview(zone);
    // View frames count y upwards but drag positions count it downwards. This view covers y 100 to
    // 200 and so lies in the upper half, where the position (120, 40) hits it.
    auto* textOnly = new NSView(CGRect(0, 100, 150, 100));
    textOnly->registerForDraggedTypes({NSPasteboardTypeString});
    // Within the window this view spans x 10 to 60 and, counted downwards, y 40 to 90, so the
    // position (30, 70) falls on it.
    textOnly->addSubview(new NSView(CGRect(10, 10, 50, 50)));
    window.addSubview(textOnly);
    window.addSubview(new NSView(CGRect(0, 0, 150, 100)));
    window.addSubview(new NSView(CGRect(150, 0, 150, 200)));
    window.show();

    struct Case {
        const char* over;
        QPoint position;
        bool taken;
    } cases[] = {
        {"the plain view over the zone", {40, 160}, true},
        {"the text-only view", {120, 40}, true},
        {"the plain view inside the text-only view", {30, 70}, true},
        {"the plain view beside the zone", {200, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over);
        // One zone serves all the cases, so its notes are emptied before each.
        zone->calls.clear();
        zone->dropped.clear();
        auto data = fileDrag({"/work/a/Main.storyboard"});
        SyntheticDrag drag(data.get());
        EXPECT_EQ(drag.moveTo(window, c.position), c.taken);
        EXPECT_EQ(drag.drop(), c.taken ? Qt::CopyAction : Qt::IgnoreAction);
        EXPECT_EQ(zone->dropped.size(), c.taken ? 1u : 0u);
        if (c.taken) {
            EXPECT_EQ(zone->calls, (std::vector<std::string>{"entered", "updated", "prepare", "perform", "conclude", "ended"}));
        }
    }

    // Moving across the laid views and out of the zone: every entry into the zone is matched by an exit.
    zone->calls.clear();
    auto data = fileDrag({"/work/a/Main.storyboard"});
    SyntheticDrag drag(data.get());
    // Crossing from one covering view to the next may or may not count as leaving the zone and
    // coming back. The test therefore compares the number of entries with the number of exits and
    // does not fix a call list.
    EXPECT_TRUE(drag.moveTo(window, {40, 160}));
    EXPECT_TRUE(drag.moveTo(window, {120, 40}));
    EXPECT_FALSE(drag.moveTo(window, {200, 100}));
    EXPECT_EQ(drag.drop(), Qt::IgnoreAction);
    EXPECT_EQ(std::count(zone->calls.begin(), zone->calls.end(), "exited"),
              std::count(zone->calls.begin(), zone->calls.end(), "entered"));
    EXPECT_EQ(zone->calls.back(), "exited");
    EXPECT_TRUE(zone->dropped.empty());
}

// One item with two types and one URL are written together into a single QMimeData. They are then
// read back both through Qt and through the pasteboard class.
TEST(NSDraggingPasteboard, PropertyListsTravelUnderTheirTypeAndBadBytesReadAsNone)
{
    NSPasteboardItem item;
    AnyDictionary dictionary{{Any("id"), Any("A")}, {Any("width"), Any(50)}};
    item.setPropertyListForType(Any::dictionary(dictionary), "com.example.tab");
    item.setPropertyListForType(Any("a text"), NSPasteboardTypeString);
    QMimeData data;
    writePasteboardObjects(data, {Any(item), Any(URL::fileURLWithPath("/work/a/Main.xib", false))});
    EXPECT_TRUE(data.hasFormat("com.example.tab"));
    EXPECT_EQ(data.text(), "a text");
    EXPECT_EQ(data.urls(), QList<QUrl>{QUrl::fromLocalFile("/work/a/Main.xib")});

    NSDraggingPasteboard pasteboard(&data);
    EXPECT_EQ(pasteboard.propertyListForType("com.example.tab"), Any::dictionary(dictionary));
    // Both classes are asked for, yet one object comes back: the item's string does not count as a
    // second object beside the URL.
    auto objects = pasteboard.readObjectsForClasses({"NSURL", "NSString"}, std::nullopt);
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->size(), 1u);  // one item per URL; the text rides on the first
    EXPECT_EQ(objects->front().as<URL>()->path(), "/work/a/Main.xib");

    QMimeData bad;
    bad.setData("com.example.tab", "not a property list");
    NSDraggingPasteboard badPasteboard(&bad);
    // The type is listed because the data carries it. The bytes are parsed only when the property
    // list is asked for, and then the result is empty.
    EXPECT_EQ(badPasteboard.types(), std::vector<NSPasteboardType>{"com.example.tab"});
    EXPECT_FALSE(badPasteboard.propertyListForType("com.example.tab"));
}

namespace {

// A source that notes the session's calls.
class RecordingSource : public NSDraggingSource {
public:
    std::vector<std::string> calls;
    // Empty until the session ends, which keeps a drag that never ended apart from one that ended
    // with none.
    std::optional<NSDragOperation> endedWith;

    NSDragOperation draggingSessionSourceOperationMaskFor(NSDraggingSession&, NSDraggingContext) override
    {
        // Copy is the single operation allowed in either context, and so the drag loop is expected
        // to receive Qt::CopyAction and nothing more.
        return NSDragOperationCopy;
    }
    void draggingSessionWillBeginAt(NSDraggingSession&, CGPoint) override { calls.push_back("willBegin"); }
    void draggingSessionMovedTo(NSDraggingSession&, CGPoint) override
    {
        // Moves in a row are noted once, so the expected list does not depend on how many the
        // session reports.
        if (calls.empty() || calls.back() != "moved") calls.push_back("moved");
    }
    void draggingSessionEndedAt(NSDraggingSession&, CGPoint, NSDragOperation operation) override
    {
        calls.push_back("ended");
        endedWith = operation;
    }
};

// A destination that takes any drag of its type and notes the dragged frames and the source it was told.
class ItemDropView : public NSView {
public:
    explicit ItemDropView(const CGRect& frame) : NSView(frame) { registerForDraggedTypes({"com.example.tab"}); }

    std::vector<CGRect> frames;
    NSDraggingSource* source = nullptr;
    // When set, each update places the dragged item at this frame, in this view's coordinates.
    std::optional<CGRect> moveImageTo;

    // Entering counts as a first update, so a single move into the view can record two frames: one
    // for the entry and one for the update after it.
    NSDragOperation draggingEntered(NSDraggingInfo& sender) override { return draggingUpdated(sender); }
    NSDragOperation draggingUpdated(NSDraggingInfo& sender) override
    {
        source = sender.draggingSource();
        sender.enumerateDraggingItemsWithOptions(NSDraggingItemEnumerationOptions(0), this, {"NSPasteboardItem"}, {},
                                                 [this](NSDraggingItem& item, std::int64_t, bool&) {
                                                     // The frame is noted before it is changed. The first
                                                     // entry is therefore the frame the source gave, and
                                                     // the effect of moveImageTo shows from the next call
                                                     // on.
                                                     frames.push_back(item.draggingFrame());
                                                     if (moveImageTo) item.setDraggingFrame(*moveImageTo, nullptr);
                                                 });
        return NSDragOperationCopy;
    }
    bool performDragOperation(NSDraggingInfo&) override { return true; }
};

struct SessionFixture {
    SessionFixture() : sourceView(CGRect(0, 0, 200, 100)), destination(CGRect(0, 0, 200, 100))
    {
        // The two views are windows of their own, set 300 apart so that they do not overlap.
        sourceView.move(0, 0);
        destination.move(0, 300);
        sourceView.show();
        destination.show();
    }
    // The drag loop is set on the class and outlives a test. It refers to the test's local
    // variables, so it must be removed before another test starts a drag.
    ~SessionFixture() { NSDraggingSession::setDragLoop(nullptr); }

    // Begins a drag of one item at (10, 5, 50, 24) from a mouse down at (20, 10) and lets it run.
    NSDraggingSession* begin()
    {
        NSPasteboardItem item;
        item.setPropertyListForType(Any::dictionary({{Any("id"), Any("A")}}), "com.example.tab");
        NSDraggingItem dragging{Any(item)};
        // The frame starts 10 to the left of the mouse-down point and 5 below it. The session test
        // expects this offset to hold in the destination too.
        dragging.setDraggingFrame(CGRect(10, 5, 50, 24), nullptr);
        NSEvent down(NSEvent::EventType::leftMouseDown, {20, 10});
        return sourceView.beginDraggingSession({dragging}, down, source);
    }

    NSView sourceView;
    ItemDropView destination;
    RecordingSource source;
};

}  // namespace

// Plays a whole drag from the source to the destination and checks both ends, the refusal of a
// second session and the frames seen on the way.
TEST(NSDraggingSession, TheSourceHearsTheDragEndWithTheAnswerOfTheDestinationThatTookIt)
{
    SessionFixture fixture;
    fixture.destination.moveImageTo = CGRect(0, 0, 24, 50);
    const QMimeData* carried = nullptr;
    // Stands in for the loop that would otherwise wait for real mouse input. What it returns is
    // the action the session reports to the source when the drag ends.
    NSDraggingSession::setDragLoop([&](QDrag& drag, Qt::DropActions supported) {
        carried = drag.mimeData();
        EXPECT_EQ(supported, Qt::DropActions(Qt::CopyAction));
        // The destination's grab of the pasteboard and a second drag begun meanwhile.
        EXPECT_EQ(fixture.begin(), nullptr);
        SyntheticDrag synthetic(drag.mimeData());
        // Counted upwards, this point is (100, 50), so the frame arrives at (90, 45). The
        // destination then moves it to (0, 0), which is 100 left of the pointer and 50 below.
        synthetic.moveTo(fixture.destination, {100, 50});
        // Counted upwards the pointer is now at (110, 40). Taking off the new offset of 100 and 50
        // gives the frame origin (10, -10).
        synthetic.moveTo(fixture.destination, {110, 60});
        return synthetic.drop();
    });
    NSDraggingSession* session = fixture.begin();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(fixture.source.calls.empty());  // the drag starts after the event was handled
    // Delivers the posted event that starts the drag. The loop runs to its end inside this call,
    // so the results can be checked right after it.
    QApplication::sendPostedEvents();

    // Still null if the loop never ran, in which case the checks below would say nothing.
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(fixture.source.calls, (std::vector<std::string>{"willBegin", "moved", "ended"}));
    EXPECT_EQ(fixture.source.endedWith, NSDragOperationCopy);
    EXPECT_EQ(fixture.destination.source, &fixture.source);
    // The frame keeps its place from the pointer: 10 left of it and 5 below, whichever view it is in; after
    // the destination moved it, it keeps the place it was given from the pointer.
    ASSERT_GE(fixture.destination.frames.size(), 3u);
    EXPECT_EQ(fixture.destination.frames[0], CGRect(90, 45, 50, 24));
    EXPECT_EQ(fixture.destination.frames[2], CGRect(10, -10, 24, 50));
    // The session has to be cleared at the end, since begin returns null while one is running.
    EXPECT_EQ(NSDraggingSession::current(), nullptr);
}

TEST(NSDraggingSession, ADragNoDestinationTakesEndsWithNone)
{
    SessionFixture fixture;
    NSDraggingSession::setDragLoop([&](QDrag& drag, Qt::DropActions) {
        SyntheticDrag synthetic(drag.mimeData());
        // The source view is registered for no type and lies apart from the destination, so no
        // view takes the drag.
        synthetic.moveTo(fixture.sourceView, {100, 50});
        return synthetic.drop();
    });
    ASSERT_NE(fixture.begin(), nullptr);
    QApplication::sendPostedEvents();
    // The source is told of the end even without a drop. The value is an explicit none, not the
    // empty optional it began with.
    EXPECT_EQ(fixture.source.endedWith, NSDragOperationNone);
    EXPECT_TRUE(fixture.destination.frames.empty());
}
