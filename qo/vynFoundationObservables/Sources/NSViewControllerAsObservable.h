#pragma once
// Every view controller's own dispose bag: made on first use, attached to the controller and released
// with it, which ends every subscription in it. Needs the Qt-backed AppKit views (AppKitQt), so only
// code that links them includes this header.
//
//   asObservable(*this).disposeBag() += model.onChange.subscribe(...);
#include "vynFoundationObservables/DisposeBag.h"
#include "vynTypes/InstanceHolder.h"

#include "AppKitQt/NSViewController.h"

#include <any>
#include <memory>

namespace qo {

class NSViewControllerAsObservable : public InstanceHolder<NSViewController*> {
public:
    explicit NSViewControllerAsObservable(NSViewController& controller) : InstanceHolder(&controller) {}

    // The same bag on every call for one controller.
    virtual DisposeBag& disposeBag() const
    {
        NSViewController& controller = *instance();
        // The controller's association keeps the bag alive beyond this copy.
        std::any attached = controller.associatedObject(key());
        if (auto* bag = std::any_cast<std::shared_ptr<DisposeBag>>(&attached); bag && *bag)
            return **bag;
        auto made = std::make_shared<DisposeBag>();
        controller.setAssociatedObject(key(), made);
        return *made;
    }

private:
    static const void* key()
    {
        static const char disposeBagKey = 0;
        return &disposeBagKey;
    }
};

// A wrapper to take the bag from and drop right after.
inline NSViewControllerAsObservable asObservable(NSViewController& controller)
{
    return NSViewControllerAsObservable(controller);
}

} // namespace qo
