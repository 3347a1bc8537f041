// The geometry members of NSView: frame and bounds, turned frames, and converting points, sizes and
// rectangles between views, the window and the view's widget.

#include "AppKitQt/NSView_p.h"

#include "AppKit/Layout/Autoresizing.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/NSNotificationCenter.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Widget coordinates are ints: edges are kept within Qt's largest widget size (NaN counts as 0), so that huge
// frames, up to the largest finite double, give a widget of Qt's largest size and never overflow.
int widgetCoordinate(CGFloat value)
{
    constexpr CGFloat limit = QWIDGETSIZE_MAX;
    return std::isnan(value) ? 0 : int(std::lround(std::clamp(value, -limit, limit)));
}

// The cosine and sine of an angle in degrees, exact at quarter turns.
std::pair<CGFloat, CGFloat> cosineAndSine(CGFloat degrees)
{
    // The remainder of an infinite or NaN angle is NaN, which the next line turns into no turn at
    // all: cosine 1, sine 0.
    CGFloat angle = std::fmod(degrees, CGFloat(360));
    if (!std::isfinite(angle)) return {1, 0};
    CGFloat quarters = angle / 90;
    if (quarters == std::round(quarters)) {
        static constexpr CGFloat cosines[4] = {1, 0, -1, 0}, sines[4] = {0, 1, 0, -1};
        // The remainder keeps the sign of the angle, so a negative quarter is brought into 0 to 3
        // before it indexes the tables: -90 degrees gives -1, then 3, hence cosine 0 and sine -1.
        int quarter = (int(std::lround(quarters)) % 4 + 4) % 4;
        return {cosines[quarter], sines[quarter]};
    }
    CGFloat radians = angle * M_PI / 180;
    return {std::cos(radians), std::sin(radians)};
}

// A point turned counter-clockwise (in y-up terms) about a centre.
CGPoint turnedPoint(CGPoint point, CGPoint centre, CGFloat degrees)
{
    auto [c, s] = cosineAndSine(degrees);
    CGFloat dx = point.x - centre.x, dy = point.y - centre.y;
    return {centre.x + c * dx - s * dy, centre.y + s * dx + c * dy};
}

// Whole turns such as 360 or -720 count as unturned, and so do infinite and NaN angles, in step
// with cosineAndSine. Such views keep their own widget.
bool isTurned(CGFloat degrees)
{
    CGFloat angle = std::fmod(degrees, CGFloat(360));
    return std::isfinite(angle) && angle != 0;
}

} // namespace

namespace ns_view_detail {

QRect roundedRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    // The edges are rounded, not the size, so that adjoining frames share an edge without gap or
    // overlap: 0 to 10.5 and 10.5 to 21 become 0 to 11 and 11 to 21, though both are 10.5 long.
    int left = widgetCoordinate(x), top = widgetCoordinate(y);
    int right = widgetCoordinate(x + width), bottom = widgetCoordinate(y + height);
    // A hairline that would round to nothing keeps the whole point its middle lies in.
    if (right == left && width > 0) right = (left = widgetCoordinate(std::floor(x + width / 2))) + 1;
    // For y 3.6 and height 0.2 both edges round to 4. The middle, 3.7, lies in the point from 3 to
    // 4, so top becomes 3 and bottom 4.
    if (bottom == top && height > 0) bottom = (top = widgetCoordinate(std::floor(y + height / 2))) + 1;
    // Each edge is within the limit, but two edges on opposite sides of 0 can lie up to twice the
    // limit apart, so the lengths are capped as well.
    return QRect(left, top, std::min(right - left, QWIDGETSIZE_MAX), std::min(bottom - top, QWIDGETSIZE_MAX));
}

} // namespace ns_view_detail

using ns_view_detail::roundedRect;

// Applies the origin and the size through their own setters, which do the placing and the resizing
// of subviews. While settingFrame_ is set, frameDidChange only marks the notification as pending,
// so a change of both posts it once, after both are in place.
void NSView::setFrame(const CGRect& frame)
{
    CGRect rect = frame.standardized();
    if (rect == frame_) return;
    bool outer = !settingFrame_;
    settingFrame_ = true;
    if (!(rect.origin == frame_.origin)) setFrameOrigin(rect.origin);
    if (!(rect.size == frame_.size)) setFrameSize(rect.size);
    // A setFrame made from within another leaves the flag and the pending notification to the
    // outermost call.
    if (!outer) return;
    settingFrame_ = false;
    if (frameChangePending_) {
        // Cleared before posting, so that an observer that sets the frame again starts from a
        // clean state and gets its own notification.
        frameChangePending_ = false;
        postChange(NSViewFrameDidChangeNotification, postsFrameChanged_);
    }
}

void NSView::setFrameOrigin(const CGPoint& origin)
{
    if (origin == frame_.origin) return;
    frame_.origin = origin;
    // The subviews need no placing here: their widgets are positioned relative to this one and
    // move with it.
    placeWidget();
    updateTurnedHosts();
    frameDidChange();
}

void NSView::resizeWithOldSuperviewSize(const CGSize& oldSize)
{
    NSView* parent = superview();
    unsigned mask = autoresizingMask();
    if (!parent || !translatesAutoresizingMaskIntoConstraints() || mask == AutoresizingMask::none) return;
    // This is already the new size, as setFrameSize stores it before it calls
    // resizeSubviewsWithOldSize. The frame of this view is still the one that belongs to oldSize.
    CGSize size = parent->frame().size;
    // The minimum y margin is the bottom one unless the superview is flipped; either way it is the origin's.
    AutoresizedAxis horizontal = autoresizedHorizontalAxis(frame_, oldSize, mask);
    // Each axis is worked out from the current frame and the superview's old size, then read at
    // the new size for the margin and the length.
    AutoresizedAxis vertical = autoresizedVerticalAxis(frame_, oldSize, mask);
    CGFloat x = horizontal.margin.at(size.width), width = horizontal.length.at(size.width);
    CGFloat y = vertical.margin.at(size.height), height = vertical.length.at(size.height);
    setFrame(CGRect(x, y, width, height));
}

void NSView::resizeSubviewsWithOldSize(const CGSize& oldSize)
{
    for (NSView* subview : subviews()) subview->resizeWithOldSuperviewSize(oldSize);
}

void NSView::setFrameSize(const CGSize& newSize)
{
    // A negative size is cut to 0 here, whereas setFrame standardizes its rectangle first: there a
    // width of -4 at x 10 becomes a width of 4 at x 6.
    CGSize size{std::max<CGFloat>(newSize.width, 0), std::max<CGFloat>(newSize.height, 0)};
    if (size == frame_.size) return;
    CGSize oldSize = frame_.size;
    frame_.size = size;
    // Keeps the bounds' scale; an unscaled view's bounds follow its frame.
    boundsSize_.width = oldSize.width != 0 ? boundsSize_.width * size.width / oldSize.width : size.width;
    // With a frame 100 high and bounds 50 high, growing to 200 makes the bounds 100 high, so the
    // scale stays 2. From a height of 0 there is no ratio to keep, and the bounds take the new
    // height, a scale of 1.
    boundsSize_.height = oldSize.height != 0 ? boundsSize_.height * size.height / oldSize.height : size.height;
    setNeedsLayout(true);
    placeWidget();
    if (autoresizesSubviews_) resizeSubviewsWithOldSize(oldSize);
    // Needed even for subviews whose frames stay as they are: in an unflipped view 100 high, a
    // subview at y 10 and 20 high has its widget at 70 from the top, and at 120 once the view is
    // 150 high. It must follow the bounds update, since placing uses the scale.
    placeSubviews();
    updateTrackingAreas();
    cursorRectsValid_ = false;
    // The layer's sublayers follow its size by their autoresizing masks.
    if (layer_) layer_->setBounds(CGRect(layer_->bounds().origin, size));
    updateTurnedHosts();
    frameDidChange();
}

void NSView::setFrameRotation(CGFloat degrees)
{
    if (degrees == frameRotation_) return;
    frameRotation_ = degrees;
    updateWidgetVisibility();
    // The superview is repainted whatever the new angle. When the angle returns to 0,
    // isPaintedBySuperview is already false, so updateTurnedHosts would pass over this superview
    // and the old turned picture would stay.
    if (NSView* parent = superview()) parent->update();
    updateTurnedHosts();
}

// A QWidget cannot be rotated in its parent, so a turned view's own widget is hidden and the
// superview draws it in paintTurnedSubviews. A view without a superview has nobody to draw it and
// keeps its widget.
bool NSView::isPaintedBySuperview() const { return superview() && isTurned(frameRotation_); }

bool NSView::isInTurnedSubtree() const
{
    for (const NSView* view = this; view; view = view->superview())
        if (view->isPaintedBySuperview()) return true;
    return false;
}

// Two reasons to hide meet here, so changes of either hidden_ or the rotation must come through
// this method, or showing a turned view would bring its unturned widget back.
void NSView::updateWidgetVisibility() { QWidget::setVisible(!hidden_ && !isPaintedBySuperview()); }

void NSView::updateTurnedHosts()
{
    // The walk goes on past the first turned view, because with one turned view inside another
    // each superview that paints one holds a picture that is out of date.
    for (const NSView* view = this; view; view = view->superview())
        if (view->isPaintedBySuperview()) view->superview()->update();
}

QTransform NSView::widgetTransformOfSubview(const NSView& subview) const
{
    const CGRect& f = subview.frame_;
    // The subview's widget to its frame in this view's bounds, then the turn about the frame's origin.
    QTransform toBounds = isFlipped() ? QTransform(1, 0, 0, 1, f.origin.x, f.origin.y)
                                      : QTransform(1, 0, 0, -1, f.origin.x, f.origin.y + f.size.height);
    auto [c, s] = cosineAndSine(subview.frameRotation_);
    CGFloat ox = f.origin.x, oy = f.origin.y;
    // The same turn as turnedPoint, written as a matrix. The last two terms are the shift that
    // leaves the frame's origin where it is.
    QTransform turn(c, s, -s, c, ox - c * ox + s * oy, oy - s * ox - c * oy);
    CGPoint k = scale();
    QTransform toWidget = isFlipped()
                              ? QTransform(k.x, 0, 0, k.y, -boundsOrigin_.x * k.x, -boundsOrigin_.y * k.y)
                              : QTransform(k.x, 0, 0, -k.y, -boundsOrigin_.x * k.x,
                                           frame_.size.height + boundsOrigin_.y * k.y);
    // QTransform applies the left factor first. In an unflipped, unscaled view 100 high, the
    // bottom left (0, 40) of a subview with frame (10, 20, 30, 40) goes to (10, 20), is left there
    // by the turn, and lands on widget point (10, 80).
    return toBounds * turn * toWidget;
}

void NSView::paintTurnedSubviews(QPainter& painter)
{
    // Subviews are drawn from first to last, so later ones cover earlier ones.
    // forwardToTurnedSubview searches the other way round to hit the topmost.
    for (NSView* subview : subviews()) {
        if (!subview->isPaintedBySuperview() || subview->hidden_) continue;
        painter.save();
        // Combined with the painter's present transform instead of replacing it, which lets a
        // turned view inside another turned view add its turn to the outer one.
        painter.setTransform(widgetTransformOfSubview(*subview), true);
        subview->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.restore();
    }
}

bool NSView::forwardToTurnedSubview(QMouseEvent& event)
{
    bool press = event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
    // True when the pressed button is the only one down. Just this first press picks a target;
    // further presses, moves and releases go to the same one, even outside the subview, until the
    // last button is up.
    if (press && event.buttons() == event.button()) {
        mouseTurnedSubview_ = nullptr;
        mouseTarget_ = nullptr;
        std::vector<NSView*> views = subviews();
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            NSView* subview = *it;
            if (!subview->isPaintedBySuperview() || subview->hidden_) continue;
            // The inverse of the transform used for painting, so a click is tested against what is
            // drawn, not against the unturned frame.
            QPointF local = widgetTransformOfSubview(*subview).inverted().map(event.position());
            if (!QRectF(QPointF(), QSizeF(subview->width(), subview->height())).contains(local)) continue;
            QWidget* hit = subview->childAt(local.toPoint());
            mouseTurnedSubview_ = subview;
            mouseTarget_ = hit ? hit : subview;
            break;
        }
    }
    // False tells the caller that the event was not taken by a turned subview.
    if (!mouseTurnedSubview_ || !mouseTarget_) return false;
    QPointF inSubview = widgetTransformOfSubview(*mouseTurnedSubview_).inverted().map(event.position());
    // Kept in a local because the members are cleared below, before the event is sent.
    QWidget* target = mouseTarget_;
    QPointF local = target == mouseTurnedSubview_ ? inSubview : target->mapFrom(mouseTurnedSubview_, inSubview);
    QMouseEvent forwarded(event.type(), local, event.globalPosition(), event.button(), event.buttons(),
                          event.modifiers(), event.pointingDevice());
    if (event.type() == QEvent::MouseButtonRelease && event.buttons() == Qt::NoButton) {
        mouseTurnedSubview_ = nullptr;
        mouseTarget_ = nullptr;
    }
    QCoreApplication::sendEvent(target, &forwarded);
    event.accept();
    return true;
}

void NSView::frameDidChange()
{
    // The superview hears of each step at once, even within setFrame; only the notification waits
    // for the end.
    if (NSView* parent = superview()) parent->subviewFrameDidChange(*this);
    if (settingFrame_) frameChangePending_ = true;
    else postChange(NSViewFrameDidChangeNotification, postsFrameChanged_);
}

void NSView::setBoundsOrigin(const CGPoint& origin)
{
    if (origin == boundsOrigin_) return;
    boundsOrigin_ = origin;
    // Moving the bounds origin shifts the subviews' widgets while their frames stay the same, so
    // no frame notification comes from them.
    placeSubviews();
    update();
    postChange(NSViewBoundsDidChangeNotification, postsBoundsChanged_);
}

void NSView::setBoundsSize(const CGSize& size)
{
    if (size == boundsSize_) return;
    boundsSize_ = size;
    cursorRectsValid_ = false;
    placeSubviews();
    update();
    postChange(NSViewBoundsDidChangeNotification, postsBoundsChanged_);
}

void NSView::scaleUnitSquareToSize(const CGSize& size)
{
    if (size.width == 0 || size.height == 0) return;
    // The origin is divided too, so the point at coordinate 0 stays put on the widget: with origin
    // 10, scale 1 and a factor of 2, it lies at (0 - 10) * 1 before and (0 - 5) * 2 after, both
    // -10.
    CGPoint origin{boundsOrigin_.x / size.width, boundsOrigin_.y / size.height};
    CGSize scaled{boundsSize_.width / size.width, boundsSize_.height / size.height};
    if (origin == boundsOrigin_ && scaled == boundsSize_) return;
    // Both are stored directly, since going through the two setters would post the bounds
    // notification twice.
    boundsOrigin_ = origin;
    boundsSize_ = scaled;
    placeSubviews();
    update();
    postChange(NSViewBoundsDidChangeNotification, postsBoundsChanged_);
}

namespace {

// A map that scales and moves each axis on its own, as a view's coordinates are to its superview's while no view
// between them is turned.
struct AxisMap {
    CGFloat scaleX = 1, moveX = 0, scaleY = 1, moveY = 0;

    CGPoint operator()(CGPoint p) const { return {p.x * scaleX + moveX, p.y * scaleY + moveY}; }
    CGRect operator()(const CGRect& rect) const
    {
        const CGRect r = rect.standardized();
        const CGPoint a = (*this)(r.origin), b = (*this)(CGPoint{r.maxX(), r.maxY()});
        // A negative scale, as between a flipped and an unflipped view, swaps the corners, hence
        // the minimum and the absolute differences.
        return CGRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    // This map applied after `first`.
    AxisMap after(const AxisMap& first) const
    {
        // If first is 2x + 3 and this is 5x + 1, the result is 10x + 16.
        return {scaleX * first.scaleX, scaleX * first.moveX + moveX, scaleY * first.scaleY, scaleY * first.moveY + moveY};
    }
};

}  // namespace

// Cuts the bounds by those of each superview in turn, all in this view's coordinates. Without a
// turn on the way a cheap per-axis map is enough; with one, each superview's bounds go through the
// full conversion.
CGRect NSView::visibleRect() const
{
    CGRect visible = bounds();
    bool turned = false;
    for (const NSView* view = this; view->superview() && !turned; view = view->superview())
        turned = isTurned(view->frameRotation_);
    if (turned) {
        for (const NSView* view = this; view->superview(); view = view->superview()) {
            NSView* parent = view->superview();
            // Turned bounds come back as the upright box around them, so the result can be larger
            // than the area really in view.
            visible = visible.intersection(convertRectFromView(parent->bounds(), parent));
            if (visible.isNull()) return CGRect::zero();
        }
        return visible;
    }
    // Each superview's bounds in this view's coordinates: the map from a superview's coordinates grows by one view
    // at each step, where converting each through the window would go over the whole chain again.
    AxisMap toThis;
    for (const NSView* view = this; NSView* parent = view->superview(); view = parent) {
        // The step fromWindow takes from the superview's coordinates to the view's.
        const CGPoint s = view->scale();
        const CGRect& frame = view->frame_;
        const bool same = view->isFlipped() == parent->isFlipped();
        // When the flips differ, y runs the other way and is measured from the frame's far edge:
        // for an unscaled flipped view at y 20 and 40 high in an unflipped superview, 60 maps to 0
        // and 20 to 40.
        const AxisMap step{1 / s.x, view->boundsOrigin_.x - frame.origin.x / s.x, same ? 1 / s.y : -1 / s.y,
                           same ? view->boundsOrigin_.y - frame.origin.y / s.y
                                : (frame.origin.y + frame.size.height) / s.y + view->boundsOrigin_.y};
        // The step runs first, from the superview to the view, and the map gathered so far then
        // goes from that view down to this one.
        toThis = toThis.after(step);
        visible = visible.intersection(toThis(parent->bounds()));
        if (visible.isNull()) return CGRect::zero();
    }
    return visible;
}

void NSView::postChange(const NSNotificationName& name, bool posts)
{
    if (posts) NSNotificationCenter::defaultCenter()->postNotificationName(name, this);
}

CGPoint NSView::scale() const
{
    // Widget points per unit of bounds: a frame 200 wide with bounds 100 wide gives 2. Bounds of
    // length 0 count as unscaled, which avoids a division by 0.
    return {boundsSize_.width != 0 ? frame_.size.width / boundsSize_.width : 1,
            boundsSize_.height != 0 ? frame_.size.height / boundsSize_.height : 1};
}

QRect NSView::widgetGeometryForFrame(const CGRect& frame) const
{
    CGPoint s = scale();
    // The edge nearest the top of the screen, as widget y runs downwards. In an unflipped,
    // unscaled view 100 high, a frame at y 10 and 20 high has its top at 30 and its widget at 70.
    CGFloat top = isFlipped() ? frame.origin.y : frame.origin.y + frame.size.height;
    CGFloat x = (frame.origin.x - boundsOrigin_.x) * s.x;
    CGFloat y = isFlipped() ? (top - boundsOrigin_.y) * s.y : frame_.size.height - (top - boundsOrigin_.y) * s.y;
    return roundedRect(x, y, frame.size.width, frame.size.height);
}

void NSView::placeWidget()
{
    // Only a view with a superview is placed by its frame's origin. A window's root view sits at
    // the top of the content area, and a view with neither just takes its size.
    if (NSView* parent = superview())
        QWidget::setGeometry(parent->widgetGeometryForFrame(frame_));
    else if (window_)
        QWidget::setGeometry(roundedRect(0, window_->contentArea({}).top(), frame_.size.width, frame_.size.height));
    else
        QWidget::resize(roundedRect(0, 0, frame_.size.width, frame_.size.height).size());
}

void NSView::placeSubviews()
{
    for (NSView* subview : subviews()) subview->placeWidget();
}

CGPoint NSView::toWindow(CGPoint point) const
{
    CGPoint s = scale();
    CGFloat x = frame_.origin.x + (point.x - boundsOrigin_.x) * s.x;
    // The distance below this view's top edge, in the superview's units. It serves as a common
    // measure between the two views, whichever of them is flipped.
    CGFloat fromTop =
        isFlipped() ? (point.y - boundsOrigin_.y) * s.y : frame_.size.height - (point.y - boundsOrigin_.y) * s.y;
    NSView* parent = superview();
    bool parentFlipped = parent && parent->isFlipped();
    CGFloat y = parentFlipped ? frame_.origin.y + fromTop : frame_.origin.y + frame_.size.height - fromTop;
    // The turn comes last, about the frame's origin in the superview's coordinates; fromWindow
    // must therefore undo it first.
    CGPoint inParent = isTurned(frameRotation_) ? turnedPoint({x, y}, frame_.origin, frameRotation_) : CGPoint{x, y};
    return parent ? parent->toWindow(inParent) : inParent;
}

CGPoint NSView::fromWindow(CGPoint point) const
{
    NSView* parent = superview();
    // Undoes toWindow from the outside in: the superviews' steps, then this view's turn by the
    // opposite angle, then its frame and scale. A change to one of the two methods needs its
    // mirror in the other.
    CGPoint p = parent ? parent->fromWindow(point) : point;
    if (isTurned(frameRotation_)) p = turnedPoint(p, frame_.origin, -frameRotation_);
    bool parentFlipped = parent && parent->isFlipped();
    CGFloat fromTop = parentFlipped ? p.y - frame_.origin.y : frame_.origin.y + frame_.size.height - p.y;
    CGPoint s = scale();
    CGFloat x = (p.x - frame_.origin.x) / s.x + boundsOrigin_.x;
    CGFloat y = isFlipped() ? fromTop / s.y + boundsOrigin_.y : (frame_.size.height - fromTop) / s.y + boundsOrigin_.y;
    return {x, y};
}

CGPoint NSView::convertPointToView(const CGPoint& point, const NSView* view) const
{
    // A null view stands for the window's coordinates. The way through the topmost view gives a
    // meaningful result only if both views hang under the same one.
    CGPoint inWindow = toWindow(point);
    return view ? view->fromWindow(inWindow) : inWindow;
}

CGPoint NSView::convertPointFromView(const CGPoint& point, const NSView* view) const
{
    return fromWindow(view ? view->toWindow(point) : point);
}

namespace {

// The rectangle around the four converted corners; two opposite corners do without a turn.
template <class Convert>
CGRect convertedRect(const CGRect& rect, Convert convert)
{
    CGRect r = rect.standardized();
    CGPoint a = convert(r.origin), b = convert(CGPoint{r.maxX(), r.maxY()});
    CGPoint c = convert(CGPoint{r.minX(), r.maxY()}), d = convert(CGPoint{r.maxX(), r.minY()});
    // Under a turn the box grows: a square of side 10 turned by 45 degrees gives one of about
    // 14.1. Converting there and back therefore need not return the same rectangle.
    CGFloat minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
    CGFloat minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
    return CGRect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

CGRect NSView::convertRectToView(const CGRect& rect, const NSView* view) const
{
    return convertedRect(rect, [&](CGPoint p) { return convertPointToView(p, view); });
}

CGRect NSView::convertRectFromView(const CGRect& rect, const NSView* view) const
{
    return convertedRect(rect, [&](CGPoint p) { return convertPointFromView(p, view); });
}

CGSize NSView::convertSizeToView(const CGSize& size, const NSView* view) const
{
    CGRect r = convertRectToView(CGRect(CGPoint(), size), view);
    // The converted rectangle has lengths without sign, so the signs of the input are put back:
    // (-10, 5) at a scale of 2 gives (-20, 10), and a flip between the views does not negate the
    // height.
    return {std::copysign(r.size.width, size.width), std::copysign(r.size.height, size.height)};
}

CGSize NSView::convertSizeFromView(const CGSize& size, const NSView* view) const
{
    CGRect r = convertRectFromView(CGRect(CGPoint(), size), view);
    return {std::copysign(r.size.width, size.width), std::copysign(r.size.height, size.height)};
}

CGPoint NSView::pointFromWidget(QPointF position) const
{
    CGPoint s = scale();
    // Widget y is measured from the top, so an unflipped view takes it from its height: with
    // height 100 and scale 2, position 30 gives (100 - 30) / 2 = 35 above the bounds origin.
    CGFloat y = isFlipped() ? position.y() / s.y : (frame_.size.height - position.y()) / s.y;
    return {position.x() / s.x + boundsOrigin_.x, y + boundsOrigin_.y};
}

QPointF NSView::widgetPointFromPoint(const CGPoint& point) const
{
    // The reverse of pointFromWidget: 35 above the bounds origin at scale 2 gives 70, hence 100 -
    // 70 = 30 from the top. The result is left unrounded, unlike a widget's geometry.
    CGPoint s = scale();
    CGFloat y = (point.y - boundsOrigin_.y) * s.y;
    return {(point.x - boundsOrigin_.x) * s.x, isFlipped() ? y : frame_.size.height - y};
}
