#pragma once
// The library's own classes of the platform controls that screens create in code. Image views, progress
// indicators, secure text fields, steppers and labels lay themselves out with Auto Layout; sliders, segmented
// controls and visual-effect views keep the platform's setting.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0Label.h"

#include "AppKitQt/NSImageView.h"
#include "AppKitQt/NSProgressIndicator.h"
#include "AppKitQt/NSSlider.h"
#include "AppKitQt/NSStepper.h"
#include "AppKitQt/NSTextField.h"
#include "AppKitQt/NSVisualEffectView.h"

#include <string>

namespace qo {

namespace controls_detail {

// The platform control, switched to Auto Layout.
template <class Platform>
class AutoLayout : public Platform {
public:
    explicit AutoLayout(const CGRect& frame = CGRect()) : Platform(frame)
    {
        this->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
};

}  // namespace controls_detail

class ImageView : public controls_detail::AutoLayout<NSImageView> {
public:
    using AutoLayout::AutoLayout;
};

class ProgressIndicator : public controls_detail::AutoLayout<NSProgressIndicator> {
public:
    using AutoLayout::AutoLayout;
};

class SecureTextField : public controls_detail::AutoLayout<NSSecureTextField> {
public:
    using AutoLayout::AutoLayout;
};

class Stepper : public controls_detail::AutoLayout<NSStepper> {
public:
    using AutoLayout::AutoLayout;
};

class Slider : public NSSlider {
public:
    using NSSlider::NSSlider;
};

class VisualEffectView : public NSVisualEffectView {
public:
    using NSVisualEffectView::NSVisualEffectView;
};

// A static label: not editable, without background or bezel.
class Label : public C0Label {
public:
    Label();
    explicit Label(const std::string& text);
};

}  // namespace qo
