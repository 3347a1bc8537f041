#pragma once
// A layout view without drawing, for tests: it stores its frame and can be given an intrinsic size,
// baseline offsets and a flipped coordinate system.

#include "AppKit/Layout/LayoutLog.h"
#include "AppKit/Layout/LayoutView.h"
#include "AppKit/Layout/NSLayoutGuide.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TestLayoutView : public LayoutView {
public:
    explicit TestLayoutView(std::string name, CGRect frame = {}) : name_(std::move(name)), frame_(frame) {}

    CGRect frame() const override { return frame_; }
    void setFrame(const CGRect& frame) override { frame_ = frame; }
    bool isFlipped() const override { return flipped; }
    CGSize intrinsicContentSize() const override { return sizeForWidth ? sizeForWidth(frame_.size.width) : intrinsicSize; }
    std::optional<CGSize> intrinsicContentSizeForWidth(CGFloat width) const override {
        if (!sizeForWidth) return std::nullopt;
        return sizeForWidth(width);
    }
    CGFloat firstBaselineOffsetFromTop() const override { return firstBaseline; }
    CGFloat lastBaselineOffsetFromBottom() const override { return lastBaseline; }
    std::string layoutDescription() const override { return name_; }
    void layout() override {
        ++layoutCount;
        LayoutView::layout();
    }

    void addSubview(TestLayoutView& view) { attachSubview(&view, subviews().size()); }
    void insertSubview(TestLayoutView& view, std::size_t index) { attachSubview(&view, index); }
    void removeFromSuperview() { detachFromSuperview(); }

    bool flipped = false;
    CGSize intrinsicSize{noIntrinsicMetric, noIntrinsicMetric};
    // When set, the intrinsic size follows the width, as wrapping text's does.
    std::function<CGSize(CGFloat)> sizeForWidth;
    CGFloat firstBaseline = 0;
    CGFloat lastBaseline = 0;
    int layoutCount = 0;

private:
    std::string name_;
    CGRect frame_;
};

// Owns the views of one test; views made with a parent are added to it, auto layout switched on.
class ViewTree {
public:
    TestLayoutView& root(std::string name, CGRect frame) {
        views_.push_back(std::make_unique<TestLayoutView>(std::move(name), frame));
        return *views_.back();
    }
    TestLayoutView& add(std::string name, TestLayoutView& parent, CGRect frame = {}) {
        TestLayoutView& view = root(std::move(name), frame);
        view.setTranslatesAutoresizingMaskIntoConstraints(false);
        parent.addSubview(view);
        return view;
    }
    void destroy(TestLayoutView& view) {
        std::erase_if(views_, [&](const auto& owned) { return owned.get() == &view; });
    }

private:
    std::vector<std::unique_ptr<TestLayoutView>> views_;
};

// Collects what the layout layer logs while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ = setLayoutLogHandler([this](std::string_view message) { lines.emplace_back(message); });
    }
    ~LogCapture() { setLayoutLogHandler(std::move(previous_)); }
    std::vector<std::string> lines;

private:
    LayoutLogHandler previous_;
};

inline NSLayoutConstraint::List visual(const std::string& format, const std::map<std::string, LayoutView*>& views,
                                       const std::map<std::string, CGFloat>& metrics = {},
                                       std::uint32_t options = 0) {
    return NSLayoutConstraint::constraintsWithVisualFormat(format, options, metrics, views);
}

inline std::vector<std::string> descriptions(const NSLayoutConstraint::List& constraints) {
    std::vector<std::string> texts;
    for (const auto& constraint : constraints) texts.push_back(constraint->description());
    return texts;
}
