#pragma once
// A click recognizer that keeps the mouse-down event of the gesture under way, so that its action can read the
// modifier keys; resetting after the gesture clears it.

#include "AppKitQt/NSEvent.h"
#include "AppKitQt/NSGestureRecognizer.h"

#include <optional>

namespace qo {

class CClickGestureRecognizer : public NSClickGestureRecognizer {
public:
    explicit CClickGestureRecognizer(ActionTarget* target = nullptr, std::optional<Selector> action = std::nullopt);

    void mouseDown(const NSEvent& event) override;
    void reset() override;

    std::optional<NSEvent> x_mouseDownEvent;
};

}  // namespace qo
