#pragma once
// The stack view the screens use: laid out with Auto Layout once its set-up hooks have run.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0StackView.h"

namespace qo {

class StackView : public C0StackView {
public:
    using C0StackView::C0StackView;

protected:
    // The four hooks, then the autoresizing translation off.
    void setup() override;
};

}  // namespace qo
