#pragma once
// Running view changes in an animation group, with or without a duration and a completion. Through
// `implicitAnimations` plain property changes animate too.

#include "AppKitQt/NSAnimationContext.h"
#include "vynTypes/InstanceHolder.h"

#include <functional>
#include <type_traits>

namespace qo {

// Holds the animation context class; make one for a call and drop it.
class NSAnimationContextImplicitAnimations : public InstanceHolder<std::type_identity<NSAnimationContext>> {
public:
    NSAnimationContextImplicitAnimations() : InstanceHolder({}) {}

    virtual void run(const std::function<void()>& changes) const;
    // The duration is set before implicit animation is switched on, both before the changes.
    virtual void run(double duration, const std::function<void()>& changes) const;
    // The completion runs once, when the group ends.
    virtual void run(double duration, const std::function<void()>& changes, std::function<void()> completion) const;
};

struct AnimationContext {
    AnimationContext() = delete;

    static NSAnimationContextImplicitAnimations implicitAnimations() { return {}; }
    // Implicit animation stays as the group has it (off).
    static void run(const std::function<void(NSAnimationContext&)>& changes);
    static void run(double duration, const std::function<void()>& changes);
};

}  // namespace qo
