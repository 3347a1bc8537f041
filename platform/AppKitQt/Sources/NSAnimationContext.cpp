/*
 * Keeps a stack of contexts, one for each group whose changes are being made; the animator's
 * setters take duration and timing from the top one and start a QVariantAnimation as a child of
 * the view. Each animation's handlers share a `Finisher`, which counts it into the group and out
 * again when the animation is destroyed. The completion waits until the changes function has
 * returned and the count is zero. The stack and the immediate flag have no lock, so all of this
 * belongs on one thread.
 */
#include "AppKitQt/NSAnimationContext.h"

#include "AppKitQt/NSView.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QPointF>
#include <QRectF>
#include <QTimer>
#include <QVariantAnimation>

#include <deque>

// Held by the context and by the finishers, so it outlives the context once that leaves the stack.
struct NSAnimationContext::Group {
    int running = 0;
    // True while the changes function runs, so that an animation ending or replaced meanwhile does
    // not complete the group early.
    bool open = true;
    std::function<void()> completion;

    void finishIfDone()
    {
        if (open || running > 0 || !completion) return;
        // Moved out and cleared before the call, so that it runs once even if it leads back here.
        auto run = std::move(completion);
        completion = nullptr;
        run();
    }
};

namespace {

bool immediately = false;
// A deque, so that a nested group keeps the outer context in place.
std::deque<NSAnimationContext> stack;

NSAnimationContext& defaultContext()
{
    static NSAnimationContext context;
    return context;
}

// Held by an animation's handlers; when the animation goes, its group hears that it ended.
struct Finisher {
    std::shared_ptr<NSAnimationContext::Group> group;
    // Whether the animation ran to its end; it is then destroyed later, from the event loop.
    bool ended = false;
    explicit Finisher(std::shared_ptr<NSAnimationContext::Group> g) : group(std::move(g))
    {
        if (group) ++group->running;
    }
    ~Finisher()
    {
        if (!group) return;
        --group->running;
        // Not run to its end, such as when a newer animation replaced it: the completion may run
        // right here.
        if (!ended) {
            group->finishIfDone();
            return;
        }
        // The animation is being destroyed, and a completion may destroy the animated view, the animation's
        // parent: the completion runs from the event loop instead.
        if (group->running == 0 && !group->open)
            QTimer::singleShot(0, QCoreApplication::instance(), [group = group] { group->finishIfDone(); });
    }
};

QEasingCurve easing(const std::shared_ptr<CAMediaTimingFunction>& function)
{
    if (!function) return QEasingCurve(QEasingCurve::Linear);
    // Points 0 and 3 of a timing curve are fixed at (0, 0) and (1, 1), so only the middle two are
    // read.
    auto c1 = function->controlPointAtIndex(1), c2 = function->controlPointAtIndex(2);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(c1[0], c1[1]), QPointF(c2[0], c2[1]), QPointF(1, 1));
    return curve;
}

QVariant toVariant(const CGRect& r) { return QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height); }
QVariant toVariant(const CGPoint& p) { return QPointF(p.x, p.y); }
QVariant toVariant(CGFloat v) { return QVariant(double(v)); }
void fromVariant(const QVariant& v, CGRect& r)
{
    QRectF q = v.toRectF();
    r = CGRect(q.x(), q.y(), q.width(), q.height());
}
void fromVariant(const QVariant& v, CGPoint& p)
{
    QPointF q = v.toPointF();
    p = {q.x(), q.y()};
}
void fromVariant(const QVariant& v, CGFloat& d) { d = v.toDouble(); }

template <class Value, class Apply>
void animate(NSView& view, const char* key, Value from, Value to, Apply apply)
{
    NSAnimationContext& context = NSAnimationContext::currentContext();
    // A new animation of a property replaces the running one.
    for (auto* running : view.findChildren<QVariantAnimation*>(key, Qt::FindDirectChildrenOnly)) {
        running->stop();
        // Deleted now instead of waiting for the deferred deletion that `stop` sets off, so that
        // its group's count drops at once.
        delete running;
    }
    // No finisher is made on this path, so the group's count stays as it is and does not wait for
    // this change.
    if (NSAnimationContext::finishesAnimationsImmediately() || context.duration() <= 0) {
        apply(to);
        return;
    }
    auto* animation = new QVariantAnimation(&view);
    animation->setObjectName(key);
    animation->setStartValue(toVariant(from));
    animation->setEndValue(toVariant(to));
    // Seconds to milliseconds: 0.25 becomes 250.
    animation->setDuration(int(context.duration() * 1000));
    animation->setEasingCurve(easing(context.timingFunction()));
    // Both handlers hold it, and they go with the animation; the last reference then ends the
    // count.
    auto finisher = std::make_shared<Finisher>(context.group());
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation, [apply, finisher](const QVariant& v) {
        Value value;
        fromVariant(v, value);
        apply(value);
    });
    QObject::connect(animation, &QAbstractAnimation::finished, animation, [finisher] { finisher->ended = true; });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

void NSAnimationContext::runAnimationGroup(const Changes& changes, std::function<void()> completionHandler)
{
    // Starts from the defaults; a nested group does not inherit the outer one's duration or
    // timing.
    NSAnimationContext context;
    context.group_ = std::make_shared<Group>();
    context.group_->completion = std::move(completionHandler);
    stack.push_back(context);
    auto group = stack.back().group_;
    // Passes the stack's own copy, since that is the one `animate` reads; settings made on the
    // local one would be lost.
    changes(stack.back());
    stack.pop_back();
    group->open = false;
    // With no animation left running, the completion runs here, before this function returns.
    group->finishIfDone();
}

NSAnimationContext& NSAnimationContext::currentContext() { return stack.empty() ? defaultContext() : stack.back(); }

void NSAnimationContext::setFinishesAnimationsImmediately(bool value) { immediately = value; }
bool NSAnimationContext::finishesAnimationsImmediately() { return immediately; }

void NSViewAnimator::setFrame(const CGRect& frame)
{
    // The handler keeps the view, not the animator, which may be a temporary; the view owns the
    // animation and so outlives it.
    NSView* view = &view_;
    animate(view_, "frame", view_.frame(), frame, [view](const CGRect& r) { view->setFrame(r); });
}

// Shares the "frame" key with the size setter: the later call replaces the running animation and
// takes the part it does not set from the frame at that moment.
void NSViewAnimator::setFrameOrigin(const CGPoint& origin) { setFrame(CGRect(origin, view_.frame().size)); }
void NSViewAnimator::setFrameSize(const CGSize& size) { setFrame(CGRect(view_.frame().origin, size)); }

void NSViewAnimator::setBoundsOrigin(const CGPoint& origin)
{
    NSView* view = &view_;
    animate(view_, "boundsOrigin", view_.bounds().origin, origin, [view](const CGPoint& p) { view->setBoundsOrigin(p); });
}

void NSViewAnimator::setAlphaValue(CGFloat alpha)
{
    NSView* view = &view_;
    // The start is the value as it stands: a fade from 0 to 1 replaced at 0.4 goes on from 0.4.
    animate(view_, "alphaValue", view_.alphaValue(), alpha, [view](CGFloat a) { view->setAlphaValue(a); });
}

void NSViewAnimator::animateProgress(const char* key, std::function<void(CGFloat)> apply)
{
    // Unlike the setters above, a replacement starts again from 0.
    animate(view_, key, CGFloat(0), CGFloat(1), [apply = std::move(apply)](CGFloat progress) { apply(progress); });
}
