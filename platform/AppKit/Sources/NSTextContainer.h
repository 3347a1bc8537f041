#pragma once
// The area a layout manager lays text out in: a width lines wrap at and a height, with padding at both ends of
// each line. A container that tracks its text view's width takes the view's width less its insets. It is laid out
// by a layout manager or by a text layout manager.

#include "CoreGraphics/CGGeometry.h"
#include "Foundation/NSObject.h"

#include <functional>

class NSLayoutManager;
class NSTextLayoutManager;
class NSTextView;

// The largest finite container size; a width of this order never wraps.
inline constexpr CGFloat NSTextContainerLargestSize = 1.0e7;

class NSTextContainer : public NSObject {
public:
    explicit NSTextContainer(CGSize size = CGSize(NSTextContainerLargestSize, NSTextContainerLargestSize));

    CGSize size() const { return size_; }
    void setSize(CGSize size);
    bool widthTracksTextView() const { return widthTracksTextView_; }
    void setWidthTracksTextView(bool tracks);
    bool heightTracksTextView() const { return heightTracksTextView_; }
    void setHeightTracksTextView(bool tracks) { heightTracksTextView_ = tracks; }
    // 5 unless set.
    CGFloat lineFragmentPadding() const { return lineFragmentPadding_; }
    void setLineFragmentPadding(CGFloat padding);

    // Set by the layout manager that holds the container, and by the view that shows it.
    NSLayoutManager* layoutManager() const { return layoutManager_; }
    void setLayoutManager(NSLayoutManager* layoutManager) { layoutManager_ = layoutManager; }
    NSTextLayoutManager* textLayoutManager() const { return textLayoutManager_; }
    void setTextLayoutManager(NSTextLayoutManager* layoutManager) { textLayoutManager_ = layoutManager; }
    // Called after the size, the padding, the width tracking or the text view changed.
    void setGeometryObserver(std::function<void(NSTextContainer&)> observer) { geometryObserver_ = std::move(observer); }
    NSTextView* textView() const { return textView_; }
    void setTextView(NSTextView* textView);

private:
    void changed();

    CGSize size_;
    bool widthTracksTextView_ = false;
    bool heightTracksTextView_ = false;
    CGFloat lineFragmentPadding_ = 5;
    NSLayoutManager* layoutManager_ = nullptr;
    NSTextLayoutManager* textLayoutManager_ = nullptr;
    std::function<void(NSTextContainer&)> geometryObserver_;
    NSTextView* textView_ = nullptr;
};
