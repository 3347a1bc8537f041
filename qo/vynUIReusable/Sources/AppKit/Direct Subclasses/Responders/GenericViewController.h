#pragma once
// A view controller whose view is a view of the given class, made with the controller (a ladder view through
// `make`, so that its own set-up has run). Loading installs it as it is and never looks up a nib; then the
// set-up sequence of `WithDataSourceSetup` runs.

#include "vynUIReusable/AppKit/Ladder/Make.h"
#include "vynUIReusable/AppKit/Ladder/WithDataSourceSetup.h"

#include "AppKitQt/NSView.h"
#include "AppKitQt/NSViewController.h"

#include <concepts>
#include <memory>

namespace qo {

template <std::derived_from<NSView> ContentView>
class GenericViewController : public WithDataSourceSetup<NSViewController> {
public:
    GenericViewController() : contentView_(makeContentView()), watchedContentView_(contentView_.get()) {}

    // Null once the platform destroyed the installed view.
    ContentView* contentView() const { return watchedContentView_.get(); }

    void loadView() override
    {
        if (ContentView* view = contentView()) setView(view);
        contentView_.release();
    }

private:
    static std::unique_ptr<ContentView> makeContentView() { return makeView<ContentView>(); }

    // Held until the platform takes it.
    std::unique_ptr<ContentView> contentView_;
    NSWeakReference<ContentView> watchedContentView_;
};

}  // namespace qo
