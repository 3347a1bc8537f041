#pragma once
// A cell view with an optional text field and image view that the owner fills.

#include "AppKitQt/NSView.h"
#include "Foundation/Any.h"

class NSImageView;
class NSTextField;

class NSTableCellView : public NSView {
public:
    enum class BackgroundStyle : long { normal = 0, emphasized = 1, raised = 2, lowered = 3 };

    explicit NSTableCellView(const CGRect& frame = CGRect());

    // Subviews of the cell (or null), not owned through these.
    NSTextField* textField() const { return textField_; }
    void setTextField(NSTextField* field) { textField_ = field; }
    NSImageView* imageView() const { return imageView_; }
    void setImageView(NSImageView* view) { imageView_ = view; }
    const Any& objectValue() const { return objectValue_; }
    void setObjectValue(Any value) { objectValue_ = std::move(value); }
    // Set by the row view: emphasized while the row is selected.
    BackgroundStyle backgroundStyle() const { return backgroundStyle_; }
    virtual void setBackgroundStyle(BackgroundStyle style) { backgroundStyle_ = style; }

protected:
    void willRemoveSubview(NSView* view) override;

private:
    NSTextField* textField_ = nullptr;
    NSImageView* imageView_ = nullptr;
    Any objectValue_;
    BackgroundStyle backgroundStyle_ = BackgroundStyle::normal;
};
