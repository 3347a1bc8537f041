#pragma once
// The arrow at one end of a tab strip whose tabs overflow: a 17-point-wide view whose arrow image sits 5.5
// points from a one-point separator on the side facing the tabs. The strip shows it, hides it and handles its
// clicks. Only `TabBarArrowView(isLeft)` makes one; the other constructors stop the program.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include <memory>

class NSImage;

namespace ondrix {

class TabBarArrowView : public qo::View {
public:
    static constexpr CGFloat width = 17;

    explicit TabBarArrowView(bool isLeft);
    TabBarArrowView();
    explicit TabBarArrowView(const CGRect& frame);

    bool isLeft() const { return isLeft_; }
    // Each made on first use. A missing arrow image stops the program.
    const std::shared_ptr<NSImage>& image();
    qo::ImageView& imageView();
    qo::View& separator();

protected:
    void setupUI() override;
    void setupLayout() override;

private:
    const bool isLeft_;
    std::shared_ptr<NSImage> image_;
    qo::HeldView<qo::ImageView> imageView_;
    qo::HeldView<qo::View> separator_;
};

}  // namespace ondrix
