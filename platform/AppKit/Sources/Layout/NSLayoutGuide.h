#pragma once
// A rectangle that takes part in layout like a view but draws nothing; its frame is in its owning view's coordinates.

#include "AppKit/Layout/LayoutItem.h"

class NSLayoutGuide : public LayoutItem {
public:
    NSLayoutGuide() = default;

    LayoutView* owningView() const { return owningView_; }
    CGRect frame() const override { return frame_; }

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    LayoutView* layoutContainer() const override { return owningView_; }
    LayoutView* hostView() const override { return owningView_; }
    std::string layoutDescription() const override;

protected:
    void applyLayoutFrame(const CGRect& frame) override { frame_ = frame; }

private:
    friend class LayoutView;

    LayoutView* owningView_ = nullptr;
    CGRect frame_;
    std::string identifier_;
};
