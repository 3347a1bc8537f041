/*
 * Declares a page whose views and settings are reached through virtual accessors backed by private
 * holders. The three setup overrides depend on one another: setupUI puts the stack into the page,
 * which setupLayout needs before it can pin the stack to the page's edges, and setupHandlers then
 * connects the checkboxes to the settings.
 */
#pragma once
// The privacy page: the switches for usage data and crash reports, and the identifier sent with reports.
#include "OndrixAppUI/Preferences/PreferencesTabView.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CheckBox.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include <memory>
#include <string>

namespace ondrix {

// A forward declaration is enough for the shared_ptr below; the full type is needed only where the
// object is made and used.
class AnalyticsSettings;

class FeedbackPreferencesTabView : public PreferencesTabView {
public:
    FeedbackPreferencesTabView() : PreferencesTabView(PreferencesPageID::feedback) {}

    // Made on first use.
    virtual qo::StackView& stackView();
    // setupUI releases the private holder after calling this accessor, so an override that
    // bypasses the base version leaves that holder empty.
    virtual qo::CheckBox& isTrackingEnabledCheckbox();
    virtual qo::CheckBox& isCrashesEnabledCheckbox();
    virtual const std::shared_ptr<AnalyticsSettings>& settings();
    virtual qo::Label& trackingInfoLabel();
    virtual qo::Label& crashesInfoLabel();
    virtual qo::Label& firebaseUserIdLabel();
    virtual qo::Label& firebaseUserIdInfoLabel();

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;

private:
    // Owns the stack until setupUI adds it to the page; the other holders give their views to the
    // stack instead.
    qo::HeldView<qo::StackView> stackView_;
    qo::HeldView<qo::CheckBox> isTrackingEnabledCheckbox_;
    qo::HeldView<qo::CheckBox> isCrashesEnabledCheckbox_;
    std::shared_ptr<AnalyticsSettings> settings_;
    qo::HeldView<qo::Label> trackingInfoLabel_;
    qo::HeldView<qo::Label> crashesInfoLabel_;
    qo::HeldView<qo::Label> firebaseUserIdLabel_;
    qo::HeldView<qo::Label> firebaseUserIdInfoLabel_;
};

// "UID:" in bold, a space, then the identifier.
NSAttributedString userIdText(const std::string& serviceUserId);

}  // namespace ondrix
