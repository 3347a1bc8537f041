/*
 * Builds stacks with or without views; each constructor starts from the same frame and ends in the
 * shared configuration step.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0StackView.h"

#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"

namespace qo {

namespace {

const CGRect initialFrame(0, 0, 100, 100);

}  // namespace

C0StackView::C0StackView() : WithSetupSequence(initialFrame) { configure({}); }

C0StackView::C0StackView(NSUserInterfaceLayoutOrientation orientation) : WithSetupSequence(initialFrame)
{
    // The orientation has to be set before `configure`, which reads it to decide on the alignment;
    // the other way round a column would miss its leading alignment.
    applyOrientation(*this, orientation);
    configure({});
}

C0StackView::C0StackView(const std::vector<NSView*>& arrangedSubviews) : WithSetupSequence(initialFrame)
{
    configure(arrangedSubviews);
}

void C0StackView::configure(const std::vector<NSView*>& arrangedSubviews)
{
    setSpacing(0);
    if (orientation() == NSUserInterfaceLayoutOrientation::vertical) setAlignment(Attribute::leading);
    setDistribution(NSStackViewDistribution::fill);
    for (NSView* view : arrangedSubviews) addArrangedSubview(view);
}

}  // namespace qo
