#pragma once
// The scroll view the screens use: laid out with Auto Layout once its set-up has run, and its document view
// is laid out in every layout pass of its own.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2ScrollView.h"

namespace qo {

class ScrollView : public C2ScrollView {
public:
    using C2ScrollView::C2ScrollView;

    // Marks the document view as needing layout, then lays out.
    void layout() override;

protected:
    // The ladder's set-up, then the autoresizing translation off.
    void setup() override;
};

}  // namespace qo
