#pragma once
// The creation of an AppKit window: "NSWindow(contentRect: …, styleMask: […], backing: .buffered,
// defer: …)" on the window's class, or the same arguments passed to "super.init" when the window is the
// generated class.

#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"

namespace ondrix {

class WindowInitializer : public EncodingInitializer {
public:
    WindowInitializer(std::shared_ptr<AKWindowElement> window, const EncodingContext& context,
                      std::shared_ptr<RectElement> contentRect,
                      std::shared_ptr<AKWindowElement::WindowStyleMaskProperty> styleMask, bool isDefered);

    const std::shared_ptr<RectElement>& contentRect() const { return contentRect_; }
    const std::shared_ptr<AKWindowElement::WindowStyleMaskProperty>& styleMask() const { return styleMask_; }
    bool isDefered() const { return isDefered_; }

    // Without a content rectangle the window is 640 by 480 at (100, 100); without a style mask it has none.
    SourceIdentityPtr id() const override;

private:
    std::shared_ptr<RectElement> contentRect_;
    std::shared_ptr<AKWindowElement::WindowStyleMaskProperty> styleMask_;
    bool isDefered_;
};

}  // namespace ondrix
