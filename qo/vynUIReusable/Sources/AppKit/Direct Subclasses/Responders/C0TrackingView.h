#pragma once
// A ladder view that knows whether the pointer is over it and tells its owner when that changes. It keeps
// one tracking area over its current bounds; a new area that finds the pointer inside or outside changes
// the state without any mouse event.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0View.h"

#include "vynTypes/EventHandler.h"

#include <memory>

namespace qo {

class C0TrackingView : public C0View {
public:
    using C0View::C0View;

    bool øisMouseOver() const { return øisMouseOver_; }
    // Fired with the new hover state, once per change.
    EventHandler<bool> onTrackingStatusDidChanged;

    // Made on first use.
    const std::shared_ptr<NSTrackingArea>& area();
    // Used by the next area that is made.
    unsigned options() const { return options_; }
    void setOptions(unsigned options) { options_ = options; }

    void updateTrackingAreas() override;
    void mouseEntered(const NSEvent& event) override;
    void mouseExited(const NSEvent& event) override;

protected:
    // An area over the bounds; takes the state the pointer's position gives.
    virtual std::shared_ptr<NSTrackingArea> makeTrackingArea();
    // Adds the area.
    void setupDefaults() override;

private:
    void setMouseOver(bool isMouseOver);

    bool øisMouseOver_ = false;
    std::shared_ptr<NSTrackingArea> area_;
    unsigned options_ = NSTrackingArea::Options::mouseEnteredAndExited | NSTrackingArea::Options::activeInKeyWindow;
};

}  // namespace qo
