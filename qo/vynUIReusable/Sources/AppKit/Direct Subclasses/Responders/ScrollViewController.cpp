/*
 * Builds and styles the scroll view in the constructor, around the document view, and installs it
 * in the root view at load.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ScrollViewController.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/NSScrollView+Embedding.h"

#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"

namespace qo {

ScrollViewController::ScrollViewController(std::unique_ptr<NSView> documentView)
{
    // Creating it here is what lets the accessor dereference it before the view loads.
    ScrollView& scroll = scrollView_.get([] { return make<ScrollView>(CGRect(0, 0, 10, 10)); });
    embed(scroll, std::move(documentView));
    usingAutoLayout(scroll);
    scroll.setBorderType(NSBorderType::noBorder);
    scroll.setBackgroundColor(NSColor::clearColor());
    scroll.setDrawsBackground(false);
}

void ScrollViewController::viewDidLoad()
{
    ScrollView& scroll = scrollView_.addTo(øview());
    activate(LayoutConstraint::constraintsWithVisualFormat("|[*]|", 0, {}, {&scroll}));
    activate(LayoutConstraint::constraintsWithVisualFormat("V:|[*]|", 0, {}, {&scroll}));
    // Comes last, so the base class's loading work finds the scroll view added and constrained.
    ViewController::viewDidLoad();
}

}  // namespace qo
