#pragma once
// A ladder view that runs drawing callbacks over its background, in the order they were added. A callback
// holds its target weakly and is skipped once the target is gone; callbacks are never removed.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C3View.h"

#include "vynUIExtensions/Common/ClosureActions.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class NSGraphicsContext;

namespace qo {

class C4View : public C3View {
public:
    // What a callback draws with: the context, the bounds at the time of the call and the dirty rectangle.
    struct DrawingContext {
        NSGraphicsContext& context;
        CGRect bounds;
        CGRect dirtyRect;
    };
    using DrawingCallback = std::function<void(const DrawingContext&)>;

    using C3View::C3View;

    const std::vector<DrawingCallback>& drawingCallbacks() const { return drawingCallbacks_; }
    void setDrawingCallbacks(std::vector<DrawingCallback> callbacks) { drawingCallbacks_ = std::move(callbacks); }

    // `target` is an `NSObject` pointer or a shared pointer.
    template <class TargetRef, class Target = typename std::pointer_traits<TargetRef>::element_type>
    void addDrawingCallback(const TargetRef& target,
                            std::type_identity_t<std::function<void(Target&, const DrawingContext&)>> callback)
    {
        drawingCallbacks_.push_back([load = closure_detail::weakly(target), callback](const DrawingContext& drawing) {
            if (auto loaded = load()) callback(*loaded, drawing);
        });
    }

    // The background, then the callbacks; no callback runs outside drawing.
    void drawRect(const CGRect& dirtyRect) override;

private:
    std::vector<DrawingCallback> drawingCallbacks_;
};

}  // namespace qo
