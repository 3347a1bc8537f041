#pragma once
// Building and emptying stack views. The forms named as a value (adding, spacing, oriented, verticalLeading)
// answer the same stack view, so that calls chain.

#include "AppKitQt/NSStackView.h"

#include <memory>
#include <vector>

namespace qo {

void addArrangedSubviews(NSStackView& stack, const std::vector<NSView*>& views);
template <class... Views>
void add(NSStackView& stack, Views*... views)
{
    addArrangedSubviews(stack, std::vector<NSView*>{views...});
}
inline void append(NSStackView& stack, const std::vector<NSView*>& views) { addArrangedSubviews(stack, views); }
inline NSStackView& adding(NSStackView& stack, const std::vector<NSView*>& views)
{
    addArrangedSubviews(stack, views);
    return stack;
}
template <class... Views>
NSStackView& adding(NSStackView& stack, Views*... views)
{
    return adding(stack, std::vector<NSView*>{views...});
}

// Each removed view leaves the stack and its superview; they go to the caller, and dropping them
// destroys them.
std::vector<std::unique_ptr<NSView>> removeAllArrangedSubviews(NSStackView& stack);
std::unique_ptr<NSView> removeArrangedSubviewCompletely(NSStackView& stack, NSView* view);
std::vector<std::unique_ptr<NSView>> removeArrangedSubviewsCompletely(NSStackView& stack, const std::vector<NSView*>& views);
// Empties the stack, then arranges the views; views that were arranged before and are listed again stay.
void setArrangedSubviews(NSStackView& stack, const std::vector<NSView*>& views);
// Destroys the stack's views.
void removeAllViews(NSStackView& stack);

inline NSStackView& spacing(NSStackView& stack, CGFloat spacing)
{
    stack.setSpacing(spacing);
    return stack;
}
inline NSStackView& oriented(NSStackView& stack, NSUserInterfaceLayoutOrientation orientation)
{
    stack.setOrientation(orientation);
    return stack;
}
// A column whose views line up on their leading edges.
inline NSStackView& verticalLeading(NSStackView& stack)
{
    stack.setOrientation(NSUserInterfaceLayoutOrientation::vertical);
    stack.setAlignment(NSStackView::Attribute::leading);
    return stack;
}
inline void applyOrientation(NSStackView& stack, NSUserInterfaceLayoutOrientation orientation)
{
    stack.setOrientation(orientation);
}
inline void applyAlignment(NSStackView& stack, NSStackView::Attribute alignment) { stack.setAlignment(alignment); }
// -1 without arranged views.
inline long lastArrangedSubviewIndex(const NSStackView& stack) { return long(stack.arrangedSubviews().size()) - 1; }

}  // namespace qo
