#pragma once
// The base of the library's stack views, 100 × 100 at first. A stack is configured as it is constructed:
// spacing 0, its views lined up on their leading edges when it is a column (a row keeps the platform's
// alignment), fill distribution, then its arranged views; `make` then runs the four set-up hooks, which
// therefore see the arranged views in place. There is no frame constructor.

#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "AppKitQt/NSStackView.h"

#include <vector>

namespace qo {

class C0StackView : public WithSetupSequence<NSStackView> {
public:
    // A row without views.
    C0StackView();
    explicit C0StackView(NSUserInterfaceLayoutOrientation orientation);
    // A row of the views, which the stack takes.
    explicit C0StackView(const std::vector<NSView*>& arrangedSubviews);

private:
    void configure(const std::vector<NSView*>& arrangedSubviews);
};

}  // namespace qo
