#pragma once
// A ladder view that fills its bounds with a background colour; without one it draws as a plain view.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2View.h"

#include <memory>

class NSColor;

namespace qo {

class C3View : public C2View {
public:
    using C2View::C2View;
    explicit C3View(std::shared_ptr<NSColor> backgroundColor) : backgroundColor_(std::move(backgroundColor)) {}

    virtual std::shared_ptr<NSColor> backgroundColor() const { return backgroundColor_; }
    // Marks the whole bounds for redisplay.
    virtual void setBackgroundColor(std::shared_ptr<NSColor> color);

    void drawRect(const CGRect& dirtyRect) override;

private:
    std::shared_ptr<NSColor> backgroundColor_;
};

}  // namespace qo
