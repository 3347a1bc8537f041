#pragma once
// A box laid out with Auto Layout whose content is a library view: on first read, `customContentView` is
// made to fill the box's content view, which loses its margins, and follows its size from then on.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"
#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "AppKitQt/NSBox.h"
#include "vynTypes/InstanceHolder.h"

namespace qo {

class Box;

// The content of a box, as a value.
class BoxContent : public InstanceHolder<Box*> {
public:
    explicit BoxContent(Box& box) : InstanceHolder(&box) {}

    // The box's `customContentView`.
    View& view() const;
};

class Box : public WithSetupSequence<NSBox> {
public:
    using WithSetupSequence::WithSetupSequence;

    // The same view at every read, while it lives.
    View& customContentView();
    BoxContent content() { return BoxContent(*this); }

protected:
    // The autoresizing translation off, then the four hooks.
    void setup() override;

private:
    // Held here only while the box has no content view to take it.
    HeldView<View> customContentView_;
};

}  // namespace qo
