#pragma once
// The base of the content views of a table row: the row view tells it whether the row is selected, and
// subclasses react by overriding `setSelected`.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"

namespace qo {

class TableRowItemView : public View {
public:
    TableRowItemView() = default;

    bool isSelected() const { return isSelected_; }
    virtual void setSelected(bool selected) { isSelected_ = selected; }

protected:
    // The view's set-up, then `setSelected(false)`, so that an override hears the initial state once.
    void setup() override;

private:
    bool isSelected_ = false;
};

}  // namespace qo
