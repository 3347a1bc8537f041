#pragma once
// A title-bar accessory controller of a typed content view. Its `viewDidLoad` sends the four hooks itself,
// so an override of `setup()` does not keep them from running.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0ViewController.h"

namespace qo {

template <class V>
class C0TitlebarAccessoryViewController
    : public ladder_detail::RootViewController<NSTitlebarAccessoryViewController, V> {
public:
    // The content view is made on first read.
    C0TitlebarAccessoryViewController() = default;
    explicit C0TitlebarAccessoryViewController(std::unique_ptr<V> contentView)
        : ladder_detail::RootViewController<NSTitlebarAccessoryViewController, V>(std::move(contentView))
    {
    }

    V& øcontentView() { return this->typedRoot(); }

    void viewDidLoad() override
    {
        NSTitlebarAccessoryViewController::viewDidLoad();
        this->sendSetupHooks();
    }
};

}  // namespace qo
