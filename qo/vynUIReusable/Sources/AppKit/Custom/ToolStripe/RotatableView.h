#pragma once
// A container that shows one content view upright or turned a quarter turn. Turned, it reports its sizes with
// width and height exchanged, so that a layout asking for its size gets the size of the turned content.

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "AppKitQt/NSView.h"

#include <array>
#include <concepts>
#include <optional>
#include <string_view>

namespace qo {

class ERotatableViewRotation {
public:
    enum Value { none, clockwise, counterClockwise };

    constexpr ERotatableViewRotation(Value value) : value_(value) {}

    // Exact, case-sensitive: "clockwise" gives clockwise, "Clockwise" gives none.
    static std::optional<ERotatableViewRotation> fromRawValue(std::string_view rawValue);
    static constexpr std::array<ERotatableViewRotation, 3> allCases() { return {none, clockwise, counterClockwise}; }

    constexpr operator Value() const { return value_; }
    std::string_view rawValue() const;
    // The content view's frame rotation in degrees, positive counter-clockwise.
    CGFloat frameRotation() const;
    bool isTurned() const { return value_ != none; }

private:
    Value value_;
};

template <class ContentView = NSView>
    requires std::derived_from<ContentView, NSView>
class RotatableView : public NSView {
public:
    // Takes the content view into its tree; the turn is applied once the view enters a window, or through
    // `update(rotation)`.
    RotatableView(ContentView* contentView, ERotatableViewRotation rotation)
        : NSView(CGRect(0, 0, 10, 10)), contentView_(contentView), rotation_(rotation)
    {
        addSubview(contentView_);
    }

    ContentView& contentView() const { return *contentView_; }

    // Setting only stores the value.
    virtual ERotatableViewRotation rotation() const { return rotation_; }
    virtual void setRotation(ERotatableViewRotation rotation) { rotation_ = rotation; }

    using QWidget::update;
    // Turns the content and sizes the view to its fitting size, keeping its origin.
    virtual void update(ERotatableViewRotation rotation)
    {
        rotation_ = rotation;
        _updateContentRotation();
        invalidateIntrinsicContentSize();
        sizeToFittingSize(*this);
    }

    CGSize intrinsicContentSize() const override { return exchangedIfTurned(contentView_->intrinsicContentSize()); }
    CGSize fittingSize() const override { return exchangedIfTurned(contentView_->fittingSize()); }

    void viewDidMoveToWindow() override
    {
        NSView::viewDidMoveToWindow();
        if (!window()) return;
        _updateContentRotation();
        _updateContentFrame();
    }

    void setFrameSize(const CGSize& size) override
    {
        NSView::setFrameSize(size);
        _updateContentFrame();
    }

protected:
    virtual void _updateContentRotation()
    {
        contentView_->setFrameRotation(rotation_.frameRotation());
        contentView_->setNeedsDisplay(true);
    }

    // The frame is given unrotated, about the origin it turns around: turned clockwise the content hangs
    // down from the top-left corner, turned counter-clockwise it rises from the bottom-right one.
    virtual void _updateContentFrame()
    {
        CGSize size = bounds().size;
        switch (rotation_) {
        case ERotatableViewRotation::none: contentView_->setFrame(CGRect(0, 0, size.width, size.height)); break;
        case ERotatableViewRotation::clockwise:
            contentView_->setFrame(CGRect(0, size.height, size.height, size.width));
            break;
        case ERotatableViewRotation::counterClockwise:
            contentView_->setFrame(CGRect(size.width, 0, size.height, size.width));
            break;
        }
    }

private:
    CGSize exchangedIfTurned(CGSize size) const
    {
        return rotation_.isTurned() ? CGSize{size.height, size.width} : size;
    }

    ContentView* contentView_;
    ERotatableViewRotation rotation_;
};

}  // namespace qo
