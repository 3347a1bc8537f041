#pragma once
// A ladder view that knows whether the pointer is over it, tells its owner when that changes, and shows
// a hover background while the pointer is inside. Leaving restores the last background a client set,
// even one set while the pointer was inside; the view's own hover swap never becomes that colour.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"

#include "vynTypes/EventHandler.h"

#include <memory>

namespace qo {

class TrackableView : public View {
public:
    explicit TrackableView(unsigned options) : øoptions_(options) {}

    unsigned øoptions() const { return øoptions_; }
    // Replaces the tracking area by one with the new options.
    void setØoptions(unsigned options);
    const std::shared_ptr<NSColor>& øhoverBackgroundColor() const { return øhoverBackgroundColor_; }
    void setØhoverBackgroundColor(std::shared_ptr<NSColor> color) { øhoverBackgroundColor_ = std::move(color); }
    bool øisMouseOver() const { return øisMouseOver_; }
    // Fired with the new hover state, once per change.
    EventHandler<bool> onTrackingStatusDidChanged;

    // Made on first use.
    const std::shared_ptr<NSTrackingArea>& area();

    // A colour set here is the one restored when the pointer leaves.
    void setBackgroundColor(std::shared_ptr<NSColor> color) override;

    void updateTrackingAreas() override;
    void mouseEntered(const NSEvent& event) override;
    void mouseExited(const NSEvent& event) override;

protected:
    // The ladder's set-up, then the tracking area and the background to restore.
    void setup() override;
    void enterMouseOverState();
    // An area over the bounds; enters or leaves as the pointer's position says.
    virtual std::shared_ptr<NSTrackingArea> makeTrackingArea();

private:
    void leaveMouseOverState();
    // Sets the background without making it the one to restore.
    void swapBackground(std::shared_ptr<NSColor> color);
    void replaceTrackingArea();

    unsigned øoptions_;
    std::shared_ptr<NSColor> øhoverBackgroundColor_;
    bool øisMouseOver_ = false;
    std::shared_ptr<NSTrackingArea> area_;
    std::shared_ptr<NSColor> systemBackgroundColor_;
    bool isChangingBackground_ = false;
};

}  // namespace qo
