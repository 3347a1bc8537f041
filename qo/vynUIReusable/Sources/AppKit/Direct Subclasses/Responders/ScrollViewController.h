#pragma once
// A view controller whose root view is filled by a borderless, transparent scroll view around a document
// view. The scroll view is in place before the set-up hooks run.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ScrollView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include <memory>

namespace qo {

class ScrollViewController : public ViewController {
public:
    // The document view is embedded by its kind.
    explicit ScrollViewController(std::unique_ptr<NSView> documentView);

    ScrollView& scrollView() { return *scrollView_.existing(); }

    // Adds the scroll view over the root view, then runs the set-up.
    void viewDidLoad() override;

private:
    HeldView<ScrollView> scrollView_;
};

}  // namespace qo
