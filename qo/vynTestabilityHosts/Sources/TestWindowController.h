#pragma once
// The test host's placeholder window: 220 by 70 points near the top left of its screen, reading
// "Running tests ..." in white on dark grey.
#include "AppKitQt/NSView.h"
#include "AppKitQt/NSViewController.h"

namespace qo {

class TestView : public NSView {
public:
    using NSView::NSView;

    // Dark grey, with the text inside the frame inset by 20 points; nothing outside drawing.
    void drawRect(const CGRect& dirtyRect) override;
};

class TestViewController : public NSViewController {
public:
    void loadView() override;
};

class TestWindowController : public NSWindowController {
public:
    // Titled, closable and miniaturisable; its content is a TestViewController's view.
    TestWindowController();
};

}  // namespace qo
