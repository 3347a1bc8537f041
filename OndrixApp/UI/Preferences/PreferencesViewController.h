#pragma once
// The preferences window's content: one toolbar tab per page, switched without animation; it tells its owner
// which page is on show.
#include "OndrixApp/Preferences/PreferencesPageID.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TabViewController.h"

#include <functional>
#include <memory>

namespace ondrix {

class AnalyticsModel;

class PreferencesViewController : public qo::TabViewController {
public:
    struct Event {
        // The page whose tab was selected.
        PreferencesPageID selected;
    };
    using EventHandler = std::function<void(const Event&)>;

    PreferencesViewController() = default;

    const EventHandler& eventHandler() const { return eventHandler_; }
    void setEventHandler(EventHandler handler) { eventHandler_ = std::move(handler); }
    // Made on first use through the service factory.
    virtual const std::shared_ptr<AnalyticsModel>& analytics();

    void tabViewDidSelectTabViewItem(NSTabView& tabView, NSTabViewItem* item) override;
    void viewDidAppear() override;

protected:
    void setupUI() override;

private:
    EventHandler eventHandler_;
    std::shared_ptr<AnalyticsModel> analytics_;
};

}  // namespace ondrix
