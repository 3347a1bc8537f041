#pragma once
// One row of the report's list: an error icon and the error's description, over the row's background, with a
// hairline below. Rows alternate their colours by order.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableRowItemView.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

namespace ondrix {

class ReportErrorView : public qo::TableRowItemView {
public:
    enum class Order { even, odd };

    explicit ReportErrorView(Order order) : order_(order) {}

    Order order() const { return order_; }

    // Made on first use.
    qo::StackView& stackView();
    qo::View& separator();
    qo::View& contentView();
    qo::StackView& horizontalStackView();
    qo::ImageView& imageView();
    qo::Label& label();

protected:
    void setupUI() override;
    void setupLayout() override;

private:
    Order order_;
    qo::HeldView<qo::StackView> stackView_;
    qo::HeldView<qo::View> separator_;
    qo::HeldView<qo::View> contentView_;
    qo::HeldView<qo::StackView> horizontalStackView_;
    qo::HeldView<qo::ImageView> imageView_;
    qo::HeldView<qo::Label> label_;
};

}  // namespace ondrix
