#pragma once
// A view: a QWidget whose geometry only this layer sets. A frame is in the superview's bounds coordinates,
// y up unless the superview is flipped; moving a view's bounds origin moves its subviews (clip views scroll
// that way). The superview owns its subviews, as a QWidget owns its children.

#include "AppKit/Layout/LayoutView.h"
#include "AppKit/NSAppearance.h"
#include "AppKit/NSDragging.h"
#include "AppKit/NSUserInterfaceItemIdentifier.h"
#include "Foundation/Badge.h"
#include "Foundation/NSComparisonResult.h"
#include "Foundation/NSNotification.h"
#include "AppKitQt/NSAnimationContext.h"
#include "AppKitQt/NSEvent.h"
#include "AppKitQt/NSResponder.h"
#include "AppKitQt/NSTrackingArea.h"
#include "QuartzCore/CALayer.h"

#include <QPointer>
#include <QTransform>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NSBitmapImageRep;
class NSCursor;
class NSDraggingSession;
class QImage;
class QPainter;
class NSGestureRecognizer;
class NSMenu;
class NSScrollView;
class NSTextInputContext;
class NSViewController;
class NSWindow;

inline const NSNotificationName NSViewFrameDidChangeNotification = "NSViewFrameDidChangeNotification";
inline const NSNotificationName NSViewBoundsDidChangeNotification = "NSViewBoundsDidChangeNotification";

// Where a view goes among its siblings.
enum class NSWindowOrderingMode : long { below = -1, out = 0, above = 1 };

class NSView : public QWidget, public NSResponder, public LayoutView {
public:
    explicit NSView(const CGRect& frame = CGRect());
    ~NSView() override;

    CGRect frame() const override { return frame_; }
    // Sends `setFrameOrigin` and `setFrameSize` for the parts that change; the frame-changed notification
    // goes out once. The layout engine and autoresizing change frames only through here.
    void setFrame(const CGRect& frame) override;
    virtual void setFrameOrigin(const CGPoint& origin);
    virtual void setFrameSize(const CGSize& size);
    CGRect bounds() const { return CGRect(boundsOrigin_, boundsSize_); }
    // Degrees, counter-clockwise, about the frame's origin; the frame is still given unrotated. A turned view
    // is painted by its superview under a turned painter, and the superview hands it the mouse events over
    // it, with their points turned back; conversions of points and rectangles follow the turn.
    CGFloat frameRotation() const { return frameRotation_; }
    void setFrameRotation(CGFloat degrees);
    // Whether this view or one above it is turned.
    bool isInTurnedSubtree() const;
    void setBoundsOrigin(const CGPoint& origin);
    void setBoundsSize(const CGSize& size);
    // The part of the bounds that the superviews do not clip away.
    CGRect visibleRect() const;

    NSView* superview() const { return static_cast<NSView*>(LayoutView::superview()); }
    // The nearest scroll view above this view, or null.
    NSScrollView* enclosingScrollView() const;
    std::vector<NSView*> subviews() const;
    // Takes ownership of `view`, which leaves its old superview first.
    void addSubview(NSView* view);
    // The same, placed directly below or above a sibling; without that sibling, below or above them all.
    void addSubview(NSView* view, NSWindowOrderingMode place, NSView* relativeTo);
    // Hands the view back to the caller; dropping the result destroys it.
    std::unique_ptr<NSView> removeFromSuperview();
    // The window of the topmost view, if it is a window's content view.
    NSWindow* window() const;

    // Conversions between this view's bounds and another view's; a null view means the window, whose
    // coordinates are y up from the content view's bottom left.
    CGPoint convertPointToView(const CGPoint& point, const NSView* view) const;
    CGPoint convertPointFromView(const CGPoint& point, const NSView* view) const;
    CGSize convertSizeToView(const CGSize& size, const NSView* view) const;
    CGSize convertSizeFromView(const CGSize& size, const NSView* view) const;
    CGRect convertRectToView(const CGRect& rect, const NSView* view) const;
    CGRect convertRectFromView(const CGRect& rect, const NSView* view) const;

    bool needsDisplay() const { return needsDisplay_; }
    virtual void setNeedsDisplay(bool needsDisplay);
    virtual void setNeedsDisplayInRect(const CGRect& rect);
    // Draws in bounds coordinates with a current NSGraphicsContext. Does nothing here.
    virtual void drawRect(const CGRect& dirtyRect);
    // While drawing, the rectangles of the paint event, in bounds coordinates; none otherwise.
    void getRectsBeingDrawn(const CGRect** rects, long* count) const;

    // Animates the changes made through it in the current animation context.
    NSViewAnimator animator() { return NSViewAnimator(*this); }

    // The key-view loop: the view that Tab moves to from this one, set by hand or by the window's
    // `recalculateKeyViewLoop`. The previous key view is the one whose next key view this is.
    NSView* nextKeyView() const { return nextKeyView_.data(); }
    void setNextKeyView(NSView* view);
    NSView* previousKeyView() const { return previousKeyView_.data(); }
    // Shown in its window, enabled, and accepting first responder.
    virtual bool canBecomeKeyView() const;
    // The first view along the loop after (before) this one that can become the key view; none without one.
    NSView* nextValidKeyView() const;
    NSView* previousValidKeyView() const;

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    CGFloat alphaValue() const { return alpha_; }
    void setAlphaValue(CGFloat alpha);
    const std::optional<std::string>& toolTip() const { return toolTip_; }
    void setToolTip(std::optional<std::string> toolTip);
    const std::optional<NSUserInterfaceItemIdentifier>& identifier() const { return identifier_; }
    void setIdentifier(std::optional<NSUserInterfaceItemIdentifier> identifier) { identifier_ = std::move(identifier); }
    // -1 for a plain view; subclasses answer their own.
    virtual long tag() const { return -1; }

    // The layer's background, border and corner radius are painted by the view.
    bool wantsLayer() const { return wantsLayer_; }
    void setWantsLayer(bool wantsLayer);
    // Made on first use once the view wants a layer; null otherwise.
    const std::shared_ptr<CALayer>& layer();

    bool postsFrameChangedNotifications() const { return postsFrameChanged_; }
    void setPostsFrameChangedNotifications(bool posts) { postsFrameChanged_ = posts; }
    bool postsBoundsChangedNotifications() const { return postsBoundsChanged_; }
    void setPostsBoundsChangedNotifications(bool posts) { postsBoundsChanged_ = posts; }

    // Null unless set; the effective appearance is the nearest one set on the view, its superviews, its
    // window or the application.
    const std::shared_ptr<NSAppearance>& appearance() const { return appearance_; }
    void setAppearance(std::shared_ptr<NSAppearance> appearance);
    std::shared_ptr<NSAppearance> effectiveAppearance() const;
    // Called, top down, on every view whose effective appearance changed.
    virtual void viewDidChangeEffectiveAppearance() {}

    // Tracking areas; the owners hear enter and exit as the mouse crosses their rectangles, and the owners of
    // areas with the mouse-moved option every move inside them.
    const std::vector<std::shared_ptr<NSTrackingArea>>& trackingAreas() const { return trackingAreas_; }
    void addTrackingArea(std::shared_ptr<NSTrackingArea> area);
    void removeTrackingArea(const std::shared_ptr<NSTrackingArea>& area);
    // Called when the view's size or window changes, to rebuild the areas. Does nothing here.
    virtual void updateTrackingAreas() {}

    // Cursor rectangles, in the bounds: the pointer over one, or over a subview inside one, shows its cursor;
    // the first rectangle added wins where they overlap. Once the view's size, bounds or window changed, the
    // next move of the pointer discards them and asks `resetCursorRects` for new ones.
    virtual void resetCursorRects() {}
    void addCursorRect(const CGRect& rect, std::shared_ptr<NSCursor> cursor);
    void discardCursorRects();

    // The view's recognizers hear its mouse events before the view does, and so do its superviews'.
    const std::vector<std::shared_ptr<NSGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    // A recognizer attached to another view leaves it first.
    void addGestureRecognizer(std::shared_ptr<NSGestureRecognizer> recognizer);
    void removeGestureRecognizer(const std::shared_ptr<NSGestureRecognizer>& recognizer);

    // Asked before a click makes a responder, this view or one inside it, the first responder; the default
    // answers what the superview answers, and true at the top.
    virtual bool validateProposedFirstResponder(NSResponder* responder, const NSEvent* event);

    // The context menu; `menuForEvent` answers it for a right click unless overridden. Without a menu the
    // click goes to the superview.
    const std::shared_ptr<NSMenu>& menu() const { return menu_; }
    void setMenu(std::shared_ptr<NSMenu> menu) { menu_ = std::move(menu); }
    virtual std::shared_ptr<NSMenu> menuForEvent(const NSEvent& event);
    // After a context menu of this view closed. Does nothing here.
    virtual void didCloseMenu(NSMenu& menu, const NSEvent* event);

    // A bitmap to cache the drawing of a rectangle of the bounds in, at the backing scale; then the
    // drawing of the rectangle (the view and its subviews) into it.
    std::shared_ptr<NSBitmapImageRep> bitmapImageRepForCachingDisplayInRect(const CGRect& rect) const;
    void cacheDisplayInRect(const CGRect& rect, NSBitmapImageRep& bitmap);

    // A widget position (y down) in this view's bounds, and a point of the bounds as a widget position.
    CGPoint pointFromWidget(QPointF position) const;
    QPointF widgetPointFromPoint(const CGPoint& point) const;

    // Applies the autoresizing mask at once after the superview's size changed from `oldSize`: the flexible
    // parts of each axis (margins and size) share the change in proportion to their lengths.
    void resizeWithOldSuperviewSize(const CGSize& oldSize);
    // Called by `setFrameSize` while `autoresizesSubviews` is on (the default): every subview that translates
    // its mask follows at once, before any layout pass, so that a view sized before its first pass has its
    // subviews in place when the engine takes their frames in.
    virtual void resizeSubviewsWithOldSize(const CGSize& oldSize);
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }

    // Runs `LayoutView::layout`, then tells the view's controller.
    void layout() override;
    // After the view joined or left a superview, through each of its superviews; the window may be none, or the
    // same as before.
    virtual void viewDidMoveToWindow() {}
    // After the view joined or left a superview.
    virtual void viewDidMoveToSuperview() {}

    // The widget rectangle (y down, in the superview's widget) that a frame maps to.
    QRect widgetGeometryForFrame(const CGRect& frame) const;

    // Reorders the subviews by the comparator, which is given the context; views it finds the same keep
    // their order. Later subviews are drawn over earlier ones and take the mouse where they overlap.
    using SubviewComparator = NSComparisonResult (*)(NSView* first, NSView* second, void* context);
    void sortSubviewsUsingFunction(SubviewComparator compare, void* context);

    // Points and device pixels of the window's screen (the main screen's outside a window).
    CGSize convertSizeToBacking(const CGSize& size) const;
    CGSize convertSizeFromBacking(const CGSize& size) const;

    // Empty unless set.
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string identifier);

    // Scales the bounds so that one unit of the bounds spans `size` of the current units; the frame stays.
    void scaleUnitSquareToSize(const CGSize& size);

    // Responsive scrolling: a clip view asks a compatible document view to prepare a rectangle around the
    // visible one. The default stores the rectangle as the prepared one.
    virtual bool isCompatibleWithResponsiveScrolling() const { return false; }
    const CGRect& preparedContentRect() const { return preparedContentRect_; }
    void setPreparedContentRect(const CGRect& rect) { preparedContentRect_ = rect; }
    virtual void prepareContentInRect(const CGRect& rect) { preparedContentRect_ = rect; }

    // A view that is a text input client (NSTextInputClient) makes its context on first use and keeps it;
    // other views have none. Input-method events and queries that reach the widget go to the context.
    virtual NSTextInputContext* inputContext();

    // Drag and drop as a destination: a view registered for dragged types hears the drags over it whose
    // pasteboard holds one of them. A drag goes to the frontmost, deepest such view under the pointer, also one
    // beneath views laid over it. Registering adds to the types.
    void registerForDraggedTypes(const std::vector<NSPasteboardType>& types);
    void unregisterDraggedTypes();
    std::vector<NSPasteboardType> registeredDraggedTypes() const;
    // The operation a drop would do; none here.
    virtual NSDragOperation draggingEntered(NSDraggingInfo& sender);
    // As the pointer moves, and periodically while the view wants that; answers the last answer here.
    virtual NSDragOperation draggingUpdated(NSDraggingInfo& sender);
    // The drag left the view, or was dropped while the last answer was none. The sender is null when the
    // drag is already gone.
    virtual void draggingExited(NSDraggingInfo* sender);
    // At a drop after an answer other than none: whether to go on (true here), whether the drop was done
    // (false here), and after a drop that was done. The drag ends with the last answer when it was done.
    virtual bool prepareForDragOperation(NSDraggingInfo& sender);
    virtual bool performDragOperation(NSDraggingInfo& sender);
    virtual void concludeDragOperation(NSDraggingInfo* sender);
    // After every drop on the view, done or not.
    virtual void draggingEnded(NSDraggingInfo& sender);
    // True here.
    virtual bool wantsPeriodicDraggingUpdates() const;

    // Drag and drop as a source: begins a drag of the items, whose frames are in this view's coordinates,
    // from a mouse event. The drag starts once the event has been handled; null while another one is under
    // way.
    NSDraggingSession* beginDraggingSession(std::vector<NSDraggingItem> items, const NSEvent& event,
                                            NSDraggingSource& source);

    // Drawing outside drawRect: between the two calls the current context draws, in bounds coordinates,
    // into an image that the view shows over its own drawing until it is next marked for display.
    void lockFocus();
    void unlockFocus();

    // For the window whose content view this is: the window it shows in (null once it no longer does), and the
    // steps the window takes the view through.
    void setContentWindow(Badge<NSWindow>, NSWindow* window) { window_ = window; }
    void placeWidget(Badge<NSWindow>) { placeWidget(); }
    void updateNextResponder(Badge<NSWindow>) { updateNextResponder(); }
    void noteWindowChange(Badge<NSWindow>) { noteWindowChange(); }
    void refreshEffectiveAppearance(Badge<NSWindow>) { refreshEffectiveAppearance(); }
    // For the controller whose view this is (null once it no longer is): the next responder follows it.
    void setController(Badge<NSViewController>, NSViewController* controller)
    {
        controller_ = controller;
        updateNextResponder();
    }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Tab and Shift-Tab go to `keyDown` as other keys do; the window moves along the key views when no view
    // takes them.
    bool focusNextPrevChild(bool next) override;
    // For a view around a Qt widget: offers the widget's mouse event to the recognizers and tracking areas as
    // the view's own would be; the widget goes on to handle it.
    void offerWidgetMouseEvent(const QWidget& widget, const QMouseEvent& event);
    // After a subview's frame changed. Does nothing here.
    virtual void subviewFrameDidChange(NSView&) {}
    // After a subview was hidden or shown. Does nothing here.
    virtual void subviewHiddenDidChange(NSView&) {}
    // After a view joined the subviews, and before one leaves them. Do nothing here.
    virtual void didAddSubview(NSView*) {}
    virtual void willRemoveSubview(NSView*) {}

private:
    // Adds the view at an index of the subviews, with its widget in the same place of the drawing order.
    void insertSubview(NSView* view, std::size_t index);
    // Places this view's widget from its frame.
    void placeWidget();
    void placeSubviews();
    // Point conversions to and from the window's coordinates.
    CGPoint toWindow(CGPoint point) const;
    CGPoint fromWindow(CGPoint point) const;
    CGPoint scale() const;
    void postChange(const NSNotificationName& name, bool posts);
    // Posts the frame-changed notification now, or once at the end of the `setFrame` that is running.
    void frameDidChange();
    void noteWindowChange();
    // Tells the views of this subtree whose effective appearance differs from the last one they were told.
    void refreshEffectiveAppearance();
    // Sends enter and exit to the owners of the areas whose containment of `point` changed, and a move of a
    // mouse-moved event to the owners of mouse-moved areas that hold it; no point means the mouse left the
    // view. Answers whether this view heard the move as such an owner.
    bool trackMouse(std::optional<CGPoint> point, const NSEvent& event);
    // In a window, tells the areas of every shown view of the window where the pointer is (a point in this
    // view), whichever view is under it, and shows the cursor of the cursor rectangles there; no point means
    // it left the window. Answers whether this view heard the move as an area's owner.
    bool trackPointer(std::optional<CGPoint> point, const NSEvent& event);
    // Rebuilds the cursor rectangles when they are out of date, then shows the cursor of the first one
    // holding the point, if any, over this view.
    void showCursorOfRects(std::optional<CGPoint> point);
    void updateNextResponder();
    // Hands a mouse event to the recognizers of this view and its superviews; answers whether one of them
    // holds it back from the view.
    bool offerToGestureRecognizers(const NSEvent& event, bool mayHold = true);
    // A turned view is no widget of its own on screen: its superview paints it.
    bool isPaintedBySuperview() const;
    void updateWidgetVisibility();
    // Repaints the superviews that paint the turned views this view is in.
    void updateTurnedHosts();
    // From a subview's widget (y down) to this view's widget, through the subview's turn.
    QTransform widgetTransformOfSubview(const NSView& subview) const;
    void paintTurnedSubviews(QPainter& painter);
    // Hands a mouse event over a turned subview to the widget under it there; the press picks the widget,
    // and the moves and the release of that press follow it.
    bool forwardToTurnedSubview(QMouseEvent& event);
    // The widget rectangle (y down) of a rectangle in the bounds.
    QRectF widgetRectForBoundsRect(const CGRect& rect) const;
    // From the widget's pixels (y down) to the bounds.
    void transformToBounds(QPainter& painter) const;

    CGRect frame_;
    CGFloat frameRotation_ = 0;
    QPointer<NSView> nextKeyView_;
    QPointer<NSView> previousKeyView_;
    QPointer<NSView> mouseTurnedSubview_;
    QPointer<QWidget> mouseTarget_;
    CGPoint boundsOrigin_;
    CGSize boundsSize_;
    NSWindow* window_ = nullptr;  // only on a window's content view
    bool needsDisplay_ = false;
    std::vector<CGRect> rectsBeingDrawn_;
    bool hidden_ = false;
    CGFloat alpha_ = 1;
    std::optional<std::string> toolTip_;
    std::optional<NSUserInterfaceItemIdentifier> identifier_;
    bool wantsLayer_ = false;
    std::shared_ptr<CALayer> layer_;
    std::shared_ptr<NSAppearance> appearance_;
    std::shared_ptr<NSAppearance> notifiedAppearance_;
    std::vector<std::shared_ptr<NSTrackingArea>> trackingAreas_;
    struct CursorRect {
        CGRect rect;
        std::shared_ptr<NSCursor> cursor;
    };
    std::vector<CursorRect> cursorRects_;
    bool cursorRectsValid_ = false;
    // Whether the widget's cursor is that of a cursor rectangle.
    bool showsRectCursor_ = false;
    std::vector<std::shared_ptr<NSGestureRecognizer>> recognizers_;
    std::shared_ptr<NSMenu> menu_;
    NSViewController* controller_ = nullptr;
    bool postsFrameChanged_ = true;
    bool postsBoundsChanged_ = true;
    bool settingFrame_ = false;
    bool autoresizesSubviews_ = true;
    bool frameChangePending_ = false;
    CGRect preparedContentRect_;
    std::string accessibilityIdentifier_;
    struct FocusDrawing;
    std::unique_ptr<FocusDrawing> focus_;
    // What the last focus lock drew, shown over the view's drawing.
    std::unique_ptr<QImage> focusImage_;
    std::unique_ptr<NSTextInputContext> inputContext_;
    // The registered types and the drag over the view; made on registering.
    struct DragDestination;
    std::shared_ptr<DragDestination> dragDestination_;
    // Calls the view's handler of a drag event, past Qt's routing of drag events.
    static void deliverDragEvent(NSView& view, QEvent& event);
    // A drag that came to a view it is not for: to the destination under the pointer, which takes the enter
    // when it is new, then the move unless the event is the enter (the move follows it); the event takes the
    // destination's answer.
    static void routeDrag(NSView& router, QDragMoveEvent& event, bool entering = false);
    static void leaveDragRoute();
};
