/*
 * Runs one drag at a time, from `begin` to the end of `run`. `begin` stores the session and queues
 * `run`, which shows the overlay, polls the pointer and blocks in the drag loop until the drop or
 * cancel. Meanwhile `movePointer` moves the images and tells the source, and `noteDrop` records
 * what a destination in this application did. `run` then settles the operation, takes the session
 * out of the static slot and tells the source. Positions are held in Qt's global coordinates and
 * converted when they go to the source or a view.
 */
#include "AppKitQt/NSDraggingSession.h"

#include "AppKit/NSImage.h"
#include "AppKitQt/NSEvent.h"
#include "AppKitQt/NSScreen.h"
#include "AppKitQt/NSView.h"
#include "AppKitQt/QtImageDrawing.h"

#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

std::unique_ptr<NSDraggingSession>& currentSession()
{
    // Owns the running session: `begin` fills it only when empty, and `run` empties it. Pointers
    // handed out by `current` and `begin` are valid no longer than that.
    static std::unique_ptr<NSDraggingSession> session;
    return session;
}

NSDraggingSession::DragLoop& dragLoop()
{
    static NSDraggingSession::DragLoop loop;
    return loop;
}

// A rectangle of the view's bounds in global (Qt) coordinates, and back.
QRectF globalRect(const NSView& view, const CGRect& rect)
{
    // Opposite corners are mapped one by one, as the view's y axis may run against Qt's;
    // `normalized` then puts the top left first.
    QPointF a = view.mapToGlobal(view.widgetPointFromPoint({rect.minX(), rect.minY()}));
    QPointF b = view.mapToGlobal(view.widgetPointFromPoint({rect.maxX(), rect.maxY()}));
    return QRectF(a, b).normalized();
}

CGRect viewRect(const NSView& view, const QRectF& rect)
{
    CGPoint a = view.pointFromWidget(view.mapFromGlobal(rect.topLeft()));
    CGPoint b = view.pointFromWidget(view.mapFromGlobal(rect.bottomRight()));
    // The corners may arrive swapped for the same reason: y values of 80 and 30 give an origin of
    // 30 and a height of 50.
    return CGRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

CGPoint screenPoint(QPointF global) { return NSScreen::fromQtRect(CGRect(global.x(), global.y(), 0, 0)).origin; }

}  // namespace

Qt::DropActions qtDropActions(NSDragOperation mask)
{
    Qt::DropActions actions;
    if (mask & NSDragOperationCopy) actions |= Qt::CopyAction;
    if (mask & NSDragOperationLink) actions |= Qt::LinkAction;
    if (mask & (NSDragOperationMove | NSDragOperationGeneric | NSDragOperationPrivate | NSDragOperationDelete))
        actions |= Qt::MoveAction;
    return actions;
}

Qt::DropAction qtDropAction(NSDragOperation operation)
{
    // With several operations in the mask the order of the loop decides: copy and move together
    // give MoveAction. An empty mask gives IgnoreAction.
    Qt::DropActions actions = qtDropActions(operation);
    for (Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction, Qt::LinkAction})
        if (actions & action) return action;
    return Qt::IgnoreAction;
}

// The way back loses detail: generic, private and delete went out as MoveAction and return as
// move.
NSDragOperation dragOperationFromQt(Qt::DropActions actions)
{
    std::uint64_t operation = NSDragOperationNone;
    if (actions & Qt::CopyAction) operation |= NSDragOperationCopy;
    if (actions & Qt::MoveAction) operation |= NSDragOperationMove;
    if (actions & Qt::LinkAction) operation |= NSDragOperationLink;
    return NSDragOperation(operation);
}

// Where an item's image stands: its size and its top left from the pointer, in global coordinates.
struct NSDraggingSession::Item {
    Any object;
    QSizeF size;
    // Added to the pointer, this places the image. With the pointer at (100, 100) and the image at
    // (90, 80) it is (-10, -20), so a pointer at (150, 120) draws the image at (140, 100).
    QPointF offset;
    // The top left when the drag began; it stays fixed, as the slide back is measured to it.
    QPointF start;
    std::shared_ptr<NSImage> contents;
};

// The images of a drag, over every window and transparent for input, so that the window under the pointer
// still gets the drag.
class NSDraggingSession::Overlay : public QWidget {
public:
    Overlay()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                               Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
    {
        setObjectName(QStringLiteral("NSDraggingImages"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Showing the images must not take activation from the window the user is dragging from.
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

    // Rectangles in global coordinates.
    void setImages(std::vector<std::pair<QRectF, std::shared_ptr<NSImage>>> images)
    {
        images_ = std::move(images);
        QRectF all;
        for (const auto& [rect, image] : images_) all = all.united(rect);
        // Rounds outward so that fractional edges are not cut: a span from 90.5 to 140.5 becomes
        // 90 to 141. The paint then draws at 0.5, because `origin_` is the rounded corner.
        setGeometry(all.toAlignedRect());
        origin_ = QPointF(geometry().topLeft());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Where the images were set; a slide back moves the whole overlay.
        QPainter painter(this);
        for (const auto& [rect, image] : images_)
            if (image) drawImage(painter, *image, rect.translated(-origin_), std::nullopt);
    }

private:
    std::vector<std::pair<QRectF, std::shared_ptr<NSImage>>> images_;
    QPointF origin_;
};

NSDraggingSession::NSDraggingSession(std::vector<NSDraggingItem> items, const NSEvent& event, NSView& view,
                                     NSDraggingSource& source)
    : view_(&view), source_(&source), ownedMimeData_(new QMimeData()), mimeData_(ownedMimeData_.get()),
      pasteboard_(nullptr), context_(new QObject())
{
    CGPoint down = view.convertPointFromView(event.locationInWindow(), nullptr);
    startPointer_ = pointer_ = view.mapToGlobal(view.widgetPointFromPoint(down));
    std::vector<Any> objects;
    for (const NSDraggingItem& item : items) {
        QRectF rect = globalRect(view, item.draggingFrame());
        items_.push_back({item.item(), rect.size(), rect.topLeft() - pointer_, rect.topLeft(), item.imageContents()});
        objects.push_back(item.item());
    }
    writePasteboardObjects(*ownedMimeData_, objects);
    // The pasteboard reads mime data when it is constructed, so it can be made only after the
    // objects are written; until here it is an empty one.
    pasteboard_ = NSDraggingPasteboard(mimeData_);
}

NSDraggingSession::~NSDraggingSession()
{
    // A sliding overlay is not touched here, since `run` clears `overlay_` before it lets the
    // slide go on alone.
    if (overlay_) overlay_->deleteLater();
}

NSDraggingSession* NSDraggingSession::current() { return currentSession().get(); }

NSDraggingSession::DragLoop NSDraggingSession::setDragLoop(DragLoop loop)
{
    DragLoop previous = std::move(dragLoop());
    dragLoop() = std::move(loop);
    return previous;
}

NSDraggingSession* NSDraggingSession::begin(std::vector<NSDraggingItem> items, const NSEvent& event, NSView& view,
                                            NSDraggingSource& source)
{
    if (currentSession()) return nullptr;
    currentSession().reset(new NSDraggingSession(std::move(items), event, view, source));
    // Queued, so the caller gets the session back and can configure it before the drag starts. The
    // call is bound to `context_`, which the session owns: if the session goes first, the queued
    // call is dropped.
    QMetaObject::invokeMethod(currentSession()->context_.get(), &NSDraggingSession::run, Qt::QueuedConnection);
    return currentSession().get();
}

QWidget* NSDraggingSession::imagesWindow() const { return overlay_; }

CGPoint NSDraggingSession::draggingLocation() const { return screenPoint(pointer_); }

void NSDraggingSession::showImages()
{
    // Before `run` makes the overlay there is nothing to update; `run` calls this again once it
    // exists.
    if (!overlay_) return;
    std::vector<std::pair<QRectF, std::shared_ptr<NSImage>>> images;
    for (const Item& item : items_) images.emplace_back(QRectF(pointer_ + item.offset, item.size), item.contents);
    overlay_->setImages(std::move(images));
}

void NSDraggingSession::movePointer(QPointF global)
{
    // Positions come both from the poll in `run` and from views, so the same one can arrive twice;
    // the source hears it once.
    if (global == pointer_) return;
    pointer_ = global;
    showImages();
    source_->draggingSessionMovedTo(*this, screenPoint(pointer_));
}

void NSDraggingSession::enumerateDraggingItemsWithOptions(NSDraggingItemEnumerationOptions, NSView* view,
                                                          const std::vector<std::string>& classNames,
                                                          const NSPasteboardReadingOptions&, const NSDraggingInfo::Block& block)
{
    bool changed = false;
    bool stop = false;
    // The block gets the position in `items_`, so items the classes cannot read leave gaps in the
    // numbers. Setting `stop` ends the walk only after the current item's changes are stored.
    for (std::size_t i = 0; i < items_.size() && !stop; ++i) {
        auto object = readPasteboardObject(items_[i].object, classNames);
        if (!object) continue;
        QRectF global(pointer_ + items_[i].offset, items_[i].size);
        // Without a view the frame is in screen coordinates, and the way back below must use the
        // matching conversion.
        CGRect frame = view ? viewRect(*view, global) : NSScreen::fromQtRect(CGRect(global.x(), global.y(), global.width(), global.height()));
        NSDraggingItem item(std::move(*object));
        item.setDraggingFrame(frame, items_[i].contents);
        block(item, std::int64_t(i), stop);
        // An untouched item skips the conversion back, which spares it rounding drift and a
        // needless redraw.
        if (item.draggingFrame() == frame && item.imageContents() == items_[i].contents) continue;
        QRectF moved = view ? globalRect(*view, item.draggingFrame()) : QRectF();
        if (!view) {
            CGRect flipped = NSScreen::toQtRect(item.draggingFrame());
            moved = QRectF(flipped.origin.x, flipped.origin.y, flipped.size.width, flipped.size.height);
        }
        items_[i].size = moved.size();
        // Stored relative to the pointer, so the new place holds as the drag moves on.
        items_[i].offset = moved.topLeft() - pointer_;
        items_[i].contents = item.imageContents();
        changed = true;
    }
    if (changed) showImages();
}

void NSDraggingSession::run()
{
    NSDraggingSession* session = current();
    if (!session) return;
    NSView* view = session->view_;
    // The view can be destroyed between `begin` and this queued call; the session is then dropped
    // before the source has heard of a start.
    if (!view) {
        currentSession().reset();
        return;
    }
    // Told before the images are first shown, so frames or contents the source changes here
    // already apply to the first picture.
    session->source_->draggingSessionWillBeginAt(*session, screenPoint(session->pointer_));
    session->overlay_ = new Overlay();
    session->showImages();
    session->overlay_->show();

    // The pointer as the window system reports it, whenever it changes; Qt's drag hands no positions out.
    QPoint polled = QCursor::pos();
    QTimer poll;
    // `polled` is captured by reference, which holds because the timer is a later local of this
    // same function and is destroyed first. It ticks while the drag loop below processes events.
    QObject::connect(&poll, &QTimer::timeout, session->context_.get(), [session, &polled] {
        QPoint now = QCursor::pos();
        if (now == polled) return;
        polled = now;
        session->movePointer(now);
    });
    poll.start(16);

    NSDragOperation outside = session->source_->draggingSessionSourceOperationMaskFor(*session, NSDraggingContext::outsideApplication);
    // The view is the drag's parent and deletes it if it is destroyed during the loop; the
    // QPointer then turns null.
    QPointer<QDrag> drag = new QDrag(view);
    // QDrag takes ownership of the mime data, so the session must let go of it. `mimeData_` keeps
    // the plain address by which destinations recognise the drag.
    drag->setMimeData(session->ownedMimeData_.release());
    // The overlay draws the images, so Qt's own drag picture is a single transparent pixel.
    QPixmap nothing(1, 1);
    nothing.fill(Qt::transparent);
    drag->setPixmap(nothing);
    Qt::DropActions supported = qtDropActions(outside);
    Qt::DropAction result = dragLoop() ? dragLoop()(*drag, supported) : drag->exec(supported);
    poll.stop();

    NSDragOperation operation = NSDragOperationNone;
    // A drop noted by a view of this application wins because it is exact: a generic drop stays
    // generic, while Qt could report only a move. Otherwise Qt's result is cut to the mask the
    // source gave, so a link answered to a copy-only source counts as none.
    if (session->droppedOperation_) operation = *session->droppedOperation_;
    else if (result != Qt::IgnoreAction) operation = NSDragOperation(dragOperationFromQt(result) & outside);

    // Emptied before the source hears of the end, so `current` is null by then and the source may
    // begin another drag from that call. The session itself lives until this function returns.
    std::unique_ptr<NSDraggingSession> ending = std::move(currentSession());
    if (operation == NSDragOperationNone && ending->animatesBack_ && ending->overlay_) {
        QPointer<Overlay> overlay = ending->overlay_;
        // Hands the overlay to the animation; the session's destructor would otherwise schedule
        // its deletion in mid-slide.
        ending->overlay_ = nullptr;
        auto* slide = new QPropertyAnimation(overlay, "pos", overlay);
        // The whole overlay shifts by the first item's way home. If its image started at (90, 80)
        // and now stands at (140, 100), the shift is (-50, -20). Without items there is no shift.
        QPointF back = ending->items_.empty() ? QPointF() : ending->items_.front().start - (ending->pointer_ + ending->items_.front().offset);
        slide->setEndValue(overlay->pos() + back.toPoint());
        slide->setDuration(200);
        // The overlay is the animation's parent, so deleting it at the end frees both.
        QObject::connect(slide, &QPropertyAnimation::finished, overlay, &QObject::deleteLater);
        slide->start();
    }
    // A source view that went away during the drag took the drag with it, and hears nothing more.
    if (ending->view_) ending->source_->draggingSessionEndedAt(*ending, screenPoint(ending->pointer_), operation);
    // Last, because the drag owns the mime data that `mimeData_` still points to while the source
    // is told. If the view already took the drag with it, this deletes null, which does nothing.
    delete drag;
}
