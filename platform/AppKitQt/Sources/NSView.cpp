#include "AppKitQt/NSView.h"

#include "AppKit/Layout/Autoresizing.h"
#include "AppKit/NSImageRep.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSCursor.h"
#include "AppKitQt/NSGestureRecognizer.h"
#include "AppKitGui/QtLayerPainter.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSScreen.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSTextInputContext.h"
#include "AppKitQt/NSWindow.h"
#include "AppKitGui/QtConversions.h"
#include "Foundation/NSNotificationCenter.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// Widget coordinates are ints: edges are kept within Qt's largest widget size (NaN counts as 0), so that huge
// frames, up to the largest finite double, give a widget of Qt's largest size and never overflow.
int widgetCoordinate(CGFloat value)
{
    constexpr CGFloat limit = QWIDGETSIZE_MAX;
    return std::isnan(value) ? 0 : int(std::lround(std::clamp(value, -limit, limit)));
}

QRect roundedRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    int left = widgetCoordinate(x), top = widgetCoordinate(y);
    int right = widgetCoordinate(x + width), bottom = widgetCoordinate(y + height);
    // A hairline that would round to nothing keeps the whole point its middle lies in.
    if (right == left && width > 0) right = (left = widgetCoordinate(std::floor(x + width / 2))) + 1;
    if (bottom == top && height > 0) bottom = (top = widgetCoordinate(std::floor(y + height / 2))) + 1;
    return QRect(left, top, std::min(right - left, QWIDGETSIZE_MAX), std::min(bottom - top, QWIDGETSIZE_MAX));
}

// The cosine and sine of an angle in degrees, exact at quarter turns.
std::pair<CGFloat, CGFloat> cosineAndSine(CGFloat degrees)
{
    CGFloat angle = std::fmod(degrees, CGFloat(360));
    if (!std::isfinite(angle)) return {1, 0};
    CGFloat quarters = angle / 90;
    if (quarters == std::round(quarters)) {
        static constexpr CGFloat cosines[4] = {1, 0, -1, 0}, sines[4] = {0, 1, 0, -1};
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

bool isTurned(CGFloat degrees)
{
    CGFloat angle = std::fmod(degrees, CGFloat(360));
    return std::isfinite(angle) && angle != 0;
}

} // namespace

NSView::NSView(const CGRect& frame) : frame_(frame.standardized()), boundsSize_(frame_.size)
{
    placeWidget();
    // Every view hears the drags over it, to pass them to the destination beneath (see NSView+Dragging.cpp).
    setAcceptDrops(true);
}

NSView::~NSView()
{
    // The client it speaks to is gone already.
    inputContext_.reset();
    if (controller_) controller_->view_ = nullptr;
    for (const auto& recognizer : recognizers_) recognizer->view_ = nullptr;
    // Children go first, while this view's tree is still whole.
    for (NSView* subview : subviews()) delete subview;
}

std::vector<NSView*> NSView::subviews() const
{
    std::vector<NSView*> views;
    for (LayoutView* view : LayoutView::subviews()) views.push_back(static_cast<NSView*>(view));
    return views;
}

void NSView::addSubview(NSView* view)
{
    if (!view || view == this) return;
    insertSubview(view, LayoutView::subviews().size());
}

void NSView::addSubview(NSView* view, NSWindowOrderingMode place, NSView* relativeTo)
{
    if (!view || view == this) return;
    // The index among the other subviews, as the view leaves its place first.
    std::vector<NSView*> others = subviews();
    std::erase(others, view);
    auto sibling = std::find(others.begin(), others.end(), relativeTo);
    std::size_t index;
    if (sibling == others.end()) index = place == NSWindowOrderingMode::below ? 0 : others.size();
    else index = std::size_t(sibling - others.begin()) + (place == NSWindowOrderingMode::below ? 0 : 1);
    insertSubview(view, index);
}

void NSView::insertSubview(NSView* view, std::size_t index)
{
    attachSubview(view, index);
    view->QWidget::setParent(this);
    std::vector<NSView*> siblings = subviews();
    if (index + 1 < siblings.size()) view->QWidget::stackUnder(siblings[index + 1]);
    else view->QWidget::raise();
    view->placeWidget();
    view->updateWidgetVisibility();
    view->updateTurnedHosts();
    view->updateNextResponder();
    view->noteWindowChange();
    view->refreshEffectiveAppearance();
    view->viewDidMoveToSuperview();
    didAddSubview(view);
}

std::unique_ptr<NSView> NSView::removeFromSuperview()
{
    if (!superview()) return nullptr;
    superview()->willRemoveSubview(this);
    if (!superview()) return nullptr;
    updateTurnedHosts();
    detachFromSuperview();
    QWidget::setParent(nullptr);
    updateNextResponder();
    noteWindowChange();
    refreshEffectiveAppearance();
    viewDidMoveToSuperview();
    return std::unique_ptr<NSView>(this);
}

NSScrollView* NSView::enclosingScrollView() const
{
    for (NSView* view = superview(); view; view = view->superview())
        if (auto* scrollView = dynamic_cast<NSScrollView*>(view)) return scrollView;
    return nullptr;
}

NSWindow* NSView::window() const
{
    const NSView* view = this;
    while (view->superview()) view = view->superview();
    return view->window_;
}

void NSView::noteWindowChange()
{
    cursorRectsValid_ = false;
    updateTrackingAreas();
    viewDidMoveToWindow();
    for (NSView* subview : subviews()) subview->noteWindowChange();
}

void NSView::setAppearance(std::shared_ptr<NSAppearance> appearance)
{
    appearance_ = std::move(appearance);
    refreshEffectiveAppearance();
}

std::shared_ptr<NSAppearance> NSView::effectiveAppearance() const
{
    for (const NSView* view = this; view; view = view->superview()) {
        if (view->appearance_) return view->appearance_;
        if (view->window_) return view->window_->effectiveAppearance();
    }
    return NSApplication::shared().effectiveAppearance();
}

void NSView::refreshEffectiveAppearance()
{
    auto current = effectiveAppearance();
    if (current != notifiedAppearance_) {
        bool first = !notifiedAppearance_;
        notifiedAppearance_ = current;
        // A view learns its first appearance silently, as it is made under it.
        if (!first) {
            update();
            viewDidChangeEffectiveAppearance();
        }
    }
    for (NSView* subview : subviews()) subview->refreshEffectiveAppearance();
}

void NSView::setFrame(const CGRect& frame)
{
    CGRect rect = frame.standardized();
    if (rect == frame_) return;
    bool outer = !settingFrame_;
    settingFrame_ = true;
    if (!(rect.origin == frame_.origin)) setFrameOrigin(rect.origin);
    if (!(rect.size == frame_.size)) setFrameSize(rect.size);
    if (!outer) return;
    settingFrame_ = false;
    if (frameChangePending_) {
        frameChangePending_ = false;
        postChange(NSViewFrameDidChangeNotification, postsFrameChanged_);
    }
}

void NSView::setFrameOrigin(const CGPoint& origin)
{
    if (origin == frame_.origin) return;
    frame_.origin = origin;
    placeWidget();
    updateTurnedHosts();
    frameDidChange();
}

void NSView::resizeWithOldSuperviewSize(const CGSize& oldSize)
{
    NSView* parent = superview();
    unsigned mask = autoresizingMask();
    if (!parent || !translatesAutoresizingMaskIntoConstraints() || mask == AutoresizingMask::none) return;
    CGSize size = parent->frame().size;
    // The minimum y margin is the bottom one unless the superview is flipped; either way it is the origin's.
    AutoresizedAxis horizontal = autoresizedHorizontalAxis(frame_, oldSize, mask);
    AutoresizedAxis vertical = autoresizedVerticalAxis(frame_, oldSize, mask);
    CGFloat x = horizontal.margin.at(size.width), width = horizontal.length.at(size.width);
    CGFloat y = vertical.margin.at(size.height), height = vertical.length.at(size.height);
    setFrame(CGRect(x, y, width, height));
}

void NSView::setNextKeyView(NSView* view)
{
    if (nextKeyView_ == view) return;
    if (nextKeyView_ && nextKeyView_->previousKeyView_ == this) nextKeyView_->previousKeyView_ = nullptr;
    nextKeyView_ = view;
    if (view) view->previousKeyView_ = this;
}

bool NSView::canBecomeKeyView() const
{
    NSWindow* window = this->window();
    if (!window || !acceptsFirstResponder() || !isEnabled()) return false;
    return isVisibleTo(window->qtWidget());
}

namespace {

// Along the loop from `start`, each view once: a loop set by hand may close without coming back to `start`.
NSView* validKeyView(const NSView* start, NSView* (NSView::*step)() const)
{
    std::unordered_set<const NSView*> seen{start};
    for (NSView* view = (start->*step)(); view && seen.insert(view).second; view = (view->*step)())
        if (view->canBecomeKeyView()) return view;
    return nullptr;
}

}  // namespace

NSView* NSView::nextValidKeyView() const { return validKeyView(this, &NSView::nextKeyView); }

NSView* NSView::previousValidKeyView() const { return validKeyView(this, &NSView::previousKeyView); }

void NSView::resizeSubviewsWithOldSize(const CGSize& oldSize)
{
    for (NSView* subview : subviews()) subview->resizeWithOldSuperviewSize(oldSize);
}

void NSView::setFrameSize(const CGSize& newSize)
{
    CGSize size{std::max<CGFloat>(newSize.width, 0), std::max<CGFloat>(newSize.height, 0)};
    if (size == frame_.size) return;
    CGSize oldSize = frame_.size;
    frame_.size = size;
    // Keeps the bounds' scale; an unscaled view's bounds follow its frame.
    boundsSize_.width = oldSize.width != 0 ? boundsSize_.width * size.width / oldSize.width : size.width;
    boundsSize_.height = oldSize.height != 0 ? boundsSize_.height * size.height / oldSize.height : size.height;
    setNeedsLayout(true);
    placeWidget();
    if (autoresizesSubviews_) resizeSubviewsWithOldSize(oldSize);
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
    if (NSView* parent = superview()) parent->update();
    updateTurnedHosts();
}

bool NSView::isPaintedBySuperview() const { return superview() && isTurned(frameRotation_); }

bool NSView::isInTurnedSubtree() const
{
    for (const NSView* view = this; view; view = view->superview())
        if (view->isPaintedBySuperview()) return true;
    return false;
}

void NSView::updateWidgetVisibility() { QWidget::setVisible(!hidden_ && !isPaintedBySuperview()); }

void NSView::updateTurnedHosts()
{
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
    QTransform turn(c, s, -s, c, ox - c * ox + s * oy, oy - s * ox - c * oy);
    CGPoint k = scale();
    QTransform toWidget = isFlipped()
                              ? QTransform(k.x, 0, 0, k.y, -boundsOrigin_.x * k.x, -boundsOrigin_.y * k.y)
                              : QTransform(k.x, 0, 0, -k.y, -boundsOrigin_.x * k.x,
                                           frame_.size.height + boundsOrigin_.y * k.y);
    return toBounds * turn * toWidget;
}

void NSView::paintTurnedSubviews(QPainter& painter)
{
    for (NSView* subview : subviews()) {
        if (!subview->isPaintedBySuperview() || subview->hidden_) continue;
        painter.save();
        painter.setTransform(widgetTransformOfSubview(*subview), true);
        subview->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.restore();
    }
}

bool NSView::forwardToTurnedSubview(QMouseEvent& event)
{
    bool press = event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
    if (press && event.buttons() == event.button()) {
        mouseTurnedSubview_ = nullptr;
        mouseTarget_ = nullptr;
        std::vector<NSView*> views = subviews();
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            NSView* subview = *it;
            if (!subview->isPaintedBySuperview() || subview->hidden_) continue;
            QPointF local = widgetTransformOfSubview(*subview).inverted().map(event.position());
            if (!QRectF(QPointF(), QSizeF(subview->width(), subview->height())).contains(local)) continue;
            QWidget* hit = subview->childAt(local.toPoint());
            mouseTurnedSubview_ = subview;
            mouseTarget_ = hit ? hit : subview;
            break;
        }
    }
    if (!mouseTurnedSubview_ || !mouseTarget_) return false;
    QPointF inSubview = widgetTransformOfSubview(*mouseTurnedSubview_).inverted().map(event.position());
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
    if (NSView* parent = superview()) parent->subviewFrameDidChange(*this);
    if (settingFrame_) frameChangePending_ = true;
    else postChange(NSViewFrameDidChangeNotification, postsFrameChanged_);
}

void NSView::setBoundsOrigin(const CGPoint& origin)
{
    if (origin == boundsOrigin_) return;
    boundsOrigin_ = origin;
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

CGRect NSView::visibleRect() const
{
    CGRect visible = bounds();
    for (const NSView* view = this; view->superview(); view = view->superview()) {
        NSView* parent = view->superview();
        CGRect inParent = convertRectFromView(parent->bounds(), parent);
        visible = visible.intersection(inParent);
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
    return {boundsSize_.width != 0 ? frame_.size.width / boundsSize_.width : 1,
            boundsSize_.height != 0 ? frame_.size.height / boundsSize_.height : 1};
}

QRect NSView::widgetGeometryForFrame(const CGRect& frame) const
{
    CGPoint s = scale();
    CGFloat top = isFlipped() ? frame.origin.y : frame.origin.y + frame.size.height;
    CGFloat x = (frame.origin.x - boundsOrigin_.x) * s.x;
    CGFloat y = isFlipped() ? (top - boundsOrigin_.y) * s.y : frame_.size.height - (top - boundsOrigin_.y) * s.y;
    return roundedRect(x, y, frame.size.width, frame.size.height);
}

void NSView::placeWidget()
{
    if (NSView* parent = superview())
        QWidget::setGeometry(parent->widgetGeometryForFrame(frame_));
    else if (window_)
        QWidget::setGeometry(roundedRect(0, window_->contentArea().top(), frame_.size.width, frame_.size.height));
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
    CGFloat fromTop =
        isFlipped() ? (point.y - boundsOrigin_.y) * s.y : frame_.size.height - (point.y - boundsOrigin_.y) * s.y;
    NSView* parent = superview();
    bool parentFlipped = parent && parent->isFlipped();
    CGFloat y = parentFlipped ? frame_.origin.y + fromTop : frame_.origin.y + frame_.size.height - fromTop;
    CGPoint inParent = isTurned(frameRotation_) ? turnedPoint({x, y}, frame_.origin, frameRotation_) : CGPoint{x, y};
    return parent ? parent->toWindow(inParent) : inParent;
}

CGPoint NSView::fromWindow(CGPoint point) const
{
    NSView* parent = superview();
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
    return {std::copysign(r.size.width, size.width), std::copysign(r.size.height, size.height)};
}

CGSize NSView::convertSizeFromView(const CGSize& size, const NSView* view) const
{
    CGRect r = convertRectFromView(CGRect(CGPoint(), size), view);
    return {std::copysign(r.size.width, size.width), std::copysign(r.size.height, size.height)};
}

void NSView::setNeedsDisplay(bool needsDisplay)
{
    needsDisplay_ = needsDisplay;
    if (!needsDisplay) return;
    focusImage_.reset();
    update();
    updateTurnedHosts();
}

QRectF NSView::widgetRectForBoundsRect(const CGRect& rect) const
{
    CGRect r = rect.standardized();
    CGPoint s = scale();
    CGFloat top = isFlipped() ? (r.minY() - boundsOrigin_.y) * s.y : frame_.size.height - (r.maxY() - boundsOrigin_.y) * s.y;
    return QRectF((r.minX() - boundsOrigin_.x) * s.x, top, r.size.width * s.x, r.size.height * s.y);
}

void NSView::setNeedsDisplayInRect(const CGRect& rect)
{
    needsDisplay_ = true;
    updateTurnedHosts();
    if (focusImage_) {
        focusImage_.reset();
        update();
        return;
    }
    QRectF r = widgetRectForBoundsRect(rect);
    update(roundedRect(r.x(), r.y(), r.width(), r.height()).adjusted(-1, -1, 1, 1));
}

std::shared_ptr<NSBitmapImageRep> NSView::bitmapImageRepForCachingDisplayInRect(const CGRect& rect) const
{
    CGRect r = rect.standardized();
    qreal scale = devicePixelRatioF();
    auto bitmap = std::make_shared<NSBitmapImageRep>(std::int64_t(std::ceil(r.size.width * scale)),
                                                     std::int64_t(std::ceil(r.size.height * scale)));
    bitmap->setSize(r.size);
    return bitmap;
}

void NSView::cacheDisplayInRect(const CGRect& rect, NSBitmapImageRep& bitmap)
{
    if (bitmap.pixelsWide() <= 0 || bitmap.pixelsHigh() <= 0) return;
    QRectF area = widgetRectForBoundsRect(rect);
    QImage image = grab(area.toAlignedRect()).toImage();
    QSize pixels(int(bitmap.pixelsWide()), int(bitmap.pixelsHigh()));
    if (image.size() != pixels) image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_RGBA8888);
    std::uint8_t* data = bitmap.bitmapData();
    for (int row = 0; row < pixels.height(); ++row)
        std::copy_n(image.constScanLine(row), bitmap.bytesPerRow(), data + row * bitmap.bytesPerRow());
}

void NSView::drawRect(const CGRect&) {}

void NSView::setHidden(bool hidden)
{
    bool changed = hidden != hidden_;
    hidden_ = hidden;
    updateWidgetVisibility();
    if (changed) updateTurnedHosts();
    if (changed && superview()) superview()->subviewHiddenDidChange(*this);
}

void NSView::setAlphaValue(CGFloat alpha)
{
    alpha_ = std::clamp<CGFloat>(alpha, 0, 1);
    if (alpha_ >= 1) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha_);
}

void NSView::setToolTip(std::optional<std::string> toolTip)
{
    toolTip_ = std::move(toolTip);
    QWidget::setToolTip(toolTip_ ? toQString(*toolTip_) : QString());
}

void NSView::setWantsLayer(bool wantsLayer)
{
    wantsLayer_ = wantsLayer;
    update();
}

const std::shared_ptr<CALayer>& NSView::layer()
{
    if (wantsLayer_ && !layer_) {
        layer_ = CALayer::layer();
        layer_->setBounds(CGRect(0, 0, frame_.size.width, frame_.size.height));
        layer_->setAnchorPoint({0, 0});
        layer_->setDisplayObserver([this] { update(); });
    }
    return layer_;
}

void NSView::layout()
{
    LayoutView::layout();
    if (controller_) controller_->viewDidLayout();
}

void NSView::updateNextResponder()
{
    NSResponder* above = superview() ? static_cast<NSResponder*>(superview()) : static_cast<NSResponder*>(window_);
    if (controller_) {
        controller_->setNextResponder(above);
        setNextResponder(controller_);
    } else {
        setNextResponder(above);
    }
}

void NSView::addTrackingArea(std::shared_ptr<NSTrackingArea> area)
{
    // An area added twice is still one area, which tells its owner each event once.
    if (!area || std::find(trackingAreas_.begin(), trackingAreas_.end(), area) != trackingAreas_.end()) return;
    // A new area starts from where the pointer is, so that it hears the pointer leave; adding sends nothing.
    NSWindow* shownIn = window();
    if (shownIn && isVisible()) {
        CGPoint point = convertPointFromView(shownIn->mouseLocationOutsideOfEventStream(), nullptr);
        CGRect rect = (area->options() & NSTrackingArea::Options::inVisibleRect) ? visibleRect() : area->rect();
        area->inside_ = rect.contains(point);
    }
    trackingAreas_.push_back(std::move(area));
    setMouseTracking(true);
}

void NSView::removeTrackingArea(const std::shared_ptr<NSTrackingArea>& area)
{
    std::erase(trackingAreas_, area);
    // A root view keeps hearing moves for the areas of the views it holds.
    if (trackingAreas_.empty() && superview()) setMouseTracking(false);
}

CGPoint NSView::pointFromWidget(QPointF position) const
{
    CGPoint s = scale();
    CGFloat y = isFlipped() ? position.y() / s.y : (frame_.size.height - position.y()) / s.y;
    return {position.x() / s.x + boundsOrigin_.x, y + boundsOrigin_.y};
}

QPointF NSView::widgetPointFromPoint(const CGPoint& point) const
{
    CGPoint s = scale();
    CGFloat y = (point.y - boundsOrigin_.y) * s.y;
    return {(point.x - boundsOrigin_.x) * s.x, isFlipped() ? y : frame_.size.height - y};
}

bool NSView::trackMouse(std::optional<CGPoint> point, const NSEvent& event)
{
    CGRect visible = point ? visibleRect() : CGRect();
    bool heardMove = false;
    for (const auto& area : std::vector<std::shared_ptr<NSTrackingArea>>(trackingAreas_)) {
        CGRect rect = (area->options() & NSTrackingArea::Options::inVisibleRect) ? visible : area->rect();
        bool inside = point && rect.contains(*point);
        bool crossed = inside != area->inside_;
        area->inside_ = inside;
        NSResponder* owner = area->owner();
        if (!owner) continue;
        if (crossed && (area->options() & NSTrackingArea::Options::mouseEnteredAndExited)) {
            NSEvent crossing(inside ? NSEvent::EventType::mouseEntered : NSEvent::EventType::mouseExited,
                             event.locationInWindow(), event.modifierFlags());
            if (inside) owner->mouseEntered(crossing);
            else owner->mouseExited(crossing);
        }
        if (inside && event.type() == NSEvent::EventType::mouseMoved &&
            (area->options() & NSTrackingArea::Options::mouseMoved)) {
            owner->mouseMoved(event);
            if (owner == static_cast<NSResponder*>(this)) heardMove = true;
        }
    }
    return heardMove;
}

void NSView::addCursorRect(const CGRect& rect, std::shared_ptr<NSCursor> cursor)
{
    if (!cursor || rect.isEmpty()) return;
    cursorRects_.push_back({rect, std::move(cursor)});
    // The pointer's moves over the view decide its cursor.
    setMouseTracking(true);
}

void NSView::discardCursorRects() { cursorRects_.clear(); }

void NSView::showCursorOfRects(std::optional<CGPoint> point)
{
    if (!cursorRectsValid_) {
        cursorRectsValid_ = true;
        discardCursorRects();
        resetCursorRects();
    }
    const CursorRect* shown = nullptr;
    if (point)
        for (const CursorRect& cursorRect : cursorRects_)
            if (cursorRect.rect.contains(*point)) {
                shown = &cursorRect;
                break;
            }
    if (shown) {
        setCursor(shown->cursor->qtCursor());
        showsRectCursor_ = true;
        NSCursor::noteCurrent(shown->cursor);
    } else if (showsRectCursor_) {
        unsetCursor();
        showsRectCursor_ = false;
    }
}

namespace {

bool isHiddenInTree(const NSView& view)
{
    for (const NSView* shown = &view; shown; shown = shown->superview())
        if (shown->isHidden()) return true;
    return false;
}

}  // namespace

bool NSView::trackPointer(std::optional<CGPoint> point, const NSEvent& event)
{
    NSCursor::restoreSetCursor();
    NSWindow* shownIn = window();
    if (!shownIn) {
        showCursorOfRects(point);
        return trackMouse(point, event);
    }
    // An area hears the pointer over views that cover its own, as on the platform.
    std::optional<CGPoint> inWindow;
    if (point) inWindow = convertPointToView(*point, nullptr);
    std::vector<QPointer<NSView>> tracked;
    // NSView declares no meta-object of its own, so widgets are told apart by their C++ class.
    for (QWidget* widget : shownIn->qtWidget()->findChildren<QWidget*>())
        if (auto* view = dynamic_cast<NSView*>(widget)) tracked.emplace_back(view);
    bool heardMove = false;
    for (const QPointer<NSView>& view : tracked) {
        if (!view) continue;
        std::optional<CGPoint> local;
        if (inWindow && !isHiddenInTree(*view)) local = view->convertPointFromView(*inWindow, nullptr);
        view->showCursorOfRects(local);
        if (view->trackingAreas_.empty()) continue;
        if (view->trackMouse(local, event) && view == this) heardMove = true;
    }
    return heardMove;
}

void NSView::addGestureRecognizer(std::shared_ptr<NSGestureRecognizer> recognizer)
{
    if (!recognizer || recognizer->view_ == this) return;
    if (NSView* old = recognizer->view_) old->removeGestureRecognizer(recognizer);
    recognizer->view_ = this;
    recognizers_.push_back(std::move(recognizer));
}

void NSView::removeGestureRecognizer(const std::shared_ptr<NSGestureRecognizer>& recognizer)
{
    if (!recognizer || recognizer->view_ != this) return;
    recognizer->view_ = nullptr;
    std::erase(recognizers_, recognizer);
}

bool NSView::offerToGestureRecognizers(const NSEvent& event, bool mayHold)
{
    QPointer<NSView> self(this);
    bool held = false;
    for (NSView* view = this; view && self; view = view->superview())
        for (const auto& recognizer : std::vector<std::shared_ptr<NSGestureRecognizer>>(view->recognizers_))
            if (recognizer->view_ == view && recognizer->handle(event, this, mayHold && !held)) held = true;
    return held;
}

bool NSView::validateProposedFirstResponder(NSResponder* responder, const NSEvent* event)
{
    return superview() ? superview()->validateProposedFirstResponder(responder, event) : true;
}

bool NSView::focusNextPrevChild(bool) { return false; }

std::shared_ptr<NSMenu> NSView::menuForEvent(const NSEvent&) { return menu_; }

void NSView::didCloseMenu(NSMenu&, const NSEvent*) {}

void NSView::contextMenuEvent(QContextMenuEvent* event)
{
    NSEvent click = NSEvent::fromQt(*event, *this);
    std::shared_ptr<NSMenu> shown = menuForEvent(click);
    if (!shown) {
        event->ignore();
        return;
    }
    event->accept();
    NSMenu::popUpContextMenu(shown, click, this);
}

void NSView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (forwardToTurnedSubview(*event)) return;
    NSEvent e = NSEvent::fromQt(*event, *this);
    if (acceptsFirstResponder() && validateProposedFirstResponder(this, &e))
        if (NSWindow* w = window()) w->makeFirstResponder(this);
    QPointer<NSView> self(this);
    bool held = offerToGestureRecognizers(e);
    if (!self || held) return;
    if (e.type() == NSEvent::EventType::rightMouseDown) rightMouseDown(e);
    else mouseDown(e);
}

void NSView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void NSView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (forwardToTurnedSubview(*event)) return;
    NSEvent e = NSEvent::fromQt(*event, *this);
    QPointer<NSView> self(this);
    bool held = offerToGestureRecognizers(e);
    if (self && !held) mouseUp(e);
}

void NSView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (event->buttons() != Qt::NoButton && forwardToTurnedSubview(*event)) return;
    NSEvent e = NSEvent::fromQt(*event, *this);
    bool heardMove = trackPointer(pointFromWidget(event->position()), e);
    if (e.type() == NSEvent::EventType::mouseMoved) {
        if (!heardMove) mouseMoved(e);
        return;
    }
    QPointer<NSView> self(this);
    bool held = offerToGestureRecognizers(e);
    if (self && !held) mouseDragged(e);
}

void NSView::enterEvent(QEnterEvent* event)
{
    trackPointer(pointFromWidget(event->position()), NSEvent::fromQt(*event, *this));
}

void NSView::leaveEvent(QEvent* event)
{
    NSEvent e = NSEvent::fromQt(*event, *this);
    // Inside the window a move follows and tells every area where the pointer went.
    if (window() && superview()) trackMouse(std::nullopt, e);
    else trackPointer(std::nullopt, e);
}

NSTextInputContext* NSView::inputContext()
{
    if (!inputContext_)
        if (auto* client = dynamic_cast<NSTextInputClient*>(this)) inputContext_ = std::make_unique<NSTextInputContext>(*client);
    return inputContext_.get();
}

bool NSView::event(QEvent* event)
{
    bool forInput = event->type() == QEvent::InputMethod || event->type() == QEvent::InputMethodQuery;
    NSTextInputContext* context = forInput ? inputContext() : nullptr;
    if (!context) return QWidget::event(event);
    if (event->type() == QEvent::InputMethod) {
        context->handleInputMethodEvent(static_cast<const QInputMethodEvent&>(*event));
    } else {
        auto& query = static_cast<QInputMethodQueryEvent&>(*event);
        for (unsigned bit = 0; bit < 32; ++bit) {
            auto one = Qt::InputMethodQuery(int(query.queries() & (1u << bit)));
            if (!one) continue;
            QVariant answer = context->inputMethodQuery(one);
            query.setValue(one, answer.isValid() ? answer : inputMethodQuery(one));
        }
    }
    event->accept();
    return true;
}

void NSView::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    NSEvent e = NSEvent::fromQt(*event, *this);
    if (e.type() == NSEvent::EventType::flagsChanged) flagsChanged(e);
    else keyDown(e);
}

void NSView::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    NSEvent e = NSEvent::fromQt(*event, *this);
    if (e.type() == NSEvent::EventType::flagsChanged) flagsChanged(e);
    else keyUp(e);
}

void NSView::wheelEvent(QWheelEvent* event)
{
    event->accept();
    scrollWheel(NSEvent::fromQt(*event, *this));
}

void NSView::paintEvent(QPaintEvent* event)
{
    needsDisplay_ = false;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF whole(0, 0, frame_.size.width, frame_.size.height);
    const CALayer* layer = wantsLayer_ ? layer_.get() : nullptr;
    if (layer && layer->isHidden()) return;
    QPainterPath shape;
    shape.addRoundedRect(whole, layer ? layer->cornerRadius() : 0, layer ? layer->cornerRadius() : 0);
    if (layer && layer->backgroundColor()) painter.fillPath(shape, toQColor(*layer->backgroundColor()));

    painter.save();
    if (layer && layer->masksToBounds()) painter.setClipPath(shape);
    transformToBounds(painter);
    QTransform toBounds = painter.transform().inverted();
    QRectF dirty = toBounds.mapRect(QRectF(event->rect()));
    std::vector<CGRect> drawn;
    for (const QRect& part : event->region()) {
        QRectF r = toBounds.mapRect(QRectF(part));
        drawn.emplace_back(r.x(), r.y(), r.width(), r.height());
    }
    std::swap(rectsBeingDrawn_, drawn);
    NSGraphicsContext context(std::make_unique<QtCGContext>(painter));
    NSGraphicsContext* previous = NSGraphicsContext::currentContext();
    NSGraphicsContext::setCurrentContext(&context);
    effectiveAppearance()->performAsCurrentDrawingAppearance(
        [&] { drawRect(CGRect(dirty.x(), dirty.y(), dirty.width(), dirty.height())); });
    NSGraphicsContext::setCurrentContext(previous);
    std::swap(rectsBeingDrawn_, drawn);
    painter.restore();
    if (layer && !layer->sublayers().empty()) {
        painter.save();
        if (layer->masksToBounds()) painter.setClipPath(shape);
        layer_->layoutIfNeeded();
        paintSublayers(*layer_, painter);
        painter.restore();
    }

    paintTurnedSubviews(painter);

    if (layer && layer->borderColor() && layer->borderWidth() > 0) {
        CGFloat w = layer->borderWidth();
        QPainterPath border;
        QRectF inner = whole.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        CGFloat radius = std::max<CGFloat>(0, layer->cornerRadius() - w / 2);
        border.addRoundedRect(inner, radius, radius);
        painter.strokePath(border, QPen(toQColor(*layer->borderColor()), w));
    }
    if (focusImage_) painter.drawImage(whole, *focusImage_);
}

void NSView::getRectsBeingDrawn(const CGRect** rects, long* count) const
{
    if (rects) *rects = rectsBeingDrawn_.empty() ? nullptr : rectsBeingDrawn_.data();
    if (count) *count = long(rectsBeingDrawn_.size());
}

void NSView::sortSubviewsUsingFunction(SubviewComparator compare, void* context)
{
    if (!compare) return;
    // A stable insertion sort: it stays in range whatever the comparator answers.
    std::vector<NSView*> order = subviews();
    for (std::size_t i = 1; i < order.size(); ++i)
        for (std::size_t j = i; j > 0 && compare(order[j], order[j - 1], context) == NSOrderedAscending; --j)
            std::swap(order[j], order[j - 1]);
    reorderSubviews(std::vector<LayoutView*>(order.begin(), order.end()));
    for (NSView* view : order) view->QWidget::raise();
}

namespace {

CGFloat backingScale(const NSView& view)
{
    if (NSWindow* window = view.window()) return window->backingScaleFactor();
    auto screen = NSScreen::mainScreen();
    return screen ? screen->backingScaleFactor() : 1;
}

} // namespace

CGSize NSView::convertSizeToBacking(const CGSize& size) const
{
    CGFloat scale = backingScale(*this);
    return {size.width * scale, size.height * scale};
}

CGSize NSView::convertSizeFromBacking(const CGSize& size) const
{
    CGFloat scale = backingScale(*this);
    return {size.width / scale, size.height / scale};
}

void NSView::setAccessibilityIdentifier(std::string identifier)
{
    accessibilityIdentifier_ = std::move(identifier);
    // Qt's name for a widget, which accessibility and test tools find it by.
    setObjectName(toQString(accessibilityIdentifier_));
}

void NSView::scaleUnitSquareToSize(const CGSize& size)
{
    if (size.width == 0 || size.height == 0) return;
    CGPoint origin{boundsOrigin_.x / size.width, boundsOrigin_.y / size.height};
    CGSize scaled{boundsSize_.width / size.width, boundsSize_.height / size.height};
    if (origin == boundsOrigin_ && scaled == boundsSize_) return;
    boundsOrigin_ = origin;
    boundsSize_ = scaled;
    placeSubviews();
    update();
    postChange(NSViewBoundsDidChangeNotification, postsBoundsChanged_);
}

struct NSView::FocusDrawing {
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<NSGraphicsContext> context;
    NSGraphicsContext* previous = nullptr;
};

void NSView::lockFocus()
{
    if (focus_) return;
    CGFloat scale = backingScale(*this);
    QSize pixels(int(std::ceil(frame_.size.width * scale)), int(std::ceil(frame_.size.height * scale)));
    auto focus = std::make_unique<FocusDrawing>();
    // Drawing adds to what an earlier lock left, as it would to the window's pixels.
    if (focusImage_ && focusImage_->size() == pixels) {
        focus->image = *focusImage_;
    } else {
        focus->image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        focus->image.fill(Qt::transparent);
    }
    focus->image.setDevicePixelRatio(scale);
    focus->painter = std::make_unique<QPainter>(&focus->image);
    QPainter& painter = *focus->painter;
    painter.setRenderHint(QPainter::Antialiasing);
    transformToBounds(painter);
    focus->context = std::make_unique<NSGraphicsContext>(std::make_unique<QtCGContext>(painter));
    focus->previous = NSGraphicsContext::currentContext();
    NSGraphicsContext::setCurrentContext(focus->context.get());
    focus_ = std::move(focus);
}

void NSView::unlockFocus()
{
    if (!focus_) return;
    NSGraphicsContext::setCurrentContext(focus_->previous);
    focus_->context.reset();
    focus_->painter.reset();
    focusImage_ = std::make_unique<QImage>(std::move(focus_->image));
    focus_.reset();
    update();
}

void NSView::transformToBounds(QPainter& painter) const
{
    CGPoint s = scale();
    if (!isFlipped()) {
        painter.translate(0, frame_.size.height);
        painter.scale(s.x, -s.y);
    } else {
        painter.scale(s.x, s.y);
    }
    painter.translate(-boundsOrigin_.x, -boundsOrigin_.y);
}

void NSView::offerWidgetMouseEvent(const QWidget& widget, const QMouseEvent& event)
{
    NSEvent e = NSEvent::fromQt(event, widget);
    if (event.type() == QEvent::MouseMove) {
        trackPointer(pointFromWidget(widget.mapTo(this, event.position())), e);
        if (e.type() == NSEvent::EventType::mouseMoved) return;
    }
    // The widget handles the event whatever the recognizers do, so none holds it back.
    offerToGestureRecognizers(e, false);
}
