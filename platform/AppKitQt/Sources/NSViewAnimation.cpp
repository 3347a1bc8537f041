/*
 * Runs a list of view changes as one animation group: each dictionary is read for its view, end
 * frame and effect, and the changes go through that view's animator. The running flag and the
 * fade-out endings live in shared pointers that the group's completion holds, so it can finish
 * without the animation object.
 */
#include "AppKitQt/NSViewAnimation.h"

#include "AppKitQt/NSView.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace {

template <class T>
std::optional<T> value(const AnyDictionary& dictionary, const std::string& key)
{
    const Any* found = dictionary.find(Any(key));
    return found ? found->as<T>() : std::nullopt;
}

} // namespace

NSViewAnimation::NSViewAnimation(std::vector<AnyDictionary> viewAnimations)
    : viewAnimations_(std::move(viewAnimations))
{
}

NSViewAnimation::~NSViewAnimation() = default;

void NSViewAnimation::startAnimation()
{
    if (*running_) return;
    *running_ = true;
    // Fade-outs hide their views once the group has ended.
    auto endings = std::make_shared<std::vector<std::function<void()>>>();
    NSAnimationContext::runAnimationGroup(
        [&](NSAnimationContext& context) {
            context.setDuration(duration_);
            for (const AnyDictionary& animation : viewAnimations_) {
                NSView* view = value<NSView*>(animation, NSViewAnimationTargetKey).value_or(nullptr);
                if (!view) continue;
                if (auto frame = value<CGRect>(animation, NSViewAnimationEndFrameKey)) view->animator().setFrame(*frame);
                auto effect = value<std::string>(animation, NSViewAnimationEffectKey);
                if (effect == NSViewAnimationFadeInEffect) {
                    // Alpha drops to 0 before the view is shown, so it never appears at full
                    // strength first. A view already visible at 0.4 rises from there to 1.
                    if (view->isHidden()) {
                        view->setAlphaValue(0);
                        view->setHidden(false);
                    }
                    view->animator().setAlphaValue(1);
                } else if (effect == NSViewAnimationFadeOutEffect) {
                    // Read before the fade starts: a view at 0.8 goes to 0, is hidden, then gets
                    // 0.8 back, ready for the next time it is shown.
                    CGFloat alpha = view->alphaValue();
                    view->animator().setAlphaValue(0);
                    // The QPointer turns null if the view is destroyed during the fade.
                    endings->push_back([target = QPointer<NSView>(view), alpha] {
                        if (!target) return;
                        target->setHidden(true);
                        target->setAlphaValue(alpha);
                    });
                }
            }
        },
        [running = running_, endings] {
            for (const auto& end : *endings) end();
            *running = false;
        });
}
