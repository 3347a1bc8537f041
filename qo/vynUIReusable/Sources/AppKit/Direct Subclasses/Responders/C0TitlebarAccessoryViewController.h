#pragma once
// A title-bar accessory controller of a typed content view. Its `viewDidLoad` sends the four hooks itself,
// so an override of `setup()` does not keep them from running.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0ViewController.h"

namespace qo {

template <class V>
class C0TitlebarAccessoryViewController : public WithSetupHooks<NSTitlebarAccessoryViewController> {
public:
    explicit C0TitlebarAccessoryViewController(std::unique_ptr<V> contentView) : øcontentView_(std::move(contentView))
    {
    }

    V& øcontentView() { return øcontentView_.get(); }

    void loadView() override { øcontentView_.install(*this); }
    void viewDidLoad() override
    {
        NSTitlebarAccessoryViewController::viewDidLoad();
        this->sendSetupHooks();
    }
    void viewDidAppear() override
    {
        NSTitlebarAccessoryViewController::viewDidAppear();
        assertOnAmbiguityInSubviewsLayout(*view());
    }

protected:
    // Not used by `viewDidLoad`.
    virtual void setup() { this->sendSetupHooks(); }

private:
    ladder_detail::RootView<V> øcontentView_;
};

}  // namespace qo
